// The canvas drawn into a recording painter: the frame of the screen area, drawing order, list rows
// and bar, the boxes for missing pictures, and the see-through simulation of opacity.
#include "platform/memory_file_system.h"
#include "support/editor_test_support.h"
#include "tools/layouteditor/document/canvas_renderer.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

namespace texts = layouteditor_texts;
using test::FolderPictures;
using test::RecordingPainter;

class CanvasRendererTest : public ::testing::Test {
protected:
    MemoryFileSystem files;
    FolderPictures pictures{files, "Lay"};
    RecordingPainter painter;
    EditorDocument document = NewEditorDocument("Lay", 800, 600);
};

TEST_F(CanvasRendererTest, ScreenAreaShadowAndBorder) {
    DrawCanvas(document, -1, painter, pictures);
    ASSERT_GE(painter.calls.size(), 5u);
    EXPECT_EQ(painter.calls[0].op, "fill");
    EXPECT_EQ(painter.calls[0].colour, kMoneyGreen);
    EXPECT_EQ(painter.calls[0].rect, (CanvasRect{0, 0, 1630, 1230}));
    EXPECT_EQ(painter.calls[1].rect, (CanvasRect{10, 10, 810, 610}));
    EXPECT_EQ(painter.calls[1].colour, kShadowGreen);
    EXPECT_EQ(painter.calls[2].rect, (CanvasRect{0, 0, 800, 600}));
    EXPECT_EQ(painter.calls[2].colour, kBlack);
    const auto lines = painter.Of("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rect, (CanvasRect{800, 0, 800, 600}));
    EXPECT_EQ(lines[1].rect, (CanvasRect{800, 600, 0, 600}));
    EXPECT_EQ(lines[0].colour, kYellow);
    EXPECT_EQ(lines[0].pen, PenStyle::Dash);
    EXPECT_EQ(painter.calls.size(), 5u); // every object is hidden
}

TEST_F(CanvasRendererTest, LayersThenClickZonesOnTopThenTheMarker) {
    files.AddFile("Lay\\a.png", "x");
    for (int i : {kKindSnap, kKindCustom0, kKindClickZone1})
        document.Object(i).record.visible = -1;
    document.Object(kKindSnap).record.imagefilename = "a.png";
    document.Object(kKindSnap).record.layer = 30;
    document.Object(kKindCustom0).record.imagefilename = "a.png";
    document.Object(kKindCustom0).record.layer = 2;
    DrawCanvas(document, kKindSnap, painter, pictures);
    std::vector<std::string> order;
    for (const auto& call : painter.calls)
        if (call.op == "picture" || call.op == "xor" || (call.op == "frame" && call.colour == kYellow))
            order.push_back(call.op + ":" + std::to_string(call.rect.left));
    // custom0 (layer 2, left 100), the zone (layer 11, left 220), snap (layer 30, left 0), the zone
    // again on top, the marker.
    EXPECT_EQ(order, (std::vector<std::string>{"picture:100", "frame:220", "picture:0", "frame:220", "xor:0"}));
}

TEST_F(CanvasRendererTest, MissingPicturesShowTheirBoxes) {
    document.Object(kKindMarquee).record.visible = -1;
    DrawObject(document, kKindMarquee, painter, pictures);
    const auto texts = painter.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "marquee:Picture not defined.");
    EXPECT_EQ(texts[1].text, texts::kNotVisibleInEditor);
    EXPECT_EQ(texts[2].text, texts::kGoToImagesMenu);
    EXPECT_EQ(texts[1].rect.top - texts[0].rect.top, 20);
    EXPECT_EQ(painter.Of("fill")[0].colour, kMoneyGreen);
}

TEST_F(CanvasRendererTest, UnreadablePicturesSaySoWithTheirFile) {
    files.AddFile("Lay\\broken.png", "damaged");
    document.Object(kKindCustom3).record.visible = -1;
    document.Object(kKindCustom3).record.imagefilename = "broken.png";
    DrawObject(document, kKindCustom3, painter, pictures);
    EXPECT_TRUE(painter.Of("picture").empty());
    const auto texts = painter.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "custom3" + std::string(texts::kPictureUnreadable));
    EXPECT_EQ(texts[1].text, "broken.png");
    EXPECT_EQ(texts[2].text, texts::kPictureUnreadableHint);
    EXPECT_EQ(painter.Of("fill")[0].colour, kUnreadableRed);
    EXPECT_EQ(painter.Of("fill")[0].rect, ObjectRect(document.Object(kKindCustom3).record));
}

