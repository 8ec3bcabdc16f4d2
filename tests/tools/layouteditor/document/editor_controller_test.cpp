// The editor's commands without widgets: loading and swapping, saving and cleaning, selecting,
// dragging, layers, Apply and the copies into the layout folder.
#include "support/editor_test_support.h"
#include "platform/memory_file_system.h"
#include "tools/layouteditor/document/editor_controller.h"
#include "tools/layouteditor/document/editor_texts.h"

#include <gtest/gtest.h>

#include <functional>

namespace quelix {
namespace {

namespace texts = layouteditor_texts;
using test::ScriptedPrompts;

class EditorControllerTest : public ::testing::Test {
protected:
    void SetUp() override { files.AddFolder("Lay"); }
    // A new layout with the snap shown at (100, 100) 200 by 100 and selected.
    void NewWithSnap() {
        ASSERT_TRUE(controller.NewLayout("Lay", 640, 480));
        controller.ToggleObject(kKindSnap);
        LayoutRecord& snap = controller.Document().Object(kKindSnap).record;
        snap.left = 100;
        snap.top = 100;
        snap.width = 200;
        snap.height = 100;
    }
    MemoryFileSystem files;
    ScriptedPrompts prompts;
    EditorController controller{files, prompts};
};

TEST_F(EditorControllerTest, NewNeedsAFolder) {
    EXPECT_FALSE(controller.NewLayout("x", 640, 480));
    EXPECT_EQ(prompts.shown, (std::vector<std::string>{std::string(texts::kInvalidFolder)}));
    EXPECT_FALSE(controller.HasDocument());
    NewWithSnap();
    EXPECT_FALSE(controller.NewLayout("", 800, 600));
    EXPECT_EQ(controller.Document().resolutionX, 640); // the open document stays
}

TEST_F(EditorControllerTest, AFailedLoadKeepsTheOpenDocumentAndSaveCannotClobberTheFile) {
    NewWithSnap();
    controller.Document().Object(kKindSnap).record.imagefilename = "mine.png";
    files.AddFile("M\\layout.cfg", "ZVK=01QLX\r\n" + std::string(3000, '\x01'));
    EXPECT_FALSE(controller.Load("M\\layout.cfg"));
    EXPECT_EQ(controller.Document().folder, "Lay");
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.imagefilename, "mine.png");
    EXPECT_FALSE(controller.Load("M\\missing.cfg"));
    EXPECT_EQ(controller.Document().folder, "Lay");
    EXPECT_EQ(prompts.shown.size(), 2u);
}

TEST_F(EditorControllerTest, LoadForgetsTheLastClickedRowAndWarnsOfTheOldGeneration) {
    NewWithSnap();
    controller.SelectRow(0);
    EXPECT_EQ(controller.LastRow(), 0);
    files.AddFile("M\\layout.cfg", "SNAP_TOP=5\r\nSNAP_VISIBLE=YES\r\n");
    ASSERT_TRUE(controller.Load("M\\layout.cfg"));
    EXPECT_EQ(prompts.shown.back(), texts::kOldGeneration);
    EXPECT_EQ(controller.LastRow(), -1);
    EXPECT_EQ(controller.Selected(), -1);
    // Clicking row 0 again selects, since the row was forgotten.
    controller.SelectRow(0);
    EXPECT_EQ(controller.Selected(), kKindSnap);
}

TEST_F(EditorControllerTest, SaveAsksWritesAndSaysDone) {
    NewWithSnap();
    prompts.answers = {false};
    EXPECT_FALSE(controller.Save());
    EXPECT_FALSE(files.IsFile("Lay\\layout.cfg"));
    prompts.answers = {true};
    EXPECT_TRUE(controller.Save());
    EXPECT_EQ(prompts.asked.back(), "Save Lay\\layout.cfg?");
    EXPECT_EQ(prompts.shown.back(), texts::kDone);
    ASSERT_TRUE(files.IsFile("Lay\\layout.cfg"));
    EXPECT_EQ(*files.ReadFile("Lay\\layout.cfg"), FormatEditorDocument(controller.Document()).bytes);
}

TEST_F(EditorControllerTest, ARefusedValueWritesNothingAndDeletesNothing) {
    NewWithSnap();
    files.AddFile("Lay\\layout.cfg", "old");
    files.AddFile("Lay\\stray.png", "x");
    controller.Document().Object(kKindInfo).record.text = "a\rb";
    prompts.answers = {true, true};
    EXPECT_FALSE(controller.CleanAndSave());
    EXPECT_EQ(*files.ReadFile("Lay\\layout.cfg"), "old");
    EXPECT_TRUE(files.IsFile("Lay\\stray.png"));
}

TEST_F(EditorControllerTest, CleanAndSaveAsksForEachFileAndKeepsTheScript) {
    NewWithSnap();
    controller.Document().Object(kKindSnap).record.imagefilename = "Snap.png";
    for (const char* name : {"snap.png", "a.png", "b.png", "Quelix.vbs", "intro.wav"})
        files.AddFile(std::string("Lay\\") + name, "x");
    prompts.answers = {true, true, false};
    ASSERT_TRUE(controller.CleanAndSave());
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{
                                 "Clean layout folder by deleting unused files and Save Lay\\layout.cfg?",
                                 "The  file Lay\\a.png will be deleted .", "The  file Lay\\b.png will be deleted ."}));
    EXPECT_FALSE(files.IsFile("Lay\\a.png"));
    EXPECT_TRUE(files.IsFile("Lay\\b.png"));
    EXPECT_TRUE(files.IsFile("Lay\\snap.png"));
    EXPECT_TRUE(files.IsFile("Lay\\Quelix.vbs"));
    EXPECT_TRUE(files.IsFile("Lay\\layout.cfg"));
    EXPECT_TRUE(prompts.shown.empty()); // no "Done!"
}

