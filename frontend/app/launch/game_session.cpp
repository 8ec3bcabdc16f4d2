/*
 * Tracks one launched process together with the flags and demo timer the loop reads. Start refuses
 * while InProgress is true. Terminate, Finish, Abandon and EndForExit each drop the current
 * process and clear flags, and each leaves a different set of flags. Abandon moves the handle to a
 * list that ReapAbandoned polls and EndForExit ends. Every wait uses a zero timeout, so no call
 * here blocks on a running game.
 */
#include "frontend/app/launch/game_session.h"

#include "platform/clock.h"

#include <climits>

namespace quelix {

std::optional<ProcessHandle> GameSession::Start(const ProcessOptions& options) {
    if (InProgress())
        return std::nullopt;
    // Taken before the process is created, so the loading screen's delay includes creation; a
    // failed start still overwrites it.
    launchTime_ = clock_.Ticks();
    auto process = processes_.Start(options);
    if (!process)
        return std::nullopt;
    process_ = process;
    running_ = true;
    // A fresh game has not had its loading screen drawn yet.
    loadingDrawn_ = false;
    awaitingEnd_ = false;
    return process;
}

void GameSession::MarkRunning() {
    running_ = true;
    awaitingEnd_ = process_.has_value();
}

bool GameSession::ProcessEnded() {
    // No process counts as ended; a zero wait only polls.
    return !process_ || processes_.Wait(*process_, 0).ended;
}

void GameSession::Terminate(uint32_t graceMs) {
    if (process_) {
        processes_.Terminate(*process_, graceMs);
        // Released right after ending; the handle is forgotten below and must not be used again.
        processes_.Release(*process_);
    }
    process_.reset();
    // awaitingEnd_ and the demo timer are left alone here; EndForExit clears them itself.
    running_ = false;
    loadingDrawn_ = false;
}

void GameSession::Finish() {
    if (process_) {
        // The zero wait collects an ended process's status before its handle is released.
        processes_.Wait(*process_, 0);
        processes_.Release(*process_);
        process_.reset();
    }
    demoTimer_.reset();
    running_ = false;
    loadingDrawn_ = false;
    awaitingEnd_ = false;
}

void GameSession::Abandon() {
    if (process_)
        abandoned_.push_back(*process_);
    process_.reset();
    running_ = false;
    loadingDrawn_ = false;
    awaitingEnd_ = false;
    demoTimer_.reset();
}

size_t GameSession::ReapAbandoned() {
    // Only ended processes are released and removed; running ones stay in the list for a later
    // call or EndForExit.
    std::erase_if(abandoned_, [this](ProcessHandle process) {
        if (!processes_.Wait(process, 0).ended)
            return false;
        processes_.Release(process);
        return true;
    });
    return abandoned_.size();
}

bool GameSession::EndForExit(uint32_t graceMs) {
    for (ProcessHandle process : abandoned_) {
        processes_.Terminate(process, graceMs);
        processes_.Release(process);
    }
    abandoned_.clear();
    if (!process_)
        return false;
    // Read before Terminate, which forgets the process.
    const bool wasRunning = !ProcessEnded();
    Terminate(graceMs);
    awaitingEnd_ = false;
    demoTimer_.reset();
    return wasRunning;
}

void GameSession::SetDemoTimer(uint32_t periodMs) {
    demoTimer_ = DemoTimer{periodMs, clock_.Ticks()};
}

bool GameSession::DemoTimerDue() {
    return demoTimer_ && TicksSince(clock_.Ticks(), demoTimer_->start) >= demoTimer_->period;
}

uint32_t GameSession::MsUntilDemoTimer() {
    if (!demoTimer_)
        return UINT32_MAX;
    const uint32_t elapsed = TicksSince(clock_.Ticks(), demoTimer_->start);
    // With period 5000 and 1200 elapsed this gives 3800; past the period it gives 0 instead of
    // underflowing.
    return elapsed >= demoTimer_->period ? 0 : demoTimer_->period - elapsed;
}

} // namespace quelix