TEST_F(CanvasRendererTest, TextListRowsAndBar) {
    files.AddFile("Lay\\listselection.png", "x");
    LayoutRecord& list = document.Object(kKindListTxt).record;
    list.visible = -1;
    list.left = 10;
    list.top = 100;
    list.width = 200;
    list.nbitems = 4;
    list.font_sizey = 20;
    list.offset = 5;
    list.fixselection = -1;
    list.selectionpos = 2;
    list.selectionforeground = 0;
    DrawObject(document, kKindListTxt, painter, pictures);
    std::vector<std::string> seen;
    for (const auto& call : painter.calls)
        if (call.op == "picture" || call.op == "text")
            seen.push_back(call.op + ":" + std::to_string(call.rect.top));
    // The background box (missing picture: 3 texts at 100, 120, 140), the bar, then 4 rows.
    ASSERT_EQ(seen.size(), 3u + 1u + 4u);
    EXPECT_EQ(seen[3], "picture:150"); // 100 + (20 + 5) x 2
    EXPECT_EQ(seen[4], "text:100");
    EXPECT_EQ(seen[7], "text:175");
    list.selectionforeground = -1;
    painter.calls.clear();
    DrawObject(document, kKindListTxt, painter, pictures);
    EXPECT_EQ(painter.calls.back().op, "picture"); // the bar over the rows
}

TEST_F(CanvasRendererTest, ListGeometryEdgeCases) {
    LayoutRecord list = document.Object(kKindList).record;
    list.left = 0;
    list.top = 0;
    list.height = 100;
    list.nbitems = 0;
    ListGeometry none = ListGeometryOf(list, false);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.bar.Height(), 0);
    list.nbitems = 100000;
    EXPECT_EQ(ListGeometryOf(list, false).rows.size(), 255u);
    list.nbitems = 3; // 100 / 3 rounds to 33
    list.fixselection = 0;
    const ListGeometry three = ListGeometryOf(list, false);
    EXPECT_EQ(three.rows[1].top, 33);
    EXPECT_EQ(three.bar.top, 50); // 3 / 2 x 33 = 49.5, halves to even
    list.listfreemode = -1;
    list.listitemspositions = "5,6,70,8;1,2,3,4;";
    list.selectionpos = 300;
    const ListGeometry free = ListGeometryOf(list, false);
    EXPECT_EQ(free.rows[0], (CanvasRect{5, 6, 75, 14}));
    EXPECT_EQ(free.rows[2], three.rows[2]); // no position: the row stays in the column
    EXPECT_EQ(free.bar.top, 50);            // selection row 300 has no position either
    list.nbitems = 2147483647;
    list.offset = 2147483647;
    list.listfreemode = 0;
    EXPECT_EQ(ListGeometryOf(list, true).rows.size(), 255u); // no overflow
}

TEST(SimulateOpacity, PatternAndTheFullyTransparentCases) {
    struct Case {
        int opacity;
        int keyed; // pixels of a 10 by 10 picture that take the key
    };
    // 0 and below: everything; 255: nothing; 100: (x * y) % 100 < 50.
    int expected100 = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            expected100 += (x * y) % 100 < 50;
    for (const Case c : {Case{0, 100}, Case{-5, 100}, Case{255, 0}, Case{100, expected100}, Case{1, 100}}) {
        std::vector<uint32_t> pixels(100, 7);
        SimulateOpacity(pixels.data(), 10, 10, 10, c.opacity, 1);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 1u), c.keyed) << c.opacity;
    }
    // Pixel by pixel on a picture wider than every opacity, with a stride wider than the picture.
    constexpr int kWidth = 300, kHeight = 90, kStride = 310;
    for (const int opacity : {1, 7, 49, 50, 51, 128, 200, 254}) {
        std::vector<uint32_t> pixels(kStride * kHeight, 7);
        SimulateOpacity(pixels.data(), kWidth, kHeight, kStride, opacity, 1);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kStride; ++x)
                wrong += pixels[static_cast<size_t>(y * kStride + x)] != (x < kWidth && (x * y) % opacity < 50 ? 1u : 7u);
        EXPECT_EQ(wrong, 0) << opacity;
    }
}

} // namespace
} // namespace quelix