TEST_F(EditorControllerTest, UsedFilesOfEarlierSavesStay) {
    NewWithSnap();
    controller.Document().Object(kKindSnap).record.imagefilename = "First.png";
    ASSERT_TRUE(controller.SaveTo("Lay\\layout.cfg", false));
    controller.Document().Object(kKindSnap).record.imagefilename = "second.png";
    files.AddFile("Lay\\first.png", "x");
    prompts.answers = {};
    ASSERT_TRUE(controller.SaveTo("Lay\\layout.cfg", true));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(EditorControllerTest, TextListAndMarqueeListExcludeEachOther) {
    NewWithSnap();
    controller.ToggleObject(kKindListTxt);
    EXPECT_TRUE(IsShown(controller.Document().Object(kKindListTxt).record));
    EXPECT_FALSE(IsShown(controller.Document().Object(kKindList).record));
    EXPECT_EQ(controller.Selected(), kKindListTxt);
    controller.ToggleObject(kKindList);
    EXPECT_TRUE(IsShown(controller.Document().Object(kKindList).record));
    EXPECT_FALSE(IsShown(controller.Document().Object(kKindListTxt).record));
}

TEST_F(EditorControllerTest, SelectingRows) {
    NewWithSnap();
    controller.SelectRow(3); // marquee, hidden
    EXPECT_EQ(controller.Selected(), -1);
    controller.SelectRow(0);
    EXPECT_EQ(controller.Selected(), kKindSnap);
    EXPECT_TRUE(controller.Document().Object(kKindSnap).selectedMarker);
    controller.Document().Object(kKindSnap).selectedMarker = false;
    controller.SelectRow(0); // the same row again: nothing happens
    EXPECT_FALSE(controller.Document().Object(kKindSnap).selectedMarker);
}

TEST_F(EditorControllerTest, DraggingMovesAndResizes) {
    NewWithSnap();
    LayoutRecord& snap = controller.Document().Object(kKindSnap).record;
    EXPECT_EQ(controller.ShapeAt(150, 150), PointerShape::Hand);
    EXPECT_EQ(controller.ShapeAt(102, 150), PointerShape::SizeDiagonal);
    EXPECT_EQ(controller.ShapeAt(50, 50), PointerShape::Arrow);
    controller.MouseDown(50, 50);
    EXPECT_EQ(controller.Dragging(), DragMode::None);

    controller.MouseDown(150, 120);
    EXPECT_EQ(controller.Dragging(), DragMode::Move);
    EXPECT_TRUE(controller.MouseMove(160, 140));
    controller.MouseUp();
    EXPECT_EQ(snap.left, 110);
    EXPECT_EQ(snap.top, 120);
    EXPECT_EQ(snap.width, 200);

    // 3 pixels inside the left border: the bottom-right corner follows the pointer.
    controller.MouseDown(113, 150);
    EXPECT_EQ(controller.Dragging(), DragMode::Resize);
    controller.MouseMove(400, 300);
    EXPECT_EQ(snap.left, 110);
    EXPECT_EQ(snap.width, 290);
    EXPECT_EQ(snap.height, 180);
    controller.MouseMove(0, 0); // above and left of the corner
    controller.MouseUp();
    EXPECT_EQ(snap.width, 5);
    EXPECT_EQ(snap.height, 5);
    EXPECT_FALSE(controller.MouseMove(300, 300));

    // A hand-edited position far outside the pixel range drags without overflow.
    snap.left = -200000;
    snap.width = 200300;
    snap.height = 100;
    snap.top = 100;
    controller.MouseDown(50, 150);
    EXPECT_EQ(controller.Dragging(), DragMode::Move);
    controller.MouseMove(60, 150);
    controller.MouseUp();
    EXPECT_EQ(snap.left, -kLayoutPixelLimit);
}

TEST_F(EditorControllerTest, LayerButtons) {
    ASSERT_TRUE(controller.NewLayout("Lay", 640, 480));
    controller.IncreaseLayer(); // no row chosen
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.layer, 0);
    controller.ToggleObject(kKindSnap); // shows and selects it, on row 0
    controller.DecreaseLayer(); // row 0: nothing
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.layer, 0);
    controller.IncreaseLayer();
    EXPECT_EQ(controller.LastRow(), 1);
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.layer, 1);
    EXPECT_EQ(controller.Document().Object(kKindListTxt).record.layer, 0);
    controller.SelectRow(38);
    controller.IncreaseLayer();
    EXPECT_EQ(controller.LastRow(), 38);
    EXPECT_EQ(controller.Document().Object(38).record.layer, 38);
}

