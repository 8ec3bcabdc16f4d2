#include "frontend/app/basic_menu.h"

#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/navigation/navigation.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/display_device.h"
#include "frontend/display/sprite.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace quelix {

BasicMenu::BasicMenu(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
                     Navigation& navigation)
    : services_(services), state_(state), lists_(lists), layout_(layout), navigation_(navigation),
      context_{services.files, services.pictures, services.text, services.log}, composer_(context_) {}

BasicMenu::~BasicMenu() = default;

const ListView& BasicMenu::View() const {
    return navigation_.View();
}

// -- Frame composition --

DisplayDevice* BasicMenu::Device() {
    return &services_.display;
}

FrameComposer* BasicMenu::Composer() {
    return &composer_;
}

BasicMenu::Shown BasicMenu::Current() const {
    const ListView& view = View();
    return {true, layout_.Generation(), view.Count(), view.Top(), view.Cursor()};
}

void BasicMenu::ComposeMenuFrame() {
    DisplayDevice* device = Device();
    if (!device || !device->Initialised())
        return;
    FrameComposer* composer = Composer();
    if (!composer)
        return;

    const ListView& view = View();
    const size_t count = view.Count();
    const std::string rom = count > 0 ? lists_.RomName(view.Selected()) : std::string();
    layout_.AdvanceMotion(count > 0 ? &rom : nullptr);

    // Only the rows that show an entry: never more than the list holds, whatever the layout asks.
    std::vector<FrameRow> rows;
    const GameLists& lists = lists_.Lists();
    for (int32_t row = static_cast<int32_t>(std::clamp<int64_t>(-view.Top(), 0, view.Rows())); row < view.Rows();
         ++row) {
        const std::optional<size_t> index = view.EntryAt(row);
        if (!index)
            break;
        const std::string& text = *index < lists.displayTexts.size() ? lists.displayTexts[*index]
                                                                     : lists.gameList[*index];
        rows.push_back({row, text, *index == view.Selected()});
    }

    std::string snapshot;
    if (count > 0) {
        const FrontEndConfig& config = state_.Config();
        snapshot = config.SNAPDIR + rom + "." + config.SNAPEXTENSION;
    }

    FrameInput input;
    input.layout = &layout_.State();
    input.layoutGeneration = layout_.Generation();
    input.rows = rows;
    input.snapshotPath = snapshot;
    composer->Compose(input, device->BackBuffer());
    shown_ = Current();
}

uint32_t BasicMenu::MsUntilNextChange(uint32_t now) {
    DisplayDevice* device = Device();
    if (!device || !device->Initialised())
        return UINT32_MAX;
    if (Current() != shown_)
        return 0;
    FrameComposer* composer = Composer();
    if (!composer)
        return UINT32_MAX;
    return composer->MsUntilNextChange(&layout_.State(), layout_.Generation(), now);
}

} // namespace quelix
