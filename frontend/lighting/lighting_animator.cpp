/*
 * Runs one lighting animation at a time on a worker thread: a sequence player that walks the
 * shared playback list and sends bank, level and fade commands to the driver, or random lighting
 * that gives every board random levels and banks. Start sets running_ and launches the worker,
 * which ends by applying pending values, clearing running_ and signalling workerDone_ through
 * done_. Stop sets exiting_, waits for that signal, then sets aborted_ and wakes Pause so the
 * worker returns at its next check. attract_ is asked after each pass whether to play it again.
 */
#include "frontend/lighting/lighting_animator.h"

#include "formats/lighting/sequence_file.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace quelix {

namespace {

// Each fade step moves every output one level towards its target, so the steps cover a gap of at
// most 53 before the final write jumps to the target: from 10 towards 80 they reach 63, then 80 is
// sent.
constexpr int kFadeSteps = 53;
// A pass that paused nowhere (an empty list, a list without WAIT) would spin while attract mode
// repeats it; it rests this long before the next one.
constexpr uint32_t kIdlePassPauseMs = 100;

} // namespace

// Board 1 gives kFirstBoardId and board 2 the id after it; 0, negative numbers and numbers past
// kBoardCount give -1.
int DeviceIdOfBoard(int board) {
    if (board < 1 || board > ledwiz::kBoardCount)
        return -1;
    return ledwiz::kFirstBoardId - 1 + board;
}

LightingAnimator::LightingAnimator(ledwiz::Driver& driver, std::function<bool()> attract)
    : driver_(driver), attract_(std::move(attract)) {}

// With no grace the pass under way is aborted at once; the join is taken under threadMutex_, the
// lock Start holds while it replaces worker_.
LightingAnimator::~LightingAnimator() {
    Stop(std::chrono::milliseconds(0), std::chrono::milliseconds(2000));
    std::lock_guard lock(threadMutex_);
    if (worker_.joinable())
        worker_.join();
}

// running_ is read under listMutex_, the lock the running pass takes for each line, so lines
// appended here are reached before that pass ends.
void LightingAnimator::Load(std::vector<std::string> lines) {
    std::lock_guard lock(listMutex_);
    if (!running_) {
        playback_ = std::move(lines);
        return;
    }
    playback_.insert(playback_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

size_t LightingAnimator::PlaybackSize() {
    std::lock_guard lock(listMutex_);
    return playback_.size();
}

bool LightingAnimator::StartSequence() {
    return Start([this] { PlaySequence(); });
}

bool LightingAnimator::StartRandom(int pauseLow, int pauseHigh, uint32_t seed) {
    return Start([this, pauseLow, pauseHigh, seed] { PlayRandom(pauseLow, pauseHigh, seed); });
}

bool LightingAnimator::Start(std::function<void()> body) {
    if (exiting_)
        return false;
    // The test and the setting are one step: two starts at once cannot both run.
    bool expected = false;
    if (!running_.compare_exchange_strong(expected, true))
        return false;
    std::lock_guard lock(threadMutex_);
    if (worker_.joinable())
        worker_.join(); // the previous worker has cleared the flag: it is ending, if not ended
    {
        std::lock_guard done(doneMutex_);
        // Cleared before the thread exists, so a Stop right after this start waits for the new
        // worker rather than seeing the previous one's true.
        workerDone_ = false;
    }
    worker_ = std::thread([this, body = std::move(body)] {
        body();
        // The animation's pending values go out, then the menu may light the game again.
        driver_.Apply();
        // running_ is cleared before workerDone_ is set, so once Stop sees the worker done,
        // running_ is already false.
        running_ = false;
        std::lock_guard done(doneMutex_);
        workerDone_ = true;
        done_.notify_all();
    });
    return true;
}

bool LightingAnimator::Stop(std::chrono::milliseconds grace, std::chrono::milliseconds limit) {
    exiting_ = true;
    {
        // The pass under way may finish (an exit sequence plays to its end) ...
        std::unique_lock done(doneMutex_);
        // With no worker started, workerDone_ is still true and this returns at once; a zero grace
        // only checks the flag.
        if (done_.wait_for(done, grace, [&] { return workerDone_; }))
            return true;
    }
    {
        // ... but not for longer than the grace: then it stops at the next line, fade step or pause.
        std::lock_guard lock(pauseMutex_);
        // Set under pauseMutex_, so a Pause that has just tested its predicate is already waiting
        // when notify_all comes and the wakeup is not lost.
        aborted_ = true;
    }
    wake_.notify_all();
    std::unique_lock done(doneMutex_);
    return done_.wait_for(done, limit, [&] { return workerDone_; });
}

// A zero pause does not sleep but still reports aborted_, so zero waits and zero fade delays
// notice a stop too.
bool LightingAnimator::Pause(uint32_t milliseconds) {
    std::unique_lock lock(pauseMutex_);
    if (milliseconds > 0)
        wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return aborted_.load(); });
    return !aborted_;
}

