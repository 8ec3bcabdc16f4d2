#pragma once
// The menu's frame as it stands: the layout and the list view of the navigation composed into one
// frame. Display events, videos, the picture list, smart text and the selectors are not drawn yet.
#include "frontend/app/hooks.h"
#include "frontend/app/navigation/list_view.h"
#include "frontend/display/composition/frame_composer.h"
#include "frontend/display/sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class DisplayDevice;
class LayoutSubsystem;
class ListSubsystem;
class Navigation;
struct FrontEndState;
struct Services;

class BasicMenu final : public FrameHooks {
public:
    // The menu reads the active configuration from state, the rows from the navigation's list view,
    // and draws on the services' display.
    BasicMenu(Services& services, FrontEndState& state, ListSubsystem& lists, LayoutSubsystem& layout,
              Navigation& navigation);
    ~BasicMenu() override;

    // Frame composition.
    void ComposeMenuFrame() override;
    uint32_t MsUntilNextChange(uint32_t now) override;

    // The list view as it stands for the current list and layout.
    const ListView& View() const;
    size_t SelectedIndex() const { return View().Selected(); }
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

    DisplayDevice* Device();
    FrameComposer* Composer();
    Shown Current() const;

    Services& services_;
    FrontEndState& state_;
    ListSubsystem& lists_;
    LayoutSubsystem& layout_;
    Navigation& navigation_;
    Shown shown_;

    SpriteContext context_;
    FrameComposer composer_; // after context_, which it keeps a reference to
};

} // namespace quelix
