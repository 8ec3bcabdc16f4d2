#pragma once
// The menu's navigation as it stands: wiring between the list view (moved by the direction keys and
// click zones), the position memory file and the launcher. The frame is MenuFrame's.
#include "frontend/app/hooks.h"
#include "frontend/app/navigation/list_view.h"
#include "frontend/display/layout/click_zones.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class DisplayDevice;
class LayoutSubsystem;
class ListSubsystem;
struct FrontEndState;
struct Services;

class BasicMenu final : public NavigationHooks, private ClickActionHandler {
public:
    // The menu reads the active configuration, keys and browsing flags from state and starts the
    // selected game through launch.
    BasicMenu(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
              LaunchHooks& launch);
    ~BasicMenu() override;

    // Navigation.
    Position ReadPositionMemory(std::string_view configPath) override;
    void SavePositionMemory() override;
    void RestorePosition(const Position& position) override;
    size_t SelectedIndex() const override;
    void KeyToAction(uint32_t virtualKey) override;
    void HandleClick(int x, int y) override;

    // The menu's moves; none wraps round the list.
    void NextEntry();
    void PreviousEntry();
    void NextPage();
    void PreviousPage();
    void Run();

    // The list view as it stands for the current list and layout.
    const ListView& View() const;
    int64_t Top() const { return View().Top(); }
    int Rows() const { return View().Rows(); }

private:
    void RunClickAction(ClickAction action) override;
    // Brings the view's shape and count in line with the layout and the list.
    void SyncView() const;
    int32_t PageJump() const;

    Services& services_;
    FrontEndState& state_;
    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    LaunchHooks& launch_;

    mutable ListView view_;
    mutable uint32_t viewGeneration_ = 0;
    mutable bool viewShaped_ = false;
};

} // namespace quelix
