#include "frontend/app/legacy_menu_frame.h"

#include "formats/config/front_end_config.h"
#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/menu_frame.h"
#include "frontend/display/display_device.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

namespace quelix {

LegacyMenuFrame::LegacyMenuFrame(Services& services, FrontEndState& state, ListSubsystem& lists,
                                 LayoutSubsystem& layout, MenuFrame& frame, const SpriteContext& context,
                                 PictureCache& pictures)
    : services_(services), state_(state), lists_(lists), layout_(layout), menu_(frame), frame_(context, &pictures) {}

void LegacyMenuFrame::Compose(const MenuListView& view) {
    DisplayDevice& device = services_.display;
    if (layout_.LegacyFrameEvent()) {
        layout_.LegacyFrameEvent()();
        layout_.ApplyLegacyValues();
    }
    const GameLists& lists = lists_.Lists();
    const LegacyView& legacy = layout_.LegacyValues();
    const FrontEndConfig& config = state_.Config();
    const size_t count = std::min(view.count, lists.Count());

    std::unordered_set<std::string_view> queued;
    for (const std::string& entry : lists.playQueue)
        queued.insert(entry);
    // Both list views show the entries from navigation's first one, each with its own rows.
    auto forEachShown = [&](int32_t rows, auto&& visit) {
        rows = std::clamp(rows, 0, kLegacyMaxRows);
        for (int32_t row = static_cast<int32_t>(std::clamp<int64_t>(-view.top, 0, rows)); row < rows; ++row) {
            const int64_t index = view.top + row;
            if (index < 0 || static_cast<uint64_t>(index) >= count)
                break;
            visit(row, static_cast<size_t>(index));
        }
    };
    rows_.clear();
    if (legacy.On(LegacyElement::ListTxt)) {
        forEachShown(legacy.textListRows, [&](int32_t row, size_t at) {
            const std::string& text = at < lists.displayTexts.size() ? lists.displayTexts[at] : lists.gameList[at];
            rows_.push_back({row, text, at == view.selected, !queued.empty() && queued.count(lists.gameList[at]) != 0});
        });
    }
    pictureRows_.clear();
    if (legacy.On(LegacyElement::List)) {
        // The row pictures come from the drawing's window, which looks their files up as it loads.
        forEachShown(legacy.pictureListRows,
                     [&](int32_t row, size_t at) { pictureRows_.push_back({row, at, {}, at == view.selected, {}}); });
    }

    if (zonesFor_ != view.selected || zonesGeneration_ != layout_.Generation() || count == 0) {
        zonesFor_ = view.selected;
        zonesGeneration_ = layout_.Generation();
        static constexpr LegacyElement kZones[kFrameZoneCount] = {LegacyElement::Snap, LegacyElement::Marquee,
                                                                  LegacyElement::Custom1, LegacyElement::Custom2};
        for (int zone = 0; zone < kFrameZoneCount; ++zone)
            zonePaths_[zone] = count > 0 && legacy.On(kZones[zone])
                                   ? menu_.ZonePicturePath(static_cast<FrameZone>(zone), view.selected)
                                   : std::string();
        title_ = count > 0 && view.selected < count
                     ? std::string(lists_.Metadata().DisplayTitleOf(lists.gameList[view.selected]))
                     : std::string();
    }

    LegacyFrameInput input;
    input.layout = &layout_.Legacy();
    input.view = &legacy;
    const std::string folder = layout_.Folder();
    input.folder = folder;
    input.generation = layout_.Generation();
    input.rows = rows_;
    input.pictureRows = pictureRows_;
    input.entryCount = count;
    input.pictureOf = [this](size_t entry) { return menu_.ZonePicturePath(FrameZone::Marquee, entry); };
    for (int zone = 0; zone < kFrameZoneCount; ++zone)
        input.zonePaths[zone] = zonePaths_[zone];
    input.hasSelection = count > 0 && view.selected < count;
    input.selectedTitle = title_;
    input.textAlign = LegacyTextAlign(config.TEXTALIGN);
    input.fontHeightDivisor = config.FONTHEIGHTDIVISOR;
    input.fontRatio = config.FONTRATIO;
    input.rowSpace = config.MARQUEELISTSPACE;
    input.layerEvent = layout_.LegacyLayerEvent();
    input.backgroundVideo = menu_.TakeVideoFrame(kKindLayout, &input.backgroundVideoGeneration);
    frame_.Compose(input, device.BackBuffer());
}

uint32_t LegacyMenuFrame::MsUntilNextChange() const {
    const LegacyLayout& layout = layout_.Legacy();
    for (LegacyElement element : {LegacyElement::Custom3, LegacyElement::Custom4, LegacyElement::Custom0}) {
        const LegacyElementValues& values = layout[element];
        if (values.On() && values.scroll >= 0 && values.scroll <= 7 && values.speed > 0)
            return 0;
    }
    return UINT32_MAX;
}

} // namespace quelix
