#include "frontend/display/legacy/legacy_frame.h"

#include "frontend/display/blend.h"
#include "frontend/display/legacy/legacy_texts.h"
#include "platform/memory_file_system.h"
#include "platform/text.h"
#include "tests/frontend/display/support/fake_pictures.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

using E = LegacyElement;
using test::EncodeFakePicture;
using test::MakePicture;

constexpr uint16_t kRed = Rgb565(255, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 255, 0);
constexpr uint16_t kBlue = Rgb565(0, 0, 255);
constexpr uint16_t kGrey = Rgb565(128, 128, 128);
constexpr uint16_t kYellow = Rgb565(255, 255, 0);
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBar = Rgb565(0, 0, 128);

// A small skin: every element off until a test turns it on; pictures of one colour each.
struct LegacyFixture {
    MemoryFileSystem files;
    test::FakePictureDecoder decoder;
    BlockTextRenderer text;
    RecordingDebugOutput log;
    SpriteContext context{files, decoder, text, log};
    LegacyFrame frame{context};
    LegacyLayout layout;
    LegacyView view;
    Surface back{80, 60};
    std::vector<std::string> titles = {"AA", "BB", "CC", "DD"};
    std::vector<FrameRow> rows;
    std::vector<FramePictureRow> pictureRows;
    std::vector<std::string> picturePaths;
    LegacyFrameInput input;

    LegacyFixture() {
        for (LegacyElementValues& element : layout.elements)
            element.visible = "NO";
        AddPicture("Layout.png", MakePicture(80, 60, kGrey));
        AddPicture("Custom3.png", MakePicture(4, 4, kRed));
        AddPicture("Custom4.png", MakePicture(4, 4, kGreen));
        AddPicture("Custom0.png", MakePicture(4, 4, kBlue));
        AddPicture("Selection.png", MakePicture(4, 4, kBar));
        AddPicture("ListSelection.png", MakePicture(4, 4, kBar));
        AddPicture("ListBkGround.png", MakePicture(4, 4, Rgb565(0, 64, 0)));
        AddPicture("MissingMarquee.png", MakePicture(4, 4, Rgb565(64, 0, 0)));
        AddPicture("MissingSnapShot.png", MakePicture(4, 4, Rgb565(0, 0, 64)));
        input.folder = "skin\\";
        input.generation = 1;
    }
    void AddPicture(const std::string& name, const Picture565& picture) {
        files.AddFile("skin\\" + name, EncodeFakePicture(picture));
    }
    void Set(std::string_view key, std::string_view value) { ASSERT_TRUE(SetLegacyValue(layout, key, value)) << key; }
    void Place(E element, int left, int top, int width, int height) {
        LegacyElementValues& v = layout[element];
        v.left = left;
        v.top = top;
        v.width = width;
        v.height = height;
        v.visible = "YES";
    }
    // Entries first..first+count of titles as the text list's rows, selected one marked.
    void ShowRows(size_t selected, std::vector<size_t> queued = {}) {
        rows.clear();
        for (size_t i = 0; i < titles.size(); ++i) {
            const bool inQueue = std::find(queued.begin(), queued.end(), i) != queued.end();
            rows.push_back({static_cast<int32_t>(i), titles[i], i == selected, inQueue});
        }
        input.hasSelection = true;
        input.selectedTitle = titles[selected];
    }
    void Draw(int32_t pageJump = 0) {
        SetUpLegacyView(layout, pageJump, view);
        input.layout = &layout;
        input.view = &view;
        input.rows = rows;
        input.pictureRows = pictureRows;
        frame.Compose(input, back);
    }
};

TEST(LegacyFrameLayers, ForegroundBackgroundIsDrawnLastInItsLayer) {
    LegacyFixture f;
    Picture565 background = MakePicture(80, 60, kGrey);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            background.pixels[y * 80 + x] = 0; // a hole of the key colour (TRANSPARENT_COLOR 0)
    f.AddPicture("Layout.png", background);
    f.layout[E::Background].visible = "YES";
    f.Place(E::Custom3, 0, 0, 40, 40);
    f.Draw();
    EXPECT_EQ(f.back.At(15, 15), kRed);  // through the hole
    EXPECT_EQ(f.back.At(30, 30), kGrey); // covered by the background
    EXPECT_EQ(f.back.At(60, 50), kGrey);

    // Not in the foreground: the background is drawn first, under everything.
    f.Set("LAYOUT_FOREGROUND", "NO");
    f.Draw();
    EXPECT_EQ(f.back.At(30, 30), kRed);
    EXPECT_EQ(f.back.At(60, 50), kGrey);
}

