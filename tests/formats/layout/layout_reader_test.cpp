/*
 * Tests the object-format layout reader: how the first line picks the file kind, and how
 * descrambled "object_property=value" lines set fields of each object's LayoutRecord and the
 * layout-wide globals. It also covers which defaults every read restores, when trajectory files
 * load, and how the draw list is ordered. The Reader fixture owns an in-memory file system and a
 * log, and reuses one document across reads, so a second Read shows what a fresh read resets.
 * Files come from ObjectFile, which puts the ZVK=01 marker first and scrambles the lines with the
 * program's constants.
 */
#include "formats/layout/layout_reader.h"
#include "formats/layout/layout_writer.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"
#include "tests/formats/layout/support/layout_fixtures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using testing::ScrambleLinesForTest;

// An object-format file from plain lines after the marker, scrambled with our constants.
std::string ObjectFile(const std::vector<std::string>& body) {
    std::vector<std::string> lines{"ZVK=01"};
    lines.insert(lines.end(), body.begin(), body.end());
    return ScrambleLinesForTest(lines, ScrambleRule::B, kLayoutScrambling);
}

// Read works in two steps, descrambling first and then reading object lines, with C:\fe\skin as
// the folder where trajectory file names are looked up. The document is reused between reads, so a
// read has to clear what an earlier one set.
struct Reader {
    MemoryFileSystem files;
    RecordingDebugOutput log;
    LayoutText text;
    LayoutDocument document;

    LayoutDocument& Read(std::string_view bytes) {
        text = DescrambleLayoutText(bytes, &log);
        LayoutReadContext context{&files, "C:\\fe\\skin", &log};
        ReadObjectLayoutLines(text.lines, document, context);
        return document;
    }
    LayoutRecord& Object(int kind) { return document.objects[kind]; }
};

