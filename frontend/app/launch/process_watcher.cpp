#include "frontend/app/launch/process_watcher.h"

#include "platform/unique_fd.h"

#include <poll.h>

namespace quelix {

bool ProcessWatcher::Watch(ProcessRunner& processes, ProcessHandle process) {
    Stop();
    const int descriptor = processes.OpenEndDescriptor(process);
    if (descriptor < 0)
        return false;
    stop_.store(false, std::memory_order_release);
    ended_.store(false, std::memory_order_release);
    thread_ = std::thread([this, descriptor] { Loop(descriptor); });
    return true;
}

void ProcessWatcher::Stop() {
    stop_.store(true, std::memory_order_release);
    if (thread_.joinable())
        thread_.join();
}

void ProcessWatcher::Loop(int descriptor) {
    UniqueFd end(descriptor);
    while (!stop_.load(std::memory_order_acquire)) {
        pollfd fd{end.Get(), POLLIN, 0};
        const int ready = ::poll(&fd, 1, kSliceMs);
        if (ready > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            ended_.store(true, std::memory_order_release);
            if (wake_)
                wake_();
            return;
        }
    }
}

} // namespace quelix
