#pragma once
// The game the front end started, from the run press until the menu is back: its process, the demo
// timer and the flags the loop reads (running, loading screen drawn, waiting for its end). Launching
// opens a session; the loop, the window procedure and the demo timer end it through these methods
// only, so that one game at a time is a property of this class, not of every caller.
#include "platform/process.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quelix {

class Clock;

class GameSession {
public:
    GameSession(ProcessRunner& processes, Clock& clock) : processes_(processes), clock_(clock) {}
    // A game still running when the front end ends is ended with it (its whole process group).
    ~GameSession() { EndForExit(); }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the game's process: from then on the game runs and its loading screen is still to be
    // drawn. Nothing when it could not be started or a game is already in progress.
    std::optional<ProcessHandle> Start(const ProcessOptions& options);
    // The front end lost the foreground: whatever took it counts as the running game; `awaitEnd` when
    // a process of ours is there, whose end gives the menu back.
    void MarkRunning();
    // From the run press until the return: menu keys and clicks start nothing.
    bool InProgress() const { return running_ || process_.has_value(); }
    bool Running() const { return running_; }
    std::optional<ProcessHandle> Process() const { return process_; }
    bool AwaitingEnd() const { return awaitingEnd_; }

    bool LoadingDrawn() const { return loadingDrawn_; }
    void SetLoadingDrawn() { loadingDrawn_ = true; }

    // True when there is no process or it has ended (looked at without waiting).
    bool ProcessEnded();
    // Ends the process and its group (a polite signal, a grace, then a kill), reaps it, and clears the
    // running and loading flags. Nothing happens without a process but the flags clearing.
    void Terminate(uint32_t graceMs = 500);
    // The return: reaps an ended process, forgets it and clears every flag; the demo timer goes too.
    void Finish();
    // The front end ends: a running game is ended and reaped; true when there was one. Processes given
    // up on (Abandon) are ended with it.
    bool EndForExit(uint32_t graceMs = 500);
    // The game took too long to take the screen: the menu comes back, but its process is still tracked
    // (and reaped by ReapAbandoned once it ends, or ended with the front end).
    void Abandon();
    // Reaps the given-up processes that ended; how many are still running.
    size_t ReapAbandoned();
    // The tick count just before the process was created; the loading screen measures from it.
    uint32_t LaunchTime() const { return launchTime_; }

    // The demo timer (one, on the main window): set when a demo is launched.
    void SetDemoTimer(uint32_t periodMs);
    void KillDemoTimer() { demoTimer_.reset(); }
    bool DemoTimerSet() const { return demoTimer_.has_value(); }
    bool DemoTimerDue();
    // Milliseconds until the demo timer fires (UINT32_MAX without one).
    uint32_t MsUntilDemoTimer();

private:
    ProcessRunner& processes_;
    Clock& clock_;
    std::optional<ProcessHandle> process_;
    std::vector<ProcessHandle> abandoned_;
    uint32_t launchTime_ = 0;
    bool running_ = false;
    bool loadingDrawn_ = false;
    bool awaitingEnd_ = false;
    struct DemoTimer {
        uint32_t period;
        uint32_t start;
    };
    std::optional<DemoTimer> demoTimer_;
};

} // namespace quelix