TEST(LegacyFrameLayers, LaterLayersCoverEarlierOnesAndOutOfRangeHides) {
    LegacyFixture f;
    f.Place(E::Custom3, 0, 0, 20, 20);
    f.Place(E::Custom0, 10, 10, 20, 20);
    f.Set("CUSTOM3_LAYER", "5"); // drawn after Custom0 of layer 2, though listed first
    f.Set("CUSTOM0_LAYER", "2");
    f.Draw();
    EXPECT_EQ(f.back.At(15, 15), kRed);
    EXPECT_EQ(f.back.At(25, 25), kBlue);
    f.Set("CUSTOM3_LAYER", "10");
    f.Draw();
    EXPECT_EQ(f.back.At(5, 5), 0);
    EXPECT_EQ(f.back.At(15, 15), kBlue);
    // The background's own layer key is kept but LAYOUT_LAYER places it.
    f.Set("CUSTOM3_LAYER", "0");
    f.layout[E::Background].visible = "YES";
    f.Set("BACKGROUND_LAYER", "9");
    f.Set("LAYOUT_LAYER", "1");
    f.Draw();
    EXPECT_EQ(f.back.At(5, 5), kGrey);  // over Custom3 of layer 0
    EXPECT_EQ(f.back.At(25, 25), kBlue); // under Custom0 of layer 2
}

// Stored skins rely on the key's green and blue taking each other's places.
TEST(LegacyFrameLayers, FreePicturesUseTheSwappedColourKeyAndAlpha) {
    LegacyFixture f;
    f.AddPicture("Custom3.png", test::MakePicture({{kYellow, kRed}, {Rgb565(255, 0, 255), kRed}}));
    f.Place(E::Custom3, 0, 0, 2, 2);
    f.back.Fill(0);
    f.Set("TRANSPARENT_COLOR", "16711935"); // 0xFF00FF: keys out yellow
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), 0);
    EXPECT_EQ(f.back.At(0, 1), Rgb565(255, 0, 255));
    f.Set("TRANSPARENT_COLOR", "65535"); // keys out magenta
    f.input.generation = 2;
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), kYellow);
    EXPECT_EQ(f.back.At(0, 1), 0);
    f.Set("CUSTOM3_ALPHA", "128");
    f.Draw();
    EXPECT_EQ(f.back.At(1, 0), BlendPixel565(kRed, 0, 128));
}

// A skin need not have the pictures of the elements it leaves off: none is looked for.
TEST(LegacyFrameLayers, PicturesOfElementsThatAreOffAreNotLoaded) {
    LegacyFixture f;
    PictureCache cache(f.files, f.decoder, f.log);
    LegacyFrame frame(f.context, &cache);
    for (const char* name : {"Custom4.png", "Custom0.png", "ListSelection.png", "ListBkGround.png", "Layout.png"})
        ASSERT_TRUE(f.files.Remove(std::string("skin\\") + name));
    f.Place(E::Custom3, 0, 0, 4, 4);
    SetUpLegacyView(f.layout, 0, f.view);
    f.input.layout = &f.layout;
    f.input.view = &f.view;
    frame.Compose(f.input, f.back);
    EXPECT_EQ(f.back.At(1, 1), kRed);
    EXPECT_EQ(cache.Decodes(), 1u);
    EXPECT_EQ(f.log.Text(), "");
}

TEST(LegacyFrameLayers, FreePicturesScrollInPlace) {
    LegacyFixture f;
    f.AddPicture("Custom3.png", test::MakePicture({{kRed, kGreen, kBlue, kWhite}}));
    f.Place(E::Custom3, 0, 0, 4, 1);
    f.Set("CUSTOM3_SCROLL", "2"); // left
    f.Set("CUSTOM3_SPEED", "1");
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), kGreen);
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), kBlue);
    f.Set("CUSTOM3_SCROLL", "8"); // not a scroll code: stays
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), kBlue);
}

