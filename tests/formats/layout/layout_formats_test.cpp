/*
 * Tests the small text formats used inside a layout: comma and semicolon lists for dynamic
 * offsets, list item positions, and font and alpha definitions. It also tests trajectory files of
 * five-number points and the QLX picture scrambling with its offset inference. The list parsers
 * keep an entry only when its terminator follows it. Dynamic offsets and item positions hold at
 * most 255 entries; a longer dynamic-offset list is cut, with a log line. Trajectories and
 * pictures must survive a write-then-read round trip.
 */
#include "formats/layout/layout_sub_formats.h"
#include "formats/layout/qlx_picture.h"
#include "formats/layout/trajectory_file.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

// A trailing value without a comma is dropped, so "1,2,3" gives 1 and 2. An empty entry ends the
// list, so "5,,7," gives 5 and ",1,2," gives nothing. A non-number reads as 0, and a leading space
// and trailing letters are tolerated, so " -4x" gives -4.
TEST(LayoutSubFormats, EntriesCountOnlyWithTheirTerminator) {
    const struct {
        const char* text;
        std::vector<int32_t> offsets;
    } cases[] = {
        {"1,2,3", {1, 2}}, {"1,2,3,", {1, 2, 3}},  {",1,2,", {}}, {"5,,7,", {5}},
        {"", {}},          {" -4x,abc,", {-4, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDynamicOffset(c.text), c.offsets) << c.text;

    // Positions take up to four numbers per ';' entry, with missing ones set to 0. So "1,2;" gives
    // left 1, top 2 and third 0, and the unterminated "7,8,9,10" is dropped.
    const auto positions = ParseListItemsPositions("10,20,30,40;1,2;7,8,9,10");
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].left, 10);
    EXPECT_EQ(positions[0].fourth, 40);
    EXPECT_EQ(positions[1].top, 2);
    EXPECT_EQ(positions[1].third, 0);

    // The empty entry between ";;" ends the list, so the Times entry is never read.
    const auto fonts = ParseListFontDefinitions("12,14,255,Arial Black;;9,9,0,Times;");
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].sizeY, 14);
    EXPECT_EQ(fonts[0].colour, 255);
    EXPECT_EQ(fonts[0].face, "Arial Black");

    // Only the first number of each ';'-terminated entry counts, and the unterminated "32" is
    // dropped.
    EXPECT_EQ(ParseListAlphaDefinitions("128,0;64,9;32"), (std::vector<int32_t>{128, 64}));
}

TEST(LayoutSubFormats, MoreThan255EntriesAreCutWithALogLine) {
    std::string text;
    // This builds 300 terminated entries, 0 to 299. Only the first 255 survive, so the last kept
    // is 254.
    for (int i = 0; i < 300; ++i)
        text += std::to_string(i) + ",";
    RecordingDebugOutput log;
    const auto offsets = ParseDynamicOffset(text, &log);
    ASSERT_EQ(offsets.size(), 255u);
    EXPECT_EQ(offsets.back(), 254);
    EXPECT_TRUE(log.Contains("dynamicoffset holds more than 255 entries")) << log.Text();

    RecordingDebugOutput quiet;
    std::string exact;
    // Exactly 255 entries is within the cap and must log nothing.
    for (int i = 0; i < 255; ++i)
        exact += "1,1,1,1;";
    EXPECT_EQ(ParseListItemsPositions(exact, &quiet).size(), 255u);
    EXPECT_EQ(quiet.Text(), "");
}

TEST(TrajectoryFile, ReadsPointsAndWritesThemBack) {
    const auto points =
        ParseTrajectory("// recorded\r\n1,2,3,4,5;\r\n6,7,8,9,10\n\r\n-1,-2;junk\r\n11,12,13,14,15;x,99\r\n");
    // The comment line and the blank line give no points. "-1,-2;junk" fills the missing fields
    // with 0, and text after ';' is ignored, which leaves four points.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], (TrajectoryEntry{6, 7, 8, 9, 10}));
    EXPECT_EQ(points[2], (TrajectoryEntry{-1, -2, 0, 0, 0}));
    EXPECT_EQ(points[3], (TrajectoryEntry{11, 12, 13, 14, 15}));
    // Each point is written as five numbers, a ';' and CRLF.
    EXPECT_EQ(FormatTrajectory({{1, 2, 3, 4, 5}}), "1,2,3,4,5;\r\n");
    EXPECT_EQ(ParseTrajectory(FormatTrajectory(points)), points);
    EXPECT_TRUE(ParseTrajectory("").empty());
    EXPECT_TRUE(ParseTrajectory("//only\r\n").empty());
}

TEST(QlxPicture, RoundTripAndOffsetFromSignature) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the picture";
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "jfif";
    const std::string bmp = "BM....";
    EXPECT_EQ(DescrambleQlx(ScrambleQlx(png)), png);
    EXPECT_EQ(DescrambleQlx(""), "");
    // Scrambling without an offset uses kQlxOffset, and inference recovers that offset from the
    // PNG stored this way.
    EXPECT_EQ(InferQlxOffset(ScrambleQlx(png)), kQlxOffset);
    // Each of the three picture signatures lets the offset be inferred at every value tried, from
    // 1 to 255.
    for (const std::string& picture : {png, jpeg, bmp}) {
        for (int offset : {1, 77, 200, 255}) {
            const std::string stored = ScrambleQlx(picture, static_cast<uint8_t>(offset));
            auto inferred = InferQlxOffset(stored);
            ASSERT_TRUE(inferred) << offset;
            EXPECT_EQ(DescrambleQlx(stored, *inferred), picture);
        }
    }
    // Data too short to hold a signature gives no offset.
    EXPECT_FALSE(InferQlxOffset("x"));
    EXPECT_FALSE(InferQlxOffset(""));
}

} // namespace
} // namespace quelix