TEST_F(EditorControllerTest, RowRebuildGivesEveryObjectARow) {
    struct Case {
        const char* name;
        std::function<int32_t(int)> layer;
    };
    const Case cases[] = {
        {"all on layer 0", [](int) { return 0; }},
        {"all on layer 38", [](int) { return 38; }},
        {"outside 0..38", [](int i) { return i % 2 ? -5 - i : 100 + i; }},
        {"crowded near the end", [](int i) { return i < 30 ? i : 37; }},
    };
    for (const Case& c : cases) {
        EditorDocument document = NewEditorDocument("Lay", 640, 480);
        for (int i = 0; i < kLayoutObjectCount; ++i)
            document.Object(i).record.layer = c.layer(i);
        const ObjectRows rows = RebuildObjectRows(document);
        std::vector<int> seen(kLayoutObjectCount, 0);
        for (int row = 0; row < kLayoutObjectCount; ++row) {
            ASSERT_GE(rows[row], 0) << c.name;
            ++seen[rows[row]];
            EXPECT_EQ(document.Object(rows[row]).record.layer, row) << c.name;
        }
        EXPECT_EQ(seen, std::vector<int>(kLayoutObjectCount, 1)) << c.name;
    }
    EditorDocument zero = NewEditorDocument("Lay", 640, 480);
    for (EditorObject& object : zero.objects)
        object.record.layer = 0;
    const ObjectRows rows = RebuildObjectRows(zero);
    for (int row = 0; row < kLayoutObjectCount; ++row)
        EXPECT_EQ(rows[row], row);
}

