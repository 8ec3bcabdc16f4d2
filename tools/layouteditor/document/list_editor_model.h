#pragma once
// The list editor: the rows of a list object as rectangles placed with the mouse, in free mode
// (positions and sizes, `listitemspositions`) or offset mode (horizontal offsets, `dynamicoffset`).
#include "formats/layout/layout_record.h"
#include "tools/layouteditor/document/trajectory_recorder.h"

#include <string>
#include <vector>

namespace quelix {

class ListEditorModel {
public:
    // At most this many items; a hand-edited `nbitems` beyond it is held to it.
    static constexpr int kMaxItems = 256;

    ListEditorModel(const LayoutRecord& record, bool freeMode);

    bool FreeMode() const { return freeMode_; }
    std::vector<ListItem>& Items() { return items_; }
    const std::vector<ListItem>& Items() const { return items_; }
    int Selected() const { return selected_; }
    void Select(int index) { selected_ = index; }

    void Press(int x, int y);   // selects the topmost item under the pointer and starts a move or resize
    bool Move(int x, int y);    // true when an item changed
    void Release() { drag_ = 0; }
    void Nudge(int dx, int dy); // "<", ">", "U", "D" (y only in free mode)
    void Shape(ListShape shape, int amplitude, int yOffset, int resolutionX);
    std::string Info() const;   // the information line
    std::string ResultText() const { return ListItemsText(items_, freeMode_); }

private:
    bool freeMode_;
    std::vector<ListItem> items_;
    int selected_ = -1;
    int drag_ = 0; // 0 none, 1 move, 2 resize
    int grabX_ = 0, grabY_ = 0;
};

} // namespace quelix
