#pragma once
// The composition root: the subsystems a real front end runs with, each built in one step with
// references to the services, state and game session it calls, and wired together here, so that the
// program and the test driver run the same front end.
#include "frontend/app/hooks.h"
#include "frontend/app/idle/idle_subsystem.h"
#include "frontend/app/launch/launcher.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/media_subsystem.h"
#include "frontend/app/menu_frame.h"
#include "frontend/app/navigation/navigation.h"
#include "frontend/app/script_subsystem.h"
#include "frontend/lighting/lighting_subsystem.h"
#include "platform/audio_output.h"
#include "platform/ledwiz/driver.h"
#include "platform/power/power_control.h"

#include <memory>

namespace quelix {

class FrontEnd;
class GameSession;
struct FrontEndState;
struct Services;

// The list object of the layout as navigation reads it, and its click zones.
class LayoutListShape final : public NavigationLayout {
public:
    explicit LayoutListShape(LayoutSubsystem& layout) : layout_(layout) {}
    ListShape Shape() const override;
    void Click(int x, int y, ClickActionHandler& handler) override;

private:
    LayoutSubsystem& layout_;
};

struct StandardSubsystems {
    // lightingTransport: how the lamps are reached (the system's HID layer when null).
    StandardSubsystems(Services& services, FrontEndState& state, GameSession& game,
                       ledwiz::Transport* lightingTransport = nullptr);
    StandardSubsystems(const StandardSubsystems&) = delete;
    StandardSubsystems& operator=(const StandardSubsystems&) = delete;

    ListSubsystem lists;
    LayoutSubsystem layout;
    Launcher launcher;
    LayoutListShape listShape;
    Navigation navigation;
    MenuFrame frame;
    // Where sounds go when the services bring no audio output.
    MemoryAudioOutput ownAudio;
    MediaSubsystem media;
    std::unique_ptr<ledwiz::Transport> ownLightingTransport;
    ledwiz::Driver lightingDriver;
    LightingSubsystem lighting;
    ScriptSubsystem scripts;
    // Where power-off requests go when the services bring no power control: refused.
    RefusingPowerControl ownPower;
    IdleSubsystem idle;

    // The hooks to construct the front end with.
    Hooks Wire();
};

} // namespace quelix