TEST_F(EditorControllerTest, ApplyWithPerRowOpacityChangesOnlyThatRow) {
    ASSERT_TRUE(controller.NewLayout("Lay", 640, 480));
    controller.ToggleObject(kKindList);
    LayoutRecord& list = controller.Document().Object(kKindList).record;
    list.listalphadef = -1;
    ApplyValues values;
    values.nbitems = 5;
    values.left = 1;
    values.width = 300;
    values.height = 200;
    values.alpha = 128;
    values.alphaRow = 2;
    values.positionLines = {"0,0,200,50;", "0,50,200,50;"};
    values.textalign = "RIGHT";
    controller.Apply(values);
    EXPECT_EQ(controller.ChooserRows(), 6);
    EXPECT_EQ(list.listalphadefinitions, "255,0;255,0;128,0;255,0;255,0;255,0;");
    EXPECT_EQ(list.alpha, 255);
    EXPECT_EQ(list.listitemspositions, "0,0,200,50;0,50,200,50;");
    EXPECT_EQ(list.textalign, "RIGHT");
    list.listalphadef = 0;
    controller.Apply(values);
    EXPECT_EQ(list.alpha, 128);
}

TEST_F(EditorControllerTest, PicturesAreCopiedUnlessAlreadyThere) {
    NewWithSnap();
    files.AddFile("elsewhere\\Pic.png", "picture");
    ASSERT_TRUE(controller.SetPicture(PictureSlot::Image, "elsewhere\\Pic.png"));
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.imagefilename, "Pic.png");
    EXPECT_EQ(*files.ReadFile("Lay\\Pic.png"), "picture");
    // Choosing the copy in the layout folder keeps it.
    ASSERT_TRUE(controller.SetPicture(PictureSlot::Image, "Lay\\pic.png"));
    EXPECT_EQ(*files.ReadFile("Lay\\Pic.png"), "picture");
    EXPECT_FALSE(controller.SetPicture(PictureSlot::Image, "elsewhere\\none.png"));
    EXPECT_EQ(controller.Document().Object(kKindSnap).record.imagefilename, "pic.png");
}

TEST_F(EditorControllerTest, SoundsReplaceOnlyWithConsentAndSayDoneOnlyForACopy) {
    NewWithSnap();
    files.AddFile("s\\one.wav", "one");
    files.AddFile("s\\two.wav", "two");
    ASSERT_TRUE(controller.SetSound(2, "s\\one.wav"));
    EXPECT_EQ(*files.ReadFile("Lay\\gamelaunch.wav"), "one");
    EXPECT_EQ(prompts.shown.back(), texts::kDone);
    prompts.shown.clear();
    prompts.answers = {false};
    EXPECT_FALSE(controller.SetSound(2, "s\\two.wav"));
    EXPECT_EQ(*files.ReadFile("Lay\\gamelaunch.wav"), "one");
    EXPECT_TRUE(prompts.shown.empty());
    prompts.answers = {true};
    EXPECT_TRUE(controller.SetSound(2, "s\\two.wav"));
    EXPECT_EQ(*files.ReadFile("Lay\\gamelaunch.wav"), "two");
    // The destination itself: nothing asked, nothing copied, no "Done!".
    prompts.shown.clear();
    const size_t asked = prompts.asked.size();
    EXPECT_FALSE(controller.SetSound(2, "Lay\\GameLaunch.wav"));
    EXPECT_EQ(prompts.asked.size(), asked);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(*files.ReadFile("Lay\\gamelaunch.wav"), "two");
}

TEST_F(EditorControllerTest, PreviewFileIsWrittenAndRemoved) {
    NewWithSnap();
    const auto path = controller.WritePreviewFile();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, "Lay\\tmplayout.cfg");
    EXPECT_TRUE(files.IsFile(*path));
    controller.RemovePreviewFile();
    EXPECT_FALSE(files.IsFile(*path));
}

} // namespace
} // namespace quelix