// The ZVK key matches in any case. A value starting with 01 makes the object format whatever
// follows it. Any other ZVK line, even "ZVK= 01" or a bare "ZVK", makes the scrambled legacy kind.
// Every other line, the empty one included, makes plain legacy.
TEST(LayoutFirstLine, DecidesTheKind) {
    const struct {
        const char* line;
        LayoutFileKind kind;
    } cases[] = {
        {"ZVK=01", LayoutFileKind::ObjectFormat},     {"zvk=01anything", LayoutFileKind::ObjectFormat},
        {"Zvk=012", LayoutFileKind::ObjectFormat},    {"ZVK=02", LayoutFileKind::LegacyScrambled},
        {"ZVK= 01", LayoutFileKind::LegacyScrambled}, {"ZVK=", LayoutFileKind::LegacyScrambled},
        {"ZVK", LayoutFileKind::LegacyScrambled},     {"ZVKX=01", LayoutFileKind::LegacyPlain},
        {"SNAP_TOP=10", LayoutFileKind::LegacyPlain}, {"", LayoutFileKind::LegacyPlain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLayoutFirstLine(c.line), c.kind) << c.line;
}

TEST(LayoutReader, MarkerWithPlainLinesReadsAsGarbageAndWithoutMarkerAsLegacy) {
    Reader r;
    // The lines after the marker are not scrambled, so descrambling turns them into garbage and no
    // object gets named.
    r.Read("ZVK=01\r\nsnap_top=10\r\nsnap_layer=3\r\n");
    EXPECT_EQ(r.text.kind, LayoutFileKind::ObjectFormat);
    // A kindIndex of -1 marks an object that the file never named.
    EXPECT_EQ(r.Object(kKindSnap).kindIndex, -1);
    EXPECT_EQ(r.Object(kKindSnap).top, 0);

    Reader plain;
    plain.Read("snap_top=10\r\nsnap_layer=3\r\n");
    EXPECT_EQ(plain.text.kind, LayoutFileKind::LegacyPlain);
    EXPECT_EQ(plain.text.lines, (std::vector<std::string>{"snap_top=10", "snap_layer=3"}));
}

TEST(LayoutReader, KeysMatchWholeObjectNamesAndPropertiesWithoutCase) {
    Reader r;
    // Object names must match whole, so listtxt goes to its own object and snapx to none.
    // Properties match without case, and the later list_NBITEMS=8 overwrites the 7.
    r.Read(ObjectFile({"LIST_nbitems=7", "listtxt_nbitems=3", "list_hasSelection=0", "info_FONT_SIZEX=12",
                       "snap_alpha=x12", "snap_unknownthing=5", "snapx_top=9", "list_NBITEMS=8"}));
    EXPECT_EQ(r.Object(kKindList).nbitems, 8);
    EXPECT_EQ(r.Object(kKindListTxt).nbitems, 3);
    EXPECT_EQ(r.Object(kKindList).hasSelection, 0);
    EXPECT_EQ(r.Object(kKindInfo).font_sizex, 12);
    EXPECT_EQ(r.Object(kKindSnap).alpha, 0);     // not a number
    EXPECT_EQ(r.Object(kKindSnap).kindIndex, 0); // named, even by an unknown property
    EXPECT_EQ(r.Object(kKindSnap).top, 0);
}

TEST(LayoutReader, ValuesKeepCaseAndLayoutWideValuesAreRead) {
    Reader r;
    r.document.globals.resolutionx = 1; // the reader only sets what the file names
    // The line is split at the first '=' only, so the file name keeps its own '=' and its case. A
    // line starting with // is skipped.
    r.Read(ObjectFile({"RESOLUTIONY=768", "Transparent_color=16711935", "Control_type=2",
                       "snap_textalign=center", "snap_imagefilename=Snap=Big.PNG", "// snap_top=99"}));
    EXPECT_EQ(r.document.globals.resolutionx, 1);
    EXPECT_EQ(r.document.globals.resolutiony, 768);
    EXPECT_EQ(r.document.globals.transparent, 16711935);
    // The transparent colour also yields its 565 key. 16711935 is 0xFF00FF, full red and blue,
    // which gives 0xF800 | 0x001F = 63519.
    EXPECT_EQ(r.document.globals.transparentKey, 63519);
    EXPECT_EQ(r.document.globals.control, 2);
    EXPECT_EQ(r.Object(kKindSnap).textalign, "center");
    EXPECT_EQ(r.Object(kKindSnap).imagefilename, "Snap=Big.PNG");
    EXPECT_EQ(r.Object(kKindSnap).top, 0);
}

// The low byte is red and goes to the top five bits, green takes the middle six, and the high
// byte, blue, goes to the low five. -1 fills all three fields.
TEST(LayoutReader, ColourKeyConversion) {
    EXPECT_EQ(ColourKey565(16711935), 63519);
    EXPECT_EQ(ColourKey565(0x0000FF), 0xF800);
    EXPECT_EQ(ColourKey565(0x00FF00), 0x07E0);
    EXPECT_EQ(ColourKey565(0xFF0000), 0x001F);
    EXPECT_EQ(ColourKey565(-1), 0xFFFF);
}

TEST(LayoutReader, DefaultsAndResetBetweenLayouts) {
    Reader r;
    r.Read(ObjectFile({"snap_selectionpos=4", "snap_nbcharbyrow=9", "snap_alpha=3"}));
    EXPECT_EQ(r.Object(kKindSnap).selectionpos, 4);
    // The second read names only snap_top, so every other snap field must come back as its
    // default, not as the first read's value.
    r.Read(ObjectFile({"snap_top=1"}));
    const LayoutRecord& snap = r.Object(kKindSnap);
    EXPECT_EQ(snap.selectionpos, 0); // nothing leaks from the layout read before
    EXPECT_EQ(snap.nbcharbyrow, 0);
    EXPECT_EQ(snap.alpha, 255);
    EXPECT_EQ(snap.visible, -1);
    EXPECT_EQ(snap.textalign, "left");
    EXPECT_EQ(snap.defaultext, "Powered by Quelix Fe");
    EXPECT_EQ(snap.trajectoryreplication, 1);
    EXPECT_EQ(snap.usetransparentcolor, -1);
    // Marquee is not named in this read, so its kindIndex is back to -1.
    EXPECT_EQ(r.Object(kKindMarquee).kindIndex, -1);
}

// Loading needs usetrajectory to be on before trajectoryfile is read. image1 names the file first
// and stays empty, while images 2 and 3 switch it on first. image4's missing file turns
// usetrajectory back to 0.
TEST(LayoutReader, TrajectoryLoadsOnlyWhenSwitchedOnFirst) {
    Reader r;
    r.files.AddFile("C:\\fe\\skin\\path.trj", "10,20,30,40,5;\r\n// note\r\n50,60,70,80,6\r\n");
    r.Read(ObjectFile({"image1_trajectoryfile=path.trj", "image1_usetrajectory=-1", "image2_width=11",
                       "image2_height=12", "image2_usetrajectory=-1", "image2_trajectoryfile=path.trj",
                       "image3_usetrajectory=-1", "image3_trajectoryignoreresize=0",
                       "image3_trajectoryfile=PATH.TRJ", "image4_usetrajectory=-1",
                       "image4_trajectoryfile=missing.trj", "image3_trajectorystartindex=1"}));
    EXPECT_TRUE(r.Object(kKindImage1).trajectoryPoints.empty());
    EXPECT_EQ(r.Object(kKindImage1).usetrajectory, -1);
    const LayoutRecord& two = r.Object(kKindImage1 + 1);
    ASSERT_EQ(two.trajectoryPoints.size(), 2u);
    EXPECT_EQ(two.trajectoryPoints[1].x, 50);
    EXPECT_EQ(two.trajectorySizes[1].width, 11); // ignore-resize is on by default
    EXPECT_EQ(two.trajectoryValues[1], 6);
    // PATH.TRJ finds path.trj, so the file name is looked up without regard to case.
    const LayoutRecord& three = r.Object(kKindImage1 + 2);
    ASSERT_EQ(three.trajectorySizes.size(), 2u);
    // With ignore-resize off, sizes come from the file, so the fourth field of the first point,
    // 40, is its height.
    EXPECT_EQ(three.trajectorySizes[0].height, 40);
    EXPECT_EQ(three.trajectoryIndex, 1);
    EXPECT_EQ(r.Object(kKindImage1 + 3).usetrajectory, 0);
}

// Draw order sorts by layer, lowest first, then by object kind within a layer, which puts snap
// before list at layer 2. Objects left unnamed, hidden by visible=0, or set here as marquee at
// layer 39, custom0 at -1 and image1 with visible=1 are absent from the list.
TEST(LayoutDrawList, LayersThenKindOrderOnlyNamedVisibleObjects) {
    Reader r;
    r.Read(
        ObjectFile({"list_layer=2", "snap_layer=2", "layout_layer=0", "marquee_layer=39", "info_visible=0",
                    "info_layer=1", "custom0_layer=-1", "reflection1_layer=1", "reflection1_gradualmask=-1",
                    "reflection1_alpha=100", "image1_visible=1", "image1_layer=1"}));
    std::vector<std::string> names;
    for (int kind : r.document.drawList)
        names.emplace_back(kLayoutObjectNames[kind]);
    EXPECT_EQ(names, (std::vector<std::string>{"layout", "reflection1", "snap", "list"}));
    // A drawn object with gradualmask on ends with alpha 254 in place of the 100 written.
    EXPECT_EQ(r.Object(kKindReflection1).alpha, 254);
}

TEST(LayoutDrawList, InvisibleGradualObjectKeepsItsAlpha) {
    Reader r;
    r.Read(ObjectFile({"reflection2_visible=0", "reflection2_gradualmask=-1", "reflection2_alpha=100"}));
    // The same settings on a hidden object keep the alpha as written, and it is not drawn.
    EXPECT_EQ(r.Object(kKindReflection1 + 1).alpha, 100);
    EXPECT_TRUE(r.document.drawList.empty());
}

// Comment lines sit between scrambled lines. The values after them must still descramble, so
// skipped comments must not shift the per-line scrambling.
TEST(LayoutReader, CommentLinesDoNotAdvanceTheLineCount) {
    Reader r;
    r.Read(ObjectFile({"snap_top=1", "// a comment", "//", "snap_left=2", "snap_width=3"}));
    EXPECT_EQ(r.Object(kKindSnap).top, 1);
    EXPECT_EQ(r.Object(kKindSnap).left, 2);
    EXPECT_EQ(r.Object(kKindSnap).width, 3);
}

TEST(LayoutReader, HostileInputLoadsWithDefaults) {
    Reader r;
    std::string longLine = "snap_text=" + std::string(1 << 20, 'x');
    // Malformed keys, a key without a value, and numbers out of range must each be skipped or
    // clamped without stopping the read.
    r.Read(ObjectFile({longLine, "=", "_", "snap_", "_top=3", "snap_top", "snap_top=99999999999999",
                       "snap_layer=-2147483649", "list_dynamicoffset=,1,2,"}));
    EXPECT_EQ(r.Object(kKindSnap).text.size(), 1u << 20);
    EXPECT_EQ(r.Object(kKindSnap).top, kLayoutPixelLimit); // a pixel value, held to the layout range
    // A layer is no pixel value, so -2147483649 is held only to the int range, which gives
    // INT32_MIN.
    EXPECT_EQ(r.Object(kKindSnap).layer, -2147483647 - 1);
    EXPECT_TRUE(r.Object(kKindList).rowOffsets.empty());
    // The length of 11 keeps the NUL byte. The marker is followed by three raw bytes and no line
    // end, and the read must leave nothing to draw.
    r.Read(std::string("ZVK=01\r\n\xff\xfe\x00", 11)); // truncated, binary
    EXPECT_TRUE(r.document.drawList.empty());
}

} // namespace
} // namespace quelix
