#include "frontend/display/bitmap_font.h"

#include "support/fake_pictures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

TEST(BitmapFontTest, CharactersMapToTheirCells) {
    const std::pair<char, int> cases[] = {{'A', 0},  {'Z', 25}, {'\'', 26}, {',', 27}, {'.', 28},
                                          {':', 29}, {'(', 30}, {')', 31},  {'a', 33}, {'z', 58},
                                          {'0', 66}, {'9', 75}, {'[', 26},  {'{', 58}};
    for (auto [c, cell] : cases)
        EXPECT_EQ(BitmapFontCellIndex(static_cast<unsigned char>(c)), cell) << c;
    for (char c : {' ', '!', '-', '@'})
        EXPECT_LT(BitmapFontCellIndex(static_cast<unsigned char>(c)), 0) << c;
}

// A font of 2 by 1 cells, 4 per row, two rows: every cell is filled with its own index + 1, and the
// colour key is 0.
Surface MakeFont() {
    Surface font(8, 2);
    for (int cell = 0; cell < 8; ++cell)
        for (int x = 0; x < 2; ++x)
            font.Set((cell % 4) * 2 + x, cell / 4, static_cast<uint16_t>(cell + 1));
    font.SetColourKey(0);
    return font;
}

TEST(BitmapFontTest, ASpaceLeavesAGapOfOneCell) {
    Surface font = MakeFont();
    BitmapFontText text;
    text.SetFont(2, 1, 4);
    text.SetBoxWidth(20);
    text.SetText("AB E");
    text.Step(20); // the text now starts at the box's left edge
    Surface target(10, 1);
    target.Fill(0x7777);
    text.Draw(font, target, 0, 0);
    std::vector<uint16_t> expected{1, 1, 2, 2, 0x7777, 0x7777, 5, 5, 0x7777, 0x7777};
    EXPECT_EQ(test::Rows(target)[0], expected);
}

TEST(BitmapFontTest, ScrollingRestartsAtTheRightEdgeOnceTheEndHasPassedTheLeft) {
    BitmapFontText text;
    text.SetFont(8, 8, 10);
    text.SetBoxWidth(100);
    text.SetText("ABC");
    EXPECT_EQ(text.TotalWidth(), 124);
    EXPECT_EQ(text.Position(), 100);
    text.Step(120);
    EXPECT_EQ(text.Position(), -20); // end at +4: still visible
    text.Step(4);
    EXPECT_EQ(text.Position(), -24); // end exactly at the left edge
    text.Step(1);
    EXPECT_EQ(text.Position(), 100);
}

TEST(BitmapFontTest, CharactersOutsideTheBoxOrTheFontDrawNothing) {
    Surface font = MakeFont();
    BitmapFontText text;
    text.SetFont(2, 1, 4);
    text.SetBoxWidth(4);
    text.SetText("A\xE9Z"); // é has cell 168 and Z cell 25: neither is in this font
    Surface target(10, 1);
    target.Fill(0x7777);
    text.Step(4);
    text.Draw(font, target, 2, 0);
    std::vector<uint16_t> expected(10, 0x7777);
    expected[2] = expected[3] = 1;
    EXPECT_EQ(test::Rows(target)[0], expected);
    EXPECT_EQ(target.Clip(), target.Bounds()); // the box clip is not left behind
}

TEST(BitmapFontTest, NoCellsPerRowDrawsNothing) {
    Surface font = MakeFont();
    BitmapFontText text;
    text.SetFont(2, 1, 0);
    text.SetBoxWidth(10);
    text.SetText("AB");
    text.Step(10);
    Surface target(10, 1);
    target.Fill(0x7777);
    text.Draw(font, target, 0, 0);
    EXPECT_EQ(test::Rows(target)[0], std::vector<uint16_t>(10, 0x7777));
}

TEST(BitmapFontTest, ALongTextDrawsOnlyWhatTheBoxShows) {
    Surface font = MakeFont();
    // A megabyte of text part-way through its scroll draws exactly what its first characters at the
    // same place draw.
    std::string longText(1 << 20, 'B');
    longText.replace(0, 6, "AB EAB");
    Surface drawnLong(10, 1), drawnShort(10, 1);
    for (auto [text, target] : {std::pair{longText, &drawnLong}, std::pair{longText.substr(0, 12), &drawnShort}}) {
        BitmapFontText scroll;
        scroll.SetFont(2, 1, 4);
        scroll.SetBoxWidth(8);
        scroll.SetText(text);
        scroll.Step(9); // the text starts one pixel right of the box's left edge
        target->Fill(0x7777);
        scroll.Draw(font, *target, 1, 0);
    }
    EXPECT_EQ(test::Rows(drawnLong), test::Rows(drawnShort));
    EXPECT_EQ(test::Rows(drawnLong)[0], (std::vector<uint16_t>{0x7777, 1, 2, 2, 0x7777, 0x7777, 5, 5, 1, 0x7777}));
}

TEST(BitmapFontTest, ExtremeCellsAndStepsStayWithinTheirNumbers) {
    Surface font = MakeFont();
    Surface target(10, 1);
    BitmapFontText text;
    text.SetFont(INT32_MAX, 1, 4);
    text.SetBoxWidth(INT32_MAX);
    text.SetText(std::string(1000, 'A'));
    EXPECT_EQ(text.TotalWidth(), int64_t{INT32_MAX} + int64_t{1000} * INT32_MAX);
    text.Step(INT32_MAX);
    text.Step(INT32_MAX);
    EXPECT_EQ(text.Position(), -int64_t{INT32_MAX});
    text.Draw(font, target, INT32_MIN, 0); // cells beyond the font: nothing, and no overflow
    text.Draw(font, target, INT32_MAX, 0);
    text.Draw(font, target, 0, 0);
    text.SetFont(2, 1, 4);
    text.SetText(std::string(1000, 'A'));
    text.Step(-5); // a negative step restarts the text
    EXPECT_EQ(text.Position(), INT32_MAX);
}

} // namespace
} // namespace quelix
