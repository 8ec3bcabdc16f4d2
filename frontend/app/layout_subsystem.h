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

class Clock;
class DebugOutput;
class FileSystem;
class MessageBoxes;
struct FrontEndState;

class LayoutSubsystem final : public LayoutHooks {
public:
    // The layout is read through the front end's files and messages, for the active configuration.
    LayoutSubsystem(FileSystem& files, MessageBoxes& messages, DebugOutput& log, Clock& clock,
                    const FrontEndState& state);

    bool ReadLayout(std::string_view path) override;
    std::string BackgroundMusicSetting() const override { return "NO"; }
    void ClearClickZones() override { zones_.Clear(); }
    int Width() const override;
    int Height() const override;
    int ListControl() const override { return HasObjectLayout() ? Globals().control : 1; }

    // One frame of motion at the clock's time; selectedRom is the selected entry's rom name, or
    // nullptr when the list is empty.
    void AdvanceMotion(const std::string* selectedRom);

    // Whether a layout in the object format was read (legacy layouts are not drawn here).
    bool HasObjectLayout() const { return state_->IsObjectFormat(); }
    // Counts the layouts read, so that whoever keeps pictures of the layout knows when to reload.
    uint32_t Generation() const { return generation_; }
    // The layout folder (up to and including its last "\").
    std::string Folder() const { return state_->Folder(); }

    LayoutState& State() { return *state_; }
    const LayoutGlobals& Globals() const { return state_->Globals(); }
    const LayoutObject& Object(int kind) const { return state_->Objects()[kind]; }
    const ClickZones& Zones() const { return zones_; }

private:
    DebugOutput& log_;
    Clock& clock_;
    const FrontEndState& frontEndState_;
    std::unique_ptr<LayoutState> state_;
    std::unique_ptr<LayoutMotion> motion_;
    ClickZones zones_;
    uint32_t generation_ = 0;
};

} // namespace quelix
