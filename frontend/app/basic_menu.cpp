#include "frontend/app/basic_menu.h"

#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/navigation/position_memory.h"

#include <algorithm>
#include <climits>

namespace quelix {

BasicMenu::BasicMenu(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
                     LaunchHooks& launch)
    : services_(services), state_(state), lists_(lists), layout_(layout), launch_(launch) {}

BasicMenu::~BasicMenu() = default;

// -- The list view --

void BasicMenu::SyncView() const {
    const bool objectLayout = layout_.HasObjectLayout();
    const uint32_t generation = objectLayout ? layout_.Generation() : 0;
    if (!viewShaped_ || generation != viewGeneration_) {
        int32_t rows = 1;
        bool fixed = false;
        int32_t fixedRow = 0;
        if (objectLayout) {
            const LayoutObject& list = layout_.Object(kKindListTxt);
            if (list.visible < 0 && list.nbitems > 0) {
                rows = list.nbitems;
                // The selection bar stays on its row and the entries move under it.
                fixed = list.fixselection < 0;
                fixedRow = list.selectionpos;
            }
        }
        view_.SetShape(rows, fixed, fixedRow);
        viewGeneration_ = generation;
        viewShaped_ = true;
    }
    if (view_.Count() != lists_.GameCount())
        view_.SetCount(lists_.GameCount());
}

const ListView& BasicMenu::View() const {
    SyncView();
    return view_;
}

size_t BasicMenu::SelectedIndex() const {
    return View().Selected();
}

int32_t BasicMenu::PageJump() const {
    const int32_t configured = state_.Config().PAGEJUMP;
    return configured > 0 ? configured : View().Rows();
}

void BasicMenu::NextEntry() {
    SyncView();
    view_.Next();
}

void BasicMenu::PreviousEntry() {
    SyncView();
    view_.Previous();
}

void BasicMenu::NextPage() {
    SyncView();
    view_.NextPage(PageJump());
}

void BasicMenu::PreviousPage() {
    SyncView();
    view_.PreviousPage(PageJump());
}

// -- Position memory --

NavigationHooks::Position BasicMenu::ReadPositionMemory(std::string_view configPath) {
    const StoredPosition stored = quelix::ReadPositionMemory(services_.files, services_.log, configPath);
    Position position;
    position.top = stored.top;
    position.offset = static_cast<int>(std::min<uint32_t>(stored.cursor, INT32_MAX));
    position.orientation = stored.orientation;
    return position;
}

void BasicMenu::SavePositionMemory() {
    const FrontEndConfig& config = state_.Config();
    if (!config.NOWRITE.No() || config.path.empty())
        return;
    const ListView& view = View();
    StoredPosition position;
    position.top = static_cast<int32_t>(std::clamp<int64_t>(view.Top(), INT32_MIN, INT32_MAX));
    position.cursor = static_cast<uint32_t>(view.Cursor());
    position.orientation = static_cast<int16_t>(config.LAYOUTORIENTATION);
    WritePositionMemory(services_.files, services_.log, config.path, position);
}

void BasicMenu::RestorePosition(const Position& position) {
    SyncView();
    view_.Restore(position.top, position.offset);
}

// -- Actions --

void BasicMenu::Run() {
    // "NO ROMS FOUND!" and the extension line say why the list is empty; they are not games.
    if (lists_.GameCount() == 0 || lists_.PlaceholdersOnly())
        return;
    SavePositionMemory();
    launch_.LaunchGame(lists_.RomName(SelectedIndex()), false);
}

void BasicMenu::KeyToAction(uint32_t virtualKey) {
    const ActionKeyTable& keys = state_.settings.actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    const bool vertical = !layout_.HasObjectLayout() || layout_.Globals().control == 1;
    // Held Down or Up on a vertical list speeds up the longer it is held, unless each press counts.
    auto turbo = [&](void (BasicMenu::*move)()) {
        (this->*move)();
        if (state_.flags.singleStep)
            return;
        for (int threshold = 20; threshold <= 100; threshold += 20) {
            if (state_.autoRepeat > threshold)
                (this->*move)();
        }
    };
    if (key == keys[kActionDown]) {
        if (vertical)
            turbo(&BasicMenu::NextEntry);
        else
            NextPage();
    } else if (key == keys[kActionUp]) {
        if (vertical)
            turbo(&BasicMenu::PreviousEntry);
        else
            PreviousPage();
    } else if (key == keys[kActionRight]) {
        vertical ? NextPage() : NextEntry();
    } else if (key == keys[kActionLeft]) {
        vertical ? PreviousPage() : PreviousEntry();
    } else if (key == keys[kActionPlayer1Start] || key == keys[kActionEnter]) {
        Run();
    }
}

void BasicMenu::HandleClick(int x, int y) {
    layout_.Zones().Click(x, y, *this);
}

void BasicMenu::RunClickAction(ClickAction action) {
    switch (action) {
    case ClickAction::NextGame:
        NextEntry();
        break;
    case ClickAction::PrevGame:
        PreviousEntry();
        break;
    case ClickAction::PageUp:
        PreviousPage();
        break;
    case ClickAction::PageDown:
        NextPage();
        break;
    case ClickAction::RunGame:
        Run();
        break;
    case ClickAction::GoBack:
    case ClickAction::Exit:
    case ClickAction::None:
        break; // going back and leaving belong to the idle and exit side, not here yet
    }
}

} // namespace quelix