void LightingAnimator::PlaySequence() {
    // The levels last sent by Pba or by a fade; a fade starts from them, all zero at first, and
    // they carry over into the next pass.
    ledwiz::Levels levels{};
    uint32_t fadeDelay = 0;
    do {
        bool paused = false;
        // The list is read by index under the lock for each line, so lines Load appends mid-pass
        // are played in this pass; the line is copied so the lock is not held while waiting.
        for (size_t i = 0;; ++i) {
            if (aborted_)
                return;
            std::string line;
            {
                std::lock_guard lock(listMutex_);
                if (i >= playback_.size())
                    break;
                line = playback_[i];
            }
            const SequenceStep step = ParseSequenceLine(line);
            const int id = DeviceIdOfBoard(step.board);
            switch (step.kind) {
            case SequenceStep::Kind::Wait:
                paused |= step.milliseconds > 0;
                if (!Pause(step.milliseconds))
                    return;
                break;
            case SequenceStep::Kind::FadeDelay:
                fadeDelay = step.milliseconds;
                break;
            case SequenceStep::Kind::Sba:
                driver_.Sba(id, step.banks, step.speed);
                break;
            case SequenceStep::Kind::Pba:
                driver_.Pba(id, step.levels);
                levels = step.levels;
                break;
            case SequenceStep::Kind::Fade:
                paused |= fadeDelay > 0;
                Fade(id, step.levels, fadeDelay, levels);
                break;
            case SequenceStep::Kind::Other:
                break;
            }
        }
        // Outside attract mode the loop ends after one pass anyway, so only a repeating pass that
        // never slept needs this rest.
        if (!paused && attract_() && !Pause(kIdlePassPauseMs))
            return;
    } while (attract_() && !exiting_);
}

void LightingAnimator::Fade(int id, const ledwiz::Levels& targets, uint32_t stepDelay, ledwiz::Levels& levels) {
    for (int step = 0; step < kFadeSteps; ++step) {
        if (aborted_)
            return;
        for (int k = 0; k < ledwiz::kOutputCount; ++k) {
            if (levels[k] > targets[k])
                levels[k] = std::max(levels[k] - 1, targets[k]);
            else
                levels[k] = std::min(levels[k] + 1, targets[k]);
        }
        driver_.Pba(id, levels);
        if (!Pause(stepDelay))
            return;
    }
    driver_.Pba(id, targets);
    levels = targets;
}

// pauseLow -5 counts as 0; low 200 and high 500 give a span of 300 and pauses of 200 to 499 ms;
// the difference is taken in 64 bits so it cannot overflow.
void LightingAnimator::PlayRandom(int pauseLow, int pauseHigh, uint32_t seed) {
    std::minstd_rand random(seed == 0 ? 1 : seed);
    const uint32_t low = static_cast<uint32_t>(std::max(0, pauseLow));
    // A range without room (high not above low) pauses exactly low: no division by zero.
    const int64_t room = static_cast<int64_t>(pauseHigh) - static_cast<int64_t>(low);
    const uint32_t span = room > 0 ? static_cast<uint32_t>(std::min<int64_t>(room, UINT32_MAX)) : 0;
    do {
        // Every id from first to last gets a pause, then levels 0 to 47, banks 0 to 254 and a
        // speed of 1 to 6.
        for (int id = ledwiz::kFirstBoardId; id <= ledwiz::kLastBoardId; ++id) {
            const uint32_t pause = span > 0 ? low + static_cast<uint32_t>(random()) % span : low;
            if (!Pause(pause))
                return;
            ledwiz::Levels levels;
            for (int& level : levels)
                level = static_cast<int>(random() % 48);
            driver_.Pba(id, levels);
            ledwiz::Banks banks;
            for (int& bank : banks)
                bank = static_cast<int>(random() % 255);
            driver_.Sba(id, banks, 1 + static_cast<int>(random() % 6));
        }
        // Only a range with both bounds at zero gives passes without any sleep.
        if (span == 0 && low == 0 && attract_() && !Pause(kIdlePassPauseMs))
            return;
    } while (attract_() && !exiting_);
}

} // namespace quelix
