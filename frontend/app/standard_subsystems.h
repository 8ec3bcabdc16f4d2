#pragma once
// The composition root: the subsystems a real front end runs with, each built in one step with
// references to the services, state and game session it calls, and wired together here, so that the
// program and the test driver run the same front end.
#include "frontend/app/basic_menu.h"
#include "frontend/app/hooks.h"
#include "frontend/app/launch/basic_launcher.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/app/media_subsystem.h"
#include "frontend/app/menu_frame.h"
#include "platform/audio_output.h"

namespace quelix {

class FrontEnd;
class GameSession;
struct FrontEndState;
struct Services;

struct StandardSubsystems {
    StandardSubsystems(Services& services, FrontEndState& state, GameSession& game);
    StandardSubsystems(const StandardSubsystems&) = delete;
    StandardSubsystems& operator=(const StandardSubsystems&) = delete;

    ListSubsystem lists;
    LayoutSubsystem layout;
    BasicLauncher launcher;
    BasicMenu menu;
    MenuFrame frame;
    // Where sounds go when the services bring no audio output.
    MemoryAudioOutput ownAudio;
    MediaSubsystem media;

    // The hooks to construct the front end with.
    Hooks Wire();
};

} // namespace quelix