TEST(LegacyTextList, UprightRowsFontAndBars) {
    LegacyFixture f;
    f.Place(E::ListTxt, 10, 0, 60, 40);
    f.Set("LISTTXT_NBITEMS", "4"); // rows of 10
    f.Set("LISTTXT_FONT_COLOR", "255");
    f.Set("LISTTXT_FONTNAME", "Mono");
    f.input.fontHeightDivisor = 1;
    f.input.fontRatio = 2;
    f.ShowRows(2, {0});
    f.Draw();
    // Each title written once, in the font the row height gives: floor(h) / divisor by floor(h) / ratio.
    ASSERT_EQ(f.text.calls.size(), 4u);
    for (const auto& call : f.text.calls) {
        EXPECT_EQ(call.font.height, 10);
        EXPECT_EQ(call.font.width, 5);
        EXPECT_EQ(call.font.face, "Mono");
    }
    // "BB" and "DD" (rows 1 and 3): two cells of 5 from the row's left, in the list's colour.
    const uint16_t ink = Rgb565(255, 0, 0);
    EXPECT_EQ(f.back.At(12, 15), ink);
    EXPECT_EQ(f.back.At(17, 35), ink);
    EXPECT_EQ(f.back.At(22, 15), Rgb565(0, 64, 0)); // past the text: the list's background
    EXPECT_EQ(f.back.At(50, 25), kBar);             // the selected row (2)
    EXPECT_EQ(f.back.At(50, 5), kBar);              // queued, at 255 opaque
    f.Set("LISTTXT_SELECTION_ALPHA", "128");
    f.Draw();
    EXPECT_EQ(f.back.At(50, 25), BlendPixel565(kBar, Rgb565(0, 64, 0), 128));
    EXPECT_EQ(f.back.At(50, 5), BlendPixel565(kBar, Rgb565(0, 64, 0), 64)); // half for queued entries

    f.input.textAlign = 2; // right: the text ends at the row's right edge
    f.Draw();
    EXPECT_EQ(f.back.At(62, 15), ink);
    EXPECT_NE(f.back.At(12, 15), ink);
    f.input.textAlign = 1; // centre: 10 + (60 - 10) / 2
    f.Draw();
    EXPECT_EQ(f.back.At(37, 15), ink);
    EXPECT_NE(f.back.At(62, 15), ink);
    EXPECT_EQ(f.text.calls.size(), 4u) << "written once, drawn from the cache since";
}

TEST(LegacyTextList, NoRowsAndNonPositiveDivisorsDoNotDivideByZero) {
    LegacyFixture f;
    f.Place(E::ListTxt, 0, 0, 40, 40);
    f.ShowRows(0);
    f.Set("LISTTXT_NBITEMS", "0");
    f.Draw(0);
    EXPECT_TRUE(f.text.calls.empty());
    EXPECT_EQ(f.back.At(5, 5), 0); // not even the background
    f.Draw(-3);
    EXPECT_TRUE(f.text.calls.empty());
    // The page jump gives the rows when it is above 0.
    f.Draw(4);
    EXPECT_EQ(f.text.calls.size(), 4u);
    f.text.calls.clear();
    f.Set("LISTTXT_NBITEMS", "2");
    f.input.fontHeightDivisor = 0;
    f.input.fontRatio = -4;
    f.Draw();
    ASSERT_EQ(f.text.calls.size(), 2u); // two rows show entries
    EXPECT_EQ(f.text.calls[0].font.height, 20);
    EXPECT_EQ(f.text.calls[0].font.width, 20);
}

TEST(LegacyTextList, TurnedColumnsAndTheirCache) {
    for (const int orientation : {2, 3}) {
        LegacyFixture f;
        f.Place(E::ListTxt, 0, 0, 40, 60);
        f.Set("LISTTXT_NBITEMS", "4"); // columns of 10, text from rows of 15 -> font 15
        f.Set("ORIENTATION", std::to_string(orientation));
        f.ShowRows(1);
        f.Draw();
        EXPECT_EQ(f.frame.TurnedTextsMade(), 4u) << orientation;
        // The first column at the right edge for 2, at the left edge for 3; text pixels in it.
        const int firstColumn = orientation == 2 ? 30 : 0;
        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = firstColumn; x < firstColumn + 10; ++x)
                inked += f.back.At(x, y) == kWhite;
        EXPECT_GT(inked, 0) << orientation;
        // The selected entry's column carries the bar.
        const int selectedColumn = orientation == 2 ? 20 : 10;
        EXPECT_EQ(f.back.At(selectedColumn + 5, 55), kBar) << orientation;
        for (int i = 0; i < 50; ++i)
            f.Draw();
        EXPECT_EQ(f.frame.TurnedTextsMade(), 4u) << "made once per title, font and angle";
    }
}

