// The boxes drawn over the menu from plain data: the list boxes of the selectors, the filter dialog
// and the please-wait picture, read back pixel by pixel (block text: every character fills its cell).
#include "frontend/display/composition/overlays.h"
#include "platform/memory_file_system.h"
#include "support/fake_pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelix {
namespace {

constexpr uint16_t kRed = Rgb565(255, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 255, 0);
constexpr uint16_t kBlue = Rgb565(0, 0, 255);
constexpr uint16_t kGrey = Rgb565(128, 128, 128);
constexpr uint16_t kKey = Rgb565(255, 0, 255);

struct OverlayFixture {
    void WritePicture(const std::string& path, int width, int height, uint16_t colour) {
        files.AddFile(path, test::EncodeFakePicture(test::MakePicture(width, height, colour)));
    }
    MemoryFileSystem files;
    RecordingDebugOutput log;
    test::FakePictureDecoder decoder;
    BlockTextRenderer text;
    SpriteContext context{files, decoder, text, log};
    OverlayPainter painter{context};
    Surface back{160, 120};
};

// Red (0xF800) blended into grey at t / 255 as the sprite engine blends.
TEST(OverlaysTest, AListBoxDrawsItsBackgroundBarAndVisibleRows) {
    OverlayFixture f;
    f.WritePicture("sys\\back.png", 8, 8, kBlue);
    f.WritePicture("sys\\bar.png", 8, 8, kGreen);
    f.back.Fill(kGrey);
    const std::vector<std::string> entries = {"A", "BB", "CCC", "DDDD", "EEEEE"};
    ListOverlay list;
    list.area = Rect::FromSize(40, 30, 80, 60); // 3 rows of 20 pixels
    list.rows = 3;
    list.entries = entries;
    list.top = 1;
    list.cursor = 1; // "CCC" selected, in the middle row
    list.backgroundPicture = "sys\\back.png";
    list.barPicture = "sys\\bar.png";
    list.colour = 0x000000FF; // red text
    f.painter.DrawList(list, f.back);

    EXPECT_EQ(f.back.At(39, 35), kGrey);         // outside the box: the menu
    EXPECT_EQ(f.back.At(118, 35), kBlue);        // the background, stretched over the box
    EXPECT_EQ(f.back.At(118, 55), kGreen);       // the bar on the cursor's row
    EXPECT_EQ(f.back.At(118, 75), kBlue);        // the last row has no bar
    EXPECT_EQ(f.back.At(118, 95), kGrey);        // below the box
    // Rows show entries 1 to 3, their text 4 pixels in and (rows of 20, text 16 high) 2 down.
    ASSERT_EQ(f.text.calls.size(), 3u);
    EXPECT_EQ(f.text.calls[0].text, "BB");
    EXPECT_EQ(f.text.calls[0].x, 44);
    EXPECT_EQ(f.text.calls[0].y, 32);
    EXPECT_EQ(f.text.calls[1].text, "CCC");
    EXPECT_EQ(f.text.calls[1].y, 52);
    EXPECT_EQ(f.text.calls[2].text, "DDDD");
    EXPECT_EQ(f.text.calls[2].font.face, "Courier");
    EXPECT_EQ(f.back.At(46, 36), kRed); // inside the first character's cell
}

TEST(OverlaysTest, AListBoxBlendsByItsOpacitiesAndStandsInForMissingPictures) {
    OverlayFixture f;
    f.back.Fill(0);
    const std::vector<std::string> entries = {"x"};
    ListOverlay list;
    list.area = Rect::FromSize(0, 0, 100, 100);
    list.rows = 10;
    list.entries = entries;
    list.backgroundPicture = "sys\\missing.png";
    list.barPicture = "sys\\missing-bar.png";
    list.backgroundOpacity = 0; // nothing of it shows
    list.barOpacity = 255;
    f.painter.DrawList(list, f.back);
    EXPECT_EQ(f.back.At(90, 50), 0);
    EXPECT_NE(f.back.At(90, 5), 0); // the stand-in bar on the first row
    EXPECT_TRUE(f.log.Text().empty()) << f.log.Text();

    // With the picture there and an opacity between, the box is a mix of both.
    f.WritePicture("sys\\back.png", 4, 4, Rgb565(248, 0, 0));
    list.backgroundPicture = "sys\\back.png";
    list.backgroundOpacity = 128;
    f.back.Fill(0);
    f.painter.DrawList(list, f.back);
    const uint16_t mixed = f.back.At(90, 50);
    EXPECT_GT(mixed >> 11, 10);
    EXPECT_LT(mixed >> 11, 20);
}

TEST(OverlaysTest, TheScreenPictureCoversTheFrameWithItsTransparentPixelsLeftOut) {
    OverlayFixture f;
    f.files.AddFile("sys\\screen.png", test::EncodeFakePicture(test::MakePicture({{kKey, kRed}, {kRed, kKey}})));
    f.back.Fill(kGrey);
    ListOverlay list;
    list.screenPicture = "sys\\screen.png";
    list.transparentKey = kKey;
    list.rows = 0; // only the screen picture
    f.painter.DrawList(list, f.back);
    EXPECT_EQ(f.back.At(10, 10), kGrey);  // top-left quarter: the key colour
    EXPECT_EQ(f.back.At(150, 10), kRed);  // stretched to the whole frame
    EXPECT_EQ(f.back.At(10, 110), kRed);
    EXPECT_EQ(f.back.At(150, 110), kGrey);
}

TEST(OverlaysTest, TheFilterDialogStandsInTheFarCornerWithItsCellTextAndResults) {
    EXPECT_EQ(FilterDialogLeft(-1, 640), 316);
    EXPECT_EQ(FilterDialogTop(-1, 480), 280);
    EXPECT_EQ(FilterDialogLeft(12, 640), 12);
    // Cells of 27 pixels, and six command cells of 54 on the last line.
    EXPECT_EQ(FilterCellRect(0, 0), Rect::FromSize(0, kFilterGridTop, 27, 27));
    EXPECT_EQ(FilterCellRect(2, 11), Rect::FromSize(297, kFilterGridTop + 54, 27, 27));
    EXPECT_EQ(FilterCellRect(3, 5), Rect::FromSize(270, kFilterGridTop + 81, 54, 27));

    OverlayFixture f;
    f.back = Surface(400, 300);
    f.back.Fill(kGrey);
    f.WritePicture("sys\\dialog.png", kFilterDialogWidth, kFilterDialogHeight, kBlue);
    f.WritePicture("sys\\cell.png", 27, 27, kGreen);
    FilterOverlay filter;
    filter.x = 50;
    filter.y = 40;
    filter.dialogPicture = "sys\\dialog.png";
    filter.cellPicture = "sys\\cell.png";
    filter.line = 3;
    filter.column = 2; // the starts-with search
    filter.text = "PAC";
    filter.status = "2 GAMES FOUND!";
    f.painter.DrawFilter(filter, f.back);
    EXPECT_EQ(f.back.At(49, 40), kGrey);
    EXPECT_EQ(f.back.At(50 + 323, 40 + 199), kBlue);
    // The cell picture is stretched over the command cell (54 wide).
    const Rect cell = FilterCellRect(3, 2).Translated(50, 40);
    EXPECT_EQ(f.back.At(cell.Left() + 1, cell.Top() + 1), kGreen);
    EXPECT_EQ(f.back.At(cell.Right() - 2, cell.Bottom() - 2), kGreen);
    EXPECT_EQ(f.back.At(cell.Right() + 1, cell.Top() + 1), kBlue);
    // The text, then the results in red to its right.
    ASSERT_EQ(f.text.calls.size(), 2u);
    EXPECT_EQ(f.text.calls[0].text, "PAC");
    EXPECT_EQ(f.text.calls[0].x, 50 + kFilterTextLeft);
    EXPECT_EQ(f.text.calls[0].colour, 0x00FFFFFFu);
    EXPECT_EQ(f.text.calls[1].text, "2 GAMES FOUND!");
    EXPECT_EQ(f.text.calls[1].colour, 255u);
    EXPECT_EQ(f.text.calls[1].x, 50 + kFilterTextLeft + 3 * 10 + 8);
}

TEST(OverlaysTest, AFilterDialogWithoutItsPicturesDrawsItsOwnGrid) {
    OverlayFixture f;
    f.back = Surface(400, 300);
    FilterOverlay filter;
    filter.dialogPicture = "sys\\none.png";
    filter.cellPicture = "sys\\none.png";
    filter.line = 7;     // out of the grid: held on its last line
    filter.column = -4;  // and its first column
    f.painter.DrawFilter(filter, f.back);
    std::vector<std::string> labels;
    for (const auto& call : f.text.calls)
        labels.push_back(call.text);
    ASSERT_EQ(labels.size(), 42u); // 36 characters and 6 commands; no text and no results yet
    EXPECT_EQ(labels[0], "0");
    EXPECT_EQ(labels[10], "A");
    EXPECT_EQ(labels[12], "C");
    EXPECT_EQ(labels[35], "Z");
    EXPECT_EQ(labels[41], "CLOSE");
    // The cursor's cell is framed in white.
    const Rect cell = FilterCellRect(3, 0);
    EXPECT_EQ(f.back.At(cell.Left(), cell.Top()), 0xFFFF);
}

TEST(OverlaysTest, ThePleaseWaitPictureIsCentredAndHasAStandIn) {
    OverlayFixture f;
    f.back = Surface(640, 480);
    f.WritePicture("sys\\wait.png", 200, 100, kRed);
    f.painter.DrawPleaseWait("sys\\wait.png", f.back);
    EXPECT_EQ(f.back.At(219, 189), 0);
    EXPECT_EQ(f.back.At(220, 190), kRed);
    EXPECT_EQ(f.back.At(419, 289), kRed);
    EXPECT_EQ(f.back.At(420, 290), 0);

    f.back.Fill(0);
    f.painter.DrawPleaseWait("sys\\gone.png", f.back);
    EXPECT_NE(f.back.At(221, 191), 0);
    ASSERT_EQ(f.text.calls.size(), 1u);
    EXPECT_EQ(f.text.calls[0].text, "PLEASE WAIT...");
}

TEST(OverlaysTest, HostileInputDrawsNothingOutsideTheFrame) {
    OverlayFixture f;
    const std::vector<std::string> entries(5, std::string(100000, 'W'));
    ListOverlay list;
    list.area = Rect::FromSize(-1000000, -1000000, 2000000000, 2000000000);
    list.rows = 1000000;
    list.entries = entries;
    list.top = -3;
    list.cursor = 999999999;
    f.painter.DrawList(list, f.back); // no crash, nothing past the surface (the sanitizers watch)
    FilterOverlay filter;
    filter.x = INT32_MAX - 5;
    filter.y = INT32_MIN + 5;
    filter.text = entries[0];
    f.painter.DrawFilter(filter, f.back);
    Surface empty;
    f.painter.DrawPleaseWait("x", empty);
    SUCCEED();
}

} // namespace
} // namespace quelix
