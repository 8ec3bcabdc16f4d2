#include "tools/layouteditor/document/list_editor_model.h"

#include "formats/layout/layout_sub_formats.h"

#include <algorithm>
#include <cstdint>

namespace quelix {

ListEditorModel::ListEditorModel(const LayoutRecord& r, bool freeMode) : freeMode_(freeMode) {
    const int count = std::clamp<int32_t>(r.nbitems, 0, kMaxItems);
    const std::vector<int32_t> offsets = ParseDynamicOffset(r.dynamicoffset);
    const std::vector<ListRowPosition> positions = ParseListItemsPositions(r.listitemspositions);
    // Hand-edited values may be anything: items are held to the layout pixel range.
    auto bound = [](int64_t value) {
        return BoundLayoutPixels(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
    };
    for (int i = 0; i < count; ++i) {
        const size_t row = static_cast<size_t>(i);
        if (!freeMode) {
            const int x = r.dynamicoffset.size() < 6 || row >= offsets.size() ? 0 : bound(offsets[row]);
            items_.push_back({x, 25 * i, 100, 20});
        } else if (r.listitemspositions.size() < 6 || row >= positions.size()) {
            items_.push_back({bound(r.left), bound(int64_t{r.top} + 25 * i), bound(r.width), 20});
        } else {
            const ListRowPosition& p = positions[row];
            items_.push_back({bound(p.left), bound(p.top), bound(p.third), bound(p.fourth)});
        }
    }
}

void ListEditorModel::Press(int x, int y) {
    drag_ = 0;
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const ListItem& item = items_[static_cast<size_t>(i)];
        if (x < item.x || x >= item.x + item.width || y < item.y || y >= item.y + item.height)
            continue;
        selected_ = i;
        const bool inner = x >= item.x + 5 && x < item.x + item.width - 5 && y >= item.y + 5 && y < item.y + item.height - 5;
        if (inner) {
            drag_ = 1;
            grabX_ = x - item.x;
            grabY_ = y - item.y;
        } else if (freeMode_) {
            drag_ = 2;
        }
        return;
    }
}

bool ListEditorModel::Move(int x, int y) {
    if (drag_ == 0 || selected_ < 0 || selected_ >= static_cast<int>(items_.size()))
        return false;
    ListItem& item = items_[static_cast<size_t>(selected_)];
    if (drag_ == 1) {
        item.x = BoundLayoutPixels(x - grabX_);
        if (!freeMode_)
            item.x = std::max(item.x, 0);
        else
            item.y = BoundLayoutPixels(y - grabY_);
    } else {
        item.width = std::max(5, BoundLayoutPixels(x - item.x));
        item.height = std::max(5, BoundLayoutPixels(y - item.y));
    }
    return true;
}

void ListEditorModel::Nudge(int dx, int dy) {
    for (ListItem& item : items_) {
        item.x = BoundLayoutPixels(item.x + dx);
        if (freeMode_)
            item.y = BoundLayoutPixels(item.y + dy);
    }
}

void ListEditorModel::Shape(ListShape shape, int amplitude, int yOffset, int resolutionX) {
    ApplyListShape(items_, static_cast<size_t>(std::max(0, selected_)), shape, amplitude, yOffset, freeMode_, resolutionX);
}

std::string ListEditorModel::Info() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(items_.size()))
        return "Click to select an item.";
    const ListItem& item = items_[static_cast<size_t>(selected_)];
    if (!freeMode_)
        return "Item horizontal offset : " + std::to_string(item.x);
    return "Item position : " + std::to_string(item.x) + "," + std::to_string(item.y) + " Size :" +
           std::to_string(item.width) + " x " + std::to_string(item.height);
}

} // namespace quelix