TEST(LegacyTextList, ColumnWidthTwentyIsTwentyOneWhenTurnedCounterClockwise) {
    LegacyFixture f;
    f.Place(E::ListTxt, 0, 0, 40, 60);
    f.Set("LISTTXT_NBITEMS", "2"); // columns of exactly 20
    f.Set("ORIENTATION", "3");
    f.ShowRows(1);
    f.Draw();
    EXPECT_EQ(f.back.At(21, 30), kBar); // column 1 starts at 21
    EXPECT_NE(f.back.At(20, 30), kBar);
}

TEST(LegacyTextList, OtherOrientationsDrawNoTextListAndNoInfo) {
    LegacyFixture f;
    f.Place(E::ListTxt, 0, 0, 40, 40);
    f.Place(E::Info, 0, 45, 40, 10);
    f.ShowRows(0);
    f.Set("ORIENTATION", "4");
    f.Draw();
    EXPECT_TRUE(f.text.calls.empty());
    EXPECT_EQ(f.frame.TurnedTextsMade(), 0u);
}

TEST(LegacyInfo, DrawnOncePerListViewThatIsOn) {
    const struct {
        bool list, textList;
        int calls;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        LegacyFixture f;
        f.titles = {"Pong"};
        f.Place(E::Info, 5, 50, 60, 10);
        f.Set("INFO_FONT_SIZEY", "9");
        f.Set("INFO_FONT_SIZEX", "3");
        f.Set("INFO_FONT_COLOR", "65280");
        if (c.list)
            f.Place(E::List, 0, 0, 40, 20);
        if (c.textList)
            f.Place(E::ListTxt, 40, 0, 40, 20);
        f.ShowRows(0);
        f.rows.clear(); // only the info text draws "Pong"
        f.Draw();
        EXPECT_EQ(f.frame.InfoTextsDrawn(), static_cast<size_t>(c.calls)) << c.list << c.textList;
        // "Pong" in cells of 3 by 9 from the rectangle's corner, in green.
        EXPECT_EQ(f.back.At(6, 55) == Rgb565(0, 255, 0), c.calls > 0);
        if (c.calls > 0) {
            const auto& call = f.text.calls.back();
            EXPECT_EQ(call.font.height, 9);
            EXPECT_EQ(call.font.width, 3);
        }
    }
}

TEST(LegacyInfo, TurnedFromTheCornersOfItsRectangle) {
    for (const int orientation : {2, 3}) {
        LegacyFixture f;
        f.titles = {"WWWW"};
        f.Place(E::Info, 20, 10, 30, 40);
        f.Place(E::ListTxt, 0, 0, 1, 1);
        f.Set("INFO_FONT_SIZEY", "8");
        f.Set("INFO_FONT_SIZEX", "4");
        f.Set("ORIENTATION", std::to_string(orientation));
        f.ShowRows(0);
        f.rows.clear();
        f.Draw();
        // 4 cells of 4 by 8: turned 8 wide and 16 long.
        if (orientation == 2) {
            EXPECT_EQ(f.back.At(45, 12), kWhite); // against the right edge, from the top
            EXPECT_EQ(f.back.At(45, 30), 0);
        } else {
            EXPECT_EQ(f.back.At(23, 47), kWhite); // against the left edge, from the bottom
            EXPECT_EQ(f.back.At(23, 20), 0);
        }
    }
}

TEST(LegacyPictureList, RowsThenBarAndAWindowOfTwiceTheRows) {
    LegacyFixture f;
    f.Place(E::List, 0, 0, 20, 50);
    f.Set("LIST_NBITEMS", "25"); // rows of 2 pixels
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back("marquee\\game" + std::to_string(i) + ".png");
        if (i % 2 == 0)
            f.files.AddFile(paths.back(), EncodeFakePicture(MakePicture(2, 2, kGreen)));
    }
    f.input.entryCount = paths.size();
    f.input.pictureOf = [&](size_t entry) { return paths[entry]; };
    auto show = [&](size_t first, size_t selected) {
        f.pictureRows.clear();
        for (int32_t row = 0; row < 25; ++row)
            f.pictureRows.push_back({row, first + row, paths[first + row], first + row == selected, {}});
        f.Draw();
    };
    show(0, 3);
    EXPECT_EQ(f.back.At(10, 0), kGreen);              // entry 0 has a marquee
    EXPECT_EQ(f.back.At(10, 2), Rgb565(64, 0, 0));    // entry 1 does not
    EXPECT_EQ(f.back.At(10, 6), kBar);                // the bar over row 3
    EXPECT_GE(f.frame.RowWindowSize(), 50u);
    const size_t loads = f.frame.RowWindowLoads();
    // Browsing one page down and back reloads the window at most once each way, never every frame.
    for (size_t first = 0; first <= 25; ++first)
        show(first, first);
    EXPECT_LE(f.frame.RowWindowLoads(), loads + 2);
    for (int i = 0; i < 10; ++i)
        show(25, 30);
    EXPECT_LE(f.frame.RowWindowLoads(), loads + 2);
    EXPECT_NE(f.log.Text().find("ok preload\r\n"), std::string::npos);

    f.Set("LIST_ALPHA", "128");
    f.Set("LIST_SELECTION_ALPHA", "64");
    show(0, 0);
    EXPECT_EQ(f.back.At(10, 0), BlendPixel565(kBar, BlendPixel565(kGreen, 0, 128), 64));
}

