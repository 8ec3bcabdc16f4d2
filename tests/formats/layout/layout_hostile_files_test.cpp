// Layout and trajectory files as other writers, other editors and hostile hands leave them: bytes
// that scramble to CR, byte-order marks, files that are no layout at all, numbers near the ends of
// an int.
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_texts.h"
#include "formats/layout/trajectory_file.h"
#include "platform/memory_file_system.h"
#include "tests/formats/layout/support/layout_fixtures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScrambleLinesForTest;

// Both outputs of one ReadLayoutBytes call: the descrambled lines with their kind and constants,
// and the document built from them.
struct ReadResult {
    LayoutText text;
    LayoutDocument document;
};

// Reads with the skin folder C:\skin and no log. files may stay null for tests that load no
// trajectory.
ReadResult ReadBytes(std::string_view bytes, MemoryFileSystem* files = nullptr) {
    ReadResult result;
    ReadLayoutBytes(bytes, result.text, result.document, {files, "C:\\skin", nullptr});
    return result;
}

// The plain byte that line k of an object-format file stores as CR under these constants.
char PlainByteStoredAsCr(uint32_t k, LayoutScrambling constants) {
    // Storing a byte on line k adds that line's rule-B shift, so CR minus the shift is the plain
    // byte that ends up stored as CR. The uint8_t cast wraps the difference into one byte.
    return static_cast<char>(static_cast<uint8_t>('\r' - LineShift(ScrambleRule::B, constants, k)));
}

TEST(LayoutLineEnds, AByteStoredAsCrIsDataForOurConstantsAndOtherWriters) {
    // Runs for the program's own constants and for a foreign pair, {5, 7}, which the reader must
    // detect from the file, as the scrambling check below requires.
    for (const LayoutScrambling constants : {kLayoutScrambling, LayoutScrambling{5, 7}}) {
        // Lines 1 and 3 hold text values with a byte that is stored as CR.
        const char cr1 = PlainByteStoredAsCr(1, constants);
        const char cr3 = PlainByteStoredAsCr(3, constants);
        const std::vector<std::string> lines{"ZVK=01",
                                             std::string("snap_text=a") + cr1 + "b" + cr1,
                                             "snap_top=5",
                                             std::string("marquee_fontname=x") + cr3 + "y",
                                             "marquee_left=7",
                                             "list_top=9",
                                             "list_left=11"};
        const std::string crlf = ScrambleLinesForTest(lines, ScrambleRule::B, constants);
        std::string lf; // the same file with LF line ends
        for (size_t i = 0; i < crlf.size(); ++i)
            if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n'))
                lf += crlf[i];
        ASSERT_NE(lf.find('\r'), std::string::npos);
        for (const std::string& stored : {crlf, lf}) {
            // A data CR at the very end of a line is one the LF-only file cannot tell from a line end.
            std::vector<std::string> expected = lines;
            if (stored == lf)
                expected[1].pop_back();
            const ReadResult read = ReadBytes(stored);
            ASSERT_EQ(read.text.kind, LayoutFileKind::ObjectFormat);
            EXPECT_EQ(read.text.scrambling, constants);
            // substr(10) strips "snap_text=", leaving the value with its data CRs.
            EXPECT_EQ(read.document.objects[kKindSnap].text, expected[1].substr(10));
            EXPECT_EQ(read.document.objects[kKindSnap].top, 5);
            EXPECT_EQ(read.document.objects[kKindMarquee].fontname, std::string("x") + cr3 + "y");
            EXPECT_EQ(read.document.objects[kKindMarquee].left, 7);
            EXPECT_EQ(read.document.objects[kKindList].left, 11);
            // The line-by-line reader sees the same lines.
            EXPECT_EQ(DescrambleLayoutText(stored).lines, expected);
        }
    }
}

// A CR ends no line on its own. "c\rd" stays one line, a blank line between two line ends is kept
// as "", and a final "a\r" without LF keeps its CR. Empty input yields no lines, not one empty
// line.
TEST(LayoutLineEnds, LinesEndAtLfAndACrBeforeItIsDropped) {
    EXPECT_EQ(LineViews("a\r\nb\nc\rd\r\n\r\ne"),
              (std::vector<std::string_view>{"a", "b", "c\rd", "", "e"}));
    EXPECT_EQ(LineViews("a\r"), (std::vector<std::string_view>{"a\r"}));
    EXPECT_TRUE(LineViews("").empty());
}

