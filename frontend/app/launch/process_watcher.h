#pragma once
// Watches the running game's process from a thread of its own and wakes the main loop the moment it
// ends, so the menu comes back even where no window manager hands the focus back. The thread only
// raises a flag and wakes: ending and reaping processes stay with the main thread.
#include "platform/process.h"

#include <atomic>
#include <functional>
#include <thread>

namespace quelix {

class ProcessWatcher {
public:
    // `wake` is called from the watcher's thread (EventSource::Wake is safe there).
    explicit ProcessWatcher(std::function<void()> wake) : wake_(std::move(wake)) {}
    ~ProcessWatcher() { Stop(); }
    ProcessWatcher(const ProcessWatcher&) = delete;
    ProcessWatcher& operator=(const ProcessWatcher&) = delete;

    // Starts watching; false (and no thread) when the runner has no end descriptor for it, where the
    // loop's own looks at the process find its end.
    bool Watch(ProcessRunner& processes, ProcessHandle process);
    // Ends the thread (within its 100 ms slice) and forgets the process.
    void Stop();
    bool Watching() const { return thread_.joinable(); }
    // Set by the thread when the process ended.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

    // The thread's slice: how long at most it sleeps before it looks whether it is still wanted.
    static constexpr int kSliceMs = 100;

private:
    void Loop(int descriptor);

    std::function<void()> wake_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
};

} // namespace quelix