TEST(LegacyZones, SelectedGamesPictureOrTheMissingOneTurnedWithTheLayout) {
    LegacyFixture f;
    f.Place(E::Snap, 0, 0, 2, 4);
    f.files.AddFile("snap\\pong.png", EncodeFakePicture(test::MakePicture({{kRed, kGreen, kBlue, kWhite}})));
    f.input.zonePaths[0] = "snap\\pong.png";
    f.Draw();
    EXPECT_EQ(f.back.At(0, 0), kRed); // 4 by 1 stretched to 2 by 4
    f.Set("ORIENTATION", "2");
    f.input.generation = 2;
    f.Draw();
    // Turned clockwise: a column, red on top.
    EXPECT_EQ(f.back.At(0, 0), kRed);
    EXPECT_EQ(f.back.At(0, 3), kWhite);
    f.input.zonePaths[0] = "snap\\none.png";
    f.Draw();
    EXPECT_EQ(f.back.At(1, 1), Rgb565(0, 0, 64));
    f.Set("SNAP_ALPHA", "0");
    f.Draw();
    EXPECT_EQ(f.back.At(1, 1), 0);
}

// Absurd files still give frames: elements that cannot be drawn are skipped, each said once.
TEST(LegacyFrameBadValues, HundredsOfFramesOfAbsurdValues) {
    LegacyFixture f;
    for (LegacyElementValues& element : f.layout.elements)
        element.visible = "YES";
    f.ShowRows(1, {2});
    const char* lines[] = {
        "LISTTXT_NBITEMS=100000", "LIST_NBITEMS=100000", "SNAP_WIDTH=-40",     "MARQUEE_WIDTH=2000000000",
        "MARQUEE_HEIGHT=2000000000", "CUSTOM3_LEFT=-2147483648", "CUSTOM3_WIDTH=2147483647",
        "CUSTOM4_SCROLL=7", "CUSTOM4_SPEED=2147483647", "CUSTOM0_SCROLL=-5", "INFO_FONT_SIZEY=100000",
        "LISTTXT_FONT_COLOR=99999999999", "TRANSPARENT_COLOR=-7", "INFO_WIDTH=-10", "LIST_ALPHA=-9",
        "LIST_SELECTION_ALPHA=100000", "CUSTOM1_LAYER=-1", "SNAP_LAYER=abc", "LISTTXT_ALPHA=x",
    };
    for (const char* line : lines) {
        const std::string_view text(line);
        const size_t equals = text.find('=');
        f.Set(text.substr(0, equals), text.substr(equals + 1));
    }
    for (int orientation : {1, 2, 3, 4, -1}) {
        f.Set("ORIENTATION", std::to_string(orientation));
        f.input.generation = static_cast<uint32_t>(orientation + 10);
        for (int i = 0; i < 60; ++i)
            f.Draw(i % 3 == 0 ? 0 : -1);
    }
    const std::string log = f.log.Text();
    EXPECT_NE(log.find(std::string(legacy_texts::kSkippedPrefix) + "LISTTXT: 100000 rows\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string(legacy_texts::kSkippedPrefix) + "MARQUEE: size"), std::string::npos) << log;
    // Said once per layout read, not once per frame.
    size_t count = 0;
    for (size_t at = log.find("LIST: 100000 rows"); at != std::string::npos; at = log.find("LIST: 100000 rows", at + 1))
        ++count;
    EXPECT_LE(count, 5u);
}

} // namespace
} // namespace quelix
