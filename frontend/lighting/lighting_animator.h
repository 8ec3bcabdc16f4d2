#pragma once
// The lighting animations: the sequence player and random lighting, each on a worker thread of its
// own, one at a time. The playback list is shared with the threads that load sequences (the user
// interface, the coin watcher) under a lock. Leaving the front end always ends an animation, even a
// repeating one: the pass under way is given a short grace (an exit sequence plays), then the worker
// looks at the stop flag between lines and between fade steps, and every pause wakes up for it.
#include "platform/ledwiz/driver.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quelix {

// Board number 1 to 16 as files and scripts give it -> device id 240 to 255; -1 for any other number.
int DeviceIdOfBoard(int board);

class LightingAnimator {
public:
    // attract: whether attract mode is on; read from the worker, after each pass, to repeat it.
    LightingAnimator(ledwiz::Driver& driver, std::function<bool()> attract);
    ~LightingAnimator();
    LightingAnimator(const LightingAnimator&) = delete;
    LightingAnimator& operator=(const LightingAnimator&) = delete;

    // The lines of a sequence: they replace the playback list when no animation runs (a later event
    // plays its own sequence, not every one loaded before it); while one runs they are added to the
    // end, where the running pass picks them up.
    void Load(std::vector<std::string> lines);
    // Start the sequence player or random lighting on a worker thread; false (and nothing started)
    // while an animation runs or after Stop.
    bool StartSequence();
    // pauseLow/pauseHigh: the pause before each board is from low up to high - 1 ms; exactly low when
    // high is not above low.
    bool StartRandom(int pauseLow, int pauseHigh, uint32_t seed);

    bool Running() const { return running_; }
    bool Exiting() const { return exiting_; }
    size_t PlaybackSize();

    // Sets the exiting flag (for good): nothing repeats or starts any more. The pass under way may end
    // by itself within `grace`; past it the worker is stopped at its next line, fade step or pause,
    // and waited for at most `limit` more. False when it did not end in time.
    bool Stop(std::chrono::milliseconds grace, std::chrono::milliseconds limit);

private:
    bool Start(std::function<void()> body);
    void PlaySequence();
    void PlayRandom(int pauseLow, int pauseHigh, uint32_t seed);
    void Fade(int id, const ledwiz::Levels& targets, uint32_t stepDelay, ledwiz::Levels& levels);
    // Sleeps unless the front end exits meanwhile; false when it does.
    bool Pause(uint32_t milliseconds);

    ledwiz::Driver& driver_;
    std::function<bool()> attract_;
    std::atomic<bool> running_{false};
    std::atomic<bool> exiting_{false};
    std::atomic<bool> aborted_{false};
    std::mutex listMutex_;
    std::vector<std::string> playback_;
    std::mutex pauseMutex_;
    std::condition_variable wake_;
    std::mutex threadMutex_;
    std::thread worker_;
    // Set by the worker as its very last step, so that Stop can wait with a limit.
    std::mutex doneMutex_;
    std::condition_variable done_;
    bool workerDone_ = true;
};

} // namespace quelix