TEST(LayoutFileKinds, AByteOrderMarkIsSkipped) {
    const std::string object =
        ScrambleLinesForTest({"ZVK=01", "snap_top=12", "snap_left=3"}, ScrambleRule::B, kLayoutScrambling);
    // The UTF-8 byte-order mark is skipped before the first line is classified, for scrambled and
    // plain files alike.
    const ReadResult read = ReadBytes("\xEF\xBB\xBF" + object);
    EXPECT_EQ(read.text.kind, LayoutFileKind::ObjectFormat);
    EXPECT_EQ(read.document.objects[kKindSnap].top, 12);

    const ReadResult legacy = ReadBytes("\xEF\xBB\xBFSNAP_TOP=10\r\n");
    EXPECT_EQ(legacy.text.kind, LayoutFileKind::LegacyPlain);
    // The mark does not leak into the text of the first line.
    EXPECT_EQ(legacy.text.lines, (std::vector<std::string>{"SNAP_TOP=10"}));
}

// Every case must be NotALayout for all three entry points, and NotALayoutReason must name the
// matching cause. Empty, blank or mark-only files count as empty, and UTF-16 is recognised with or
// without its mark. Text without a legacy key, counting keys hidden behind //, has no layout key.
// Conversely, one legacy key anywhere, in any case, makes a legacy layout even after a junk first
// line.
TEST(LayoutFileKinds, FilesOfNeitherKindAreNoLayout) {
    const struct {
        const char* name;
        std::string bytes;
        std::string_view reason;
    } cases[] = {
        {"empty", "", layout_texts::kEmptyFile},
        {"blank lines", "\r\n\r\n  \r\n", layout_texts::kEmptyFile},
        {"byte-order mark only", "\xEF\xBB\xBF", layout_texts::kEmptyFile},
        {"garbage", "\x01\x02\x03 hello\r\nworld=1\r\n", layout_texts::kNoLayoutKey},
        {"UTF-16 with mark", std::string("\xFF\xFES\0N\0A\0P\0_\0T\0O\0P\0=\0001\0", 22), layout_texts::kUtf16Text},
        {"UTF-16 without mark", std::string("S\0N\0A\0P\0_\0T\0O\0P\0=\0001\0", 20), layout_texts::kUtf16Text},
        {"comments only", "//SNAP_TOP=1\r\n", layout_texts::kNoLayoutKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadBytes(c.bytes).text.kind, LayoutFileKind::NotALayout) << c.name;
        EXPECT_EQ(DescrambleLayoutText(c.bytes).kind, LayoutFileKind::NotALayout) << c.name;
        EXPECT_EQ(NotALayoutReason(c.bytes), c.reason) << c.name;
    }
    // Any legacy key in any case makes a legacy layout, whatever else the file holds.
    for (const char* line : {"snap_top=1", "LISTTXT_SELECTION_ALPHA=3", "Resolutionx=800", "custom4_visible=YES",
                             "LAYOUT_FOREGROUND=NO"})
        EXPECT_EQ(ReadBytes(std::string("junk\r\n") + line + "\r\n").text.kind, LayoutFileKind::LegacyPlain)
            << line;
    // Near misses do not count: an extra or missing letter, an object number outside the legacy
    // set, an empty key, or a key with no '='.
    for (const char* line : {"SNAP_TOPX=1", "SNAPTOP=1", "CUSTOM5_TOP=1", "=SNAP_TOP", "SNAP_TOP"})
        EXPECT_EQ(ReadBytes(std::string(line) + "\r\n").text.kind, LayoutFileKind::NotALayout) << line;
}

