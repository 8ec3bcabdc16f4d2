// The list editor's items: opening in both modes, the mouse, the nudges and the result text.
#include "tools/layouteditor/document/list_editor_model.h"

#include <gtest/gtest.h>

namespace quelix {
namespace {

LayoutRecord ListRecord() {
    LayoutRecord r;
    r.left = 30;
    r.top = 40;
    r.width = 200;
    r.nbitems = 3;
    return r;
}

TEST(ListEditorModel, OpensFromTheRecord) {
    LayoutRecord r = ListRecord();
    ListEditorModel offsets(r, false);
    EXPECT_EQ(offsets.Items(), (std::vector<ListItem>{{0, 0, 100, 20}, {0, 25, 100, 20}, {0, 50, 100, 20}}));
    r.dynamicoffset = "5,10,15,";
    EXPECT_EQ(ListEditorModel(r, false).Items()[2].x, 15);
    ListEditorModel column(r, true);
    EXPECT_EQ(column.Items()[1], (ListItem{30, 65, 200, 20}));
    r.listitemspositions = "1,2,3,4;5,6,7,8;";
    ListEditorModel free(r, true);
    EXPECT_EQ(free.Items()[1], (ListItem{5, 6, 7, 8}));
    EXPECT_EQ(free.Items()[2], (ListItem{30, 90, 200, 20})); // no position for it
    r.nbitems = 100000;
    EXPECT_EQ(ListEditorModel(r, true).Items().size(), 256u);
    r.nbitems = -4;
    EXPECT_TRUE(ListEditorModel(r, true).Items().empty());
}

TEST(ListEditorModel, MouseMovesAndResizes) {
    ListEditorModel model(ListRecord(), true);
    EXPECT_EQ(model.Info(), "Click to select an item.");
    model.Press(100, 70); // item 1 at (30, 65) 200 by 20: inside its inner rectangle
    EXPECT_EQ(model.Selected(), 1);
    model.Move(110, 80);
    model.Release();
    EXPECT_EQ(model.Items()[1], (ListItem{40, 75, 200, 20}));
    EXPECT_EQ(model.Info(), "Item position : 40,75 Size :200 x 20");
    model.Press(238, 80); // the right border: resize
    model.Move(0, 0);
    EXPECT_EQ(model.Items()[1].width, 5);
    EXPECT_EQ(model.Items()[1].height, 5);
    model.Nudge(-1, 2);
    EXPECT_EQ(model.Items()[0], (ListItem{29, 42, 200, 20}));
    EXPECT_EQ(model.ResultText(), "29,42,200,20;39,77,5,5;29,92,200,20;");

    ListEditorModel offsets(ListRecord(), false);
    offsets.Press(50, 30); // item 1 at (0, 25) 100 by 20
    offsets.Move(10, 300);
    EXPECT_EQ(offsets.Items()[1], (ListItem{0, 25, 100, 20})); // never below 0, y fixed
    offsets.Move(90, 0);
    EXPECT_EQ(offsets.Items()[1].x, 40);
    EXPECT_EQ(offsets.Info(), "Item horizontal offset : 40");
    EXPECT_EQ(offsets.ResultText(), "0,40,0,");
}

} // namespace
} // namespace quelix
