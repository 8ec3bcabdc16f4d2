#pragma once
// The state the front end's subsystems share, owned apart from FrontEnd and made first, so that each
// subsystem is built with a reference to it (and to the services it calls) in one step: the active
// configuration and action keys, the command line, the state flags and the timing stamps.
//
// The running game's process, demo timer and flags are not here: launching owns them (GameSession).
#include "frontend/app/command_line.h"
#include "frontend/settings/settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelix {

struct StateFlags {
    bool active = false;
    bool attract = false;
    bool saverInitialised = false;
    bool plugNPlay = false;
    bool startedInPlugNPlay = false;
    bool preview = false;
    bool windowed = false;
    bool displayUsable = false;
    bool singleStep = false;
    bool userListMode = false;
    bool soundsOn = false;
    bool exiting = false;
    bool selectorOpen = false;
    bool selectorKeyMode = false;
    bool overlayOpen = false;
    bool overlayKeyMode = false;
    bool filterOpen = false;
    bool cloneList = false;
    bool playPending = false;
};

struct TimingStamps {
    uint32_t lastInput = 0;
    uint32_t lastFrame = 0;
    uint32_t lastHeldInput = 0;
    uint32_t slideShowChange = 0;
    uint32_t loopStart = 0;
    bool loopStarted = false;
};

struct FrontEndState {
    explicit FrontEndState(CommandLine line = {}) : commandLine(std::move(line)) {
        flags.preview = commandLine.preview;
    }

    FrontEndConfig& Config() { return settings.config; }
    const FrontEndConfig& Config() const { return settings.config; }

    // Whatever changes what the menu shows (input, a state change, an activation, a list move, the
    // focus) marks the frame dirty; the loop composes and presents only dirty frames, or when the
    // layout says something moves on its own.
    void MarkFrameDirty() { frameDirty = true; }

    CommandLine commandLine;
    Settings settings;
    StateFlags flags;
    TimingStamps stamps;
    // The configuration paths activated so far; the last one is active.
    std::vector<std::string> history;
    std::vector<std::string> checkPoints;
    std::string activePath;
    // A configuration to activate (then its content loaded) at the start of the next loop pass: going
    // back a configuration and the configuration selector ask for it; the loop does it.
    std::optional<std::string> activationRequest;
    // Key presses in a row without a key up (held keys repeat).
    int autoRepeat = 0;
    bool frameDirty = true;
    // The exit sequence posted the close request: the loop closes the window once the message that
    // asked for it has been handled.
    bool closeRequested = false;
};

} // namespace quelix
