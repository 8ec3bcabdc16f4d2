#pragma once
// The menu as it stands: wiring between the list view (moved by the direction keys and click zones),
// the position memory file, the frame composer and the launcher. Display events, videos, the picture
// list, smart text and the selectors are not drawn yet.
#include "frontend/app/hooks.h"
#include "frontend/app/navigation/list_view.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/layout/click_zones.h"
#include "frontend/display/sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class DisplayDevice;
class LayoutSubsystem;
class ListSubsystem;
struct FrontEndState;
struct Services;

class BasicMenu final : public FrameHooks, public NavigationHooks, private ClickActionHandler {
public:
    // The menu reads the active configuration, keys and browsing flags from state, draws on the
    // services' display and starts the selected game through launch.
    BasicMenu(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
              LaunchHooks& launch);
    ~BasicMenu() override;

    // Navigation.
    Position ReadPositionMemory(std::string_view configPath) override;
    void SavePositionMemory() override;
    void RestorePosition(const Position& position) override;
    size_t SelectedIndex() const override;
    void KeyToAction(uint32_t virtualKey) override;
    // The moves and run as the controls hand them on; the rest waits for the navigation.
    void DoAction(Action action) override;
    void HandleClick(int x, int y) override;

    // Frame composition.
    void ComposeMenuFrame() override;
    uint32_t MsUntilNextChange(uint32_t now) override;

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
    // What a composed frame showed of the menu's own state; a frame is due when it differs.
    struct Shown {
        bool composed = false;
        uint32_t layoutGeneration = 0;
        size_t count = 0;
        int64_t top = 0;
        int32_t cursor = 0;
        bool operator==(const Shown&) const = default;
    };

    void RunClickAction(ClickAction action) override;
    // Brings the view's shape and count in line with the layout and the list.
    void SyncView() const;
    int32_t PageJump() const;
    DisplayDevice* Device();
    FrameComposer* Composer();
    Shown Current() const;

    Services& services_;
    FrontEndState& state_;
    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    LaunchHooks& launch_;

    mutable ListView view_;
    mutable uint32_t viewGeneration_ = 0;
    mutable bool viewShaped_ = false;
    Shown shown_;

    SpriteContext context_;
    FrameComposer composer_; // after context_, which it keeps a reference to
};

} // namespace quelix
