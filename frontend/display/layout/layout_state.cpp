#include "frontend/display/layout/layout_state.h"

#include "formats/layout/layout_texts.h"

namespace quelix {

bool LayoutState::Read(std::string_view path, std::string_view layoutFolder) {
    auto bytes = files_.ReadFile(path, ReadLimit::kLayout);
    if (!bytes) {
        messages_.Show(std::string(path) + std::string(layout_texts::kDoesNotExist), layout_texts::kMessageTitle);
        return false;
    }
    read_ = true;
    folder_ = std::string(layoutFolder);
    drawList_.clear();
    LayoutDocument document;
    document.globals = globals_;
    ReadLayoutBytes(*bytes, text_, document, {&files_, folder_, &log_});
    if (text_.kind == LayoutFileKind::NotALayout) {
        // Nothing would be drawn from it: say so, as for a missing file, rather than show a black menu.
        log_.Write(std::string(path) + std::string(NotALayoutReason(*bytes)) + std::string(layout_texts::kLineEnd));
        messages_.Show(std::string(path) + std::string(layout_texts::kNotALayout), layout_texts::kMessageTitle);
        read_ = false;
        return false;
    }
    if (text_.kind != LayoutFileKind::ObjectFormat)
        return true;
    globals_ = document.globals;
    for (int i = 0; i < kLayoutObjectCount; ++i)
        objects_[i] = LayoutObject(std::move(document.objects[i]));
    drawList_.reserve(document.drawList.size());
    for (int kind : document.drawList)
        drawList_.push_back(objects_[kind]);
    return true;
}

LayoutDocument LayoutState::Document() const {
    LayoutDocument document;
    document.globals = globals_;
    for (int i = 0; i < kLayoutObjectCount; ++i)
        document.objects[i] = objects_[i];
    for (const LayoutObject& object : drawList_)
        document.drawList.push_back(object.kindIndex);
    return document;
}

bool LayoutState::SetProperty(int kind, std::string_view property, std::string_view value) {
    if (kind < 0 || kind >= kLayoutObjectCount)
        return false;
    return SetLayoutProperty(objects_[kind], kind, property, value, {&files_, folder_, &log_});
}

void LayoutState::ResetObject(int kind) {
    if (kind >= 0 && kind < kLayoutObjectCount)
        objects_[kind] = LayoutObject();
}

void LayoutState::RebuildDrawList() {
    std::array<LayoutRecord, kLayoutObjectCount> records;
    for (int i = 0; i < kLayoutObjectCount; ++i)
        records[i] = objects_[i];
    const std::vector<int> order = BuildDrawList(records);
    for (int i = 0; i < kLayoutObjectCount; ++i)
        objects_[i].alpha = records[i].alpha;
    drawList_.clear();
    for (int kind : order)
        drawList_.push_back(objects_[kind]);
}

} // namespace quelix
