#pragma once
// The layout in the running front end: read at each activation from the configuration's layout
// folder, with its click zones and the motion of its objects (blinking, trajectories, scrolling),
// which the menu advances once per frame before it draws.
#include "frontend/app/hooks.h"
#include "frontend/display/layout/click_zones.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quelix {

class FrontEnd;

class LayoutSubsystem final : public LayoutHooks {
public:
    // Attach before start-up: the layout is read through the front end's files and messages.
    void Attach(FrontEnd& frontEnd);

    bool ReadLayout(std::string_view path) override;
    std::string BackgroundMusicSetting() const override { return "NO"; }
    void ClearClickZones() override { zones_.Clear(); }
    int Width() const override;
    int Height() const override;

    // One frame of motion at the clock's time; selectedRom is the selected entry's rom name, or
    // nullptr when the list is empty.
    void AdvanceMotion(const std::string* selectedRom);

    // Whether a layout in the object format was read (legacy layouts are not drawn here).
    bool HasObjectLayout() const { return state_ && state_->IsObjectFormat(); }
    // Counts the layouts read, so that whoever keeps pictures of the layout knows when to reload.
    uint32_t Generation() const { return generation_; }
    // The layout folder (up to and including its last "\").
    std::string Folder() const { return state_ ? state_->Folder() : std::string(); }

    // Valid after Attach.
    LayoutState& State() { return *state_; }
    const LayoutGlobals& Globals() const { return state_->Globals(); }
    const LayoutObject& Object(int kind) const { return state_->Objects()[kind]; }
    const ClickZones& Zones() const { return zones_; }

private:
    FrontEnd* frontEnd_ = nullptr;
    std::unique_ptr<LayoutState> state_;
    std::unique_ptr<LayoutMotion> motion_;
    ClickZones zones_;
    uint32_t generation_ = 0;
};

} // namespace quelix
