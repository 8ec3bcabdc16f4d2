#pragma once
// The layout in the running front end: read at each activation from the configuration's layout
// folder, with its click zones and the motion of its objects (blinking, trajectories, scrolling),
// which the menu advances once per frame before it draws.
#include "frontend/app/hooks.h"
#include "frontend/display/layout/click_zones.h"
#include "frontend/display/layout/layout_motion.h"
#include "frontend/display/layout/layout_state.h"
#include "frontend/display/legacy/legacy_view.h"

#include <cstdint>
#include <functional>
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
    // A layout of the old kind says it by BACKGROUND_MUSIC; object-format layouts keep the default.
    std::string BackgroundMusicSetting() const override {
        return HasLegacyLayout() ? legacy_.backgroundMusic : std::string("NO");
    }
    void ClearClickZones() override { zones_.Clear(); }
    int Width() const override;
    int Height() const override;
    int ListControl() const override { return HasObjectLayout() ? Globals().control : 1; }

    // One frame of motion at the clock's time; selectedRom is the selected entry's rom name, or
    // nullptr when the list is empty.
    void AdvanceMotion(const std::string* selectedRom);

    // Whether a layout in the object format was read.
    bool HasObjectLayout() const { return state_->IsObjectFormat(); }
    // Whether a layout of the old fixed-element kind was read (and passed its check).
    bool HasLegacyLayout() const { return legacyRead_; }
    // Its values as read (scripts change them by name through SetLegacyValue / SetLegacyInt), and what
    // the drawing takes from them.
    LegacyLayout& Legacy() { return legacy_; }
    const LegacyLayout& Legacy() const { return legacy_; }
    const LegacyView& LegacyValues() const { return legacyView_; }
    // Takes the legacy values again (element flags, layers, list opacities): after each run of the
    // layout script's frame event, so that what the script changed shows in the same frame.
    void ApplyLegacyValues() { quelix::ApplyLegacyValues(legacy_, legacyView_); }
    // The layout script's events while a legacy layout is drawn: frameEvent runs before each frame
    // (what it changes is applied at once, so it shows in that frame), layerEvent at the start of each
    // of the ten layers with the layer's number. Empty: none.
    void SetLegacyScriptEvents(std::function<void()> frameEvent, std::function<void(int)> layerEvent) {
        legacyFrameEvent_ = std::move(frameEvent);
        legacyLayerEvent_ = std::move(layerEvent);
    }
    const std::function<void()>& LegacyFrameEvent() const { return legacyFrameEvent_; }
    const std::function<void(int)>& LegacyLayerEvent() const { return legacyLayerEvent_; }
    // What the check of a legacy layout needs beyond the files: how to show the mouse cursor before its
    // message, and the host's program search path for an emulator given by bare name.
    void SetLegacyCheck(std::function<void()> showCursor, std::string searchPath) {
        showCursor_ = std::move(showCursor);
        searchPath_ = std::move(searchPath);
    }
    // Counts the layouts read, so that whoever keeps pictures of the layout knows when to reload.
    uint32_t Generation() const { return generation_; }
    // The layout folder (up to and including its last "\").
    std::string Folder() const { return state_->Folder(); }

    LayoutState& State() { return *state_; }
    const LayoutGlobals& Globals() const { return state_->Globals(); }
    const LayoutObject& Object(int kind) const { return state_->Objects()[kind]; }
    const ClickZones& Zones() const { return zones_; }

private:
    FileSystem& files_;
    MessageBoxes& messages_;
    DebugOutput& log_;
    Clock& clock_;
    const FrontEndState& frontEndState_;
    std::unique_ptr<LayoutState> state_;
    std::unique_ptr<LayoutMotion> motion_;
    ClickZones zones_;
    uint32_t generation_ = 0;
    bool legacyRead_ = false;
    LegacyLayout legacy_;
    LegacyView legacyView_;
    std::function<void()> showCursor_;
    std::string searchPath_;
    std::function<void()> legacyFrameEvent_;
    std::function<void(int)> legacyLayerEvent_;
};

} // namespace quelix