// Values used as pixel positions or sizes are clamped to plus or minus kLayoutPixelLimit,
// including 99999999999, which does not fit an int. Colours, blink times and indices keep
// INT32_MAX as written.
TEST(LayoutNumbers, PixelValuesAreHeldToTheLayoutRangeAndOthersKeptAsWritten) {
    MemoryFileSystem files;
    // In the first point, x, y and width are clamped, the height of -5 is in range, and the fifth
    // value is no pixel value, so it stays INT32_MAX.
    files.AddFile("C:\\skin\\far.trj", "2147483647,-2147483648,99999999999,-5,2147483647;\r\n1,2,3,4,5;\r\n");
    const std::string file = ScrambleLinesForTest(
        {"ZVK=01", "resolutionx=2147483647", "resolutiony=-2147483648", "list_top=2147483647",
         "list_nbitems=2147483647", "list_font_sizey=2147483647", "list_offset=-2147483648",
         "list_dynamicoffset=2147483647,-2147483648,", "list_listitemspositions=99999999999,-99999999999,1,2;",
         "list_listfontdefinitions=2147483647,-2147483648,2147483647,Arial;", "list_font_color=2147483647",
         "list_visibleblink=2147483647", "list_trajectorystartindex=2147483647", "image1_usetrajectory=-1",
         "image1_trajectoryignoreresize=0", "image1_trajectoryfile=far.trj", "image1_trajectoryxtoadd=-2147483648",
         "scrolltext1_bitmapfontwitdth=2147483647", "scrolltext1_txtscrollspeed=-2147483648"},
        ScrambleRule::B, kLayoutScrambling);
    // usetrajectory is set before trajectoryfile and ignore-resize is off, so far.trj is loaded
    // and its sizes come from the file.
    const ReadResult read = ReadBytes(file, &files);
    const LayoutRecord& list = read.document.objects[kKindList];
    EXPECT_EQ(read.document.globals.resolutionx, kLayoutPixelLimit);
    EXPECT_EQ(read.document.globals.resolutiony, -kLayoutPixelLimit);
    EXPECT_EQ(list.top, kLayoutPixelLimit);
    EXPECT_EQ(list.nbitems, kLayoutPixelLimit);
    EXPECT_EQ(list.font_sizey, kLayoutPixelLimit);
    EXPECT_EQ(list.offset, -kLayoutPixelLimit);
    EXPECT_EQ(list.rowOffsets, (std::vector<int32_t>{kLayoutPixelLimit, -kLayoutPixelLimit}));
    ASSERT_EQ(list.rowPositions.size(), 1u);
    EXPECT_EQ(list.rowPositions[0].left, kLayoutPixelLimit);
    EXPECT_EQ(list.rowPositions[0].top, -kLayoutPixelLimit);
    ASSERT_EQ(list.rowFonts.size(), 1u);
    EXPECT_EQ(list.rowFonts[0].sizeX, kLayoutPixelLimit);
    EXPECT_EQ(list.rowFonts[0].colour, INT32_MAX); // a colour, not a pixel value
    EXPECT_EQ(list.font_color, INT32_MAX);
    EXPECT_EQ(list.visibleblink, INT32_MAX); // times are compared, never added to positions
    EXPECT_EQ(list.trajectorystartindex, INT32_MAX);
    // The row arithmetic of a list stays within an int at the extremes.
    EXPECT_LE(int64_t{list.top} + int64_t{list.nbitems} * (int64_t{list.font_sizey} + kLayoutPixelLimit), INT32_MAX);

    const LayoutRecord& image = read.document.objects[kKindImage1];
    ASSERT_EQ(image.trajectoryPoints.size(), 2u);
    EXPECT_EQ(image.trajectoryPoints[0].x, kLayoutPixelLimit);
    EXPECT_EQ(image.trajectoryPoints[0].y, -kLayoutPixelLimit);
    EXPECT_EQ(image.trajectorySizes[0].width, kLayoutPixelLimit);
    EXPECT_EQ(image.trajectorySizes[0].height, -5);
    EXPECT_EQ(image.trajectoryValues[0], INT32_MAX);
    EXPECT_EQ(image.trajectoryxtoadd, -kLayoutPixelLimit);
    EXPECT_EQ(read.document.objects[kKindScrollText1].bitmapfontwitdth, kLayoutPixelLimit);
    EXPECT_EQ(read.document.objects[kKindScrollText1].txtscrollspeed, -kLayoutPixelLimit);

    // The trajectory parser clamps by itself, with no layout around it.
    EXPECT_EQ(ParseTrajectory("-99999999999,5,6,7,8;")[0],
              (TrajectoryEntry{-kLayoutPixelLimit, 5, 6, 7, 8}));
}

} // namespace
} // namespace quelix
