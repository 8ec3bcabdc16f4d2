/*
 * Runs child programs through posix_spawnp and tracks when they end, alongside a fake runner for
 * tests that only records requests. The real runner keeps two pieces of state. reaped_ holds the
 * result of each child it has waited for, so later Wait, Terminate and OpenEndDescriptor calls
 * answer from it instead of touching a pid that may since have been reused. released_ holds
 * children given up while still running, which Reap, also called at the start of each Start,
 * collects with non-blocking waitpid.
 */
#include "platform/process.h"

#include "platform/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quelix {

namespace {

// Maps a waitpid status to a shell-style code: exit 3 gives 3, death by SIGKILL (9) gives 137, and
// a status that is neither gives 0.
int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 0;
}

// Monotonic milliseconds, so a deadline is not moved by changes to the wall clock.
uint64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

} // namespace

PosixProcessRunner::~PosixProcessRunner() = default;

std::optional<ProcessHandle> PosixProcessRunner::Start(const ProcessOptions& options) {
    Reap(); // whatever ended since the last look
    if (options.arguments.empty() || options.arguments[0].empty())
        return std::nullopt;
    std::vector<char*> argv;
    for (const auto& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> envStrings;
    // Copies the caller's environment, dropping each entry whose name the options set; an entry
    // without '=' takes the whole string as its name.
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (!options.environment.count(name))
            envStrings.push_back(entry);
    }
    for (const auto& [name, value] : options.environment)
        envStrings.push_back(name + "=" + value);
    // These pointers point into envStrings, which must stay unchanged until posix_spawnp returns.
    std::vector<char*> envp;
    for (auto& entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 with POSIX_SPAWN_SETPGROUP makes the child lead a new group whose id is its pid,
    // which Terminate signals as -pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    // SIGPIPE, SIGINT and SIGTERM go back to their default actions and the mask is emptied, so
    // signals this process ignores or blocks are not ignored or blocked in the child.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    // posix_spawnp searches PATH when argv[0] has no slash, and returns an error number rather
    // than setting errno.
    int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return std::nullopt;
    return static_cast<ProcessHandle>(pid);
}

WaitResult PosixProcessRunner::Wait(ProcessHandle process, uint32_t timeoutMs) {
    // A child already waited for is answered from the stored result, since its pid may now belong
    // to another process.
    if (auto it = reaped_.find(process); it != reaped_.end())
        return it->second;
    pid_t pid = static_cast<pid_t>(process);
    const uint64_t deadline = NowMs() + timeoutMs;
    // Where the kernel has pidfds the wait sleeps until the end itself; elsewhere it polls.
    UniqueFd pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    while (true) {
        int status = 0;
        // With WNOHANG, 0 means still running and the pid means it ended and has now been reaped.
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            WaitResult result{true, ExitCodeOf(status)};
            reaped_[process] = result;
            return result;
        }
        // EINTR just loops again; any other failure, such as ECHILD, is stored as an end with code
        // 0.
        if (r < 0 && errno != EINTR) {
            WaitResult result{true, 0}; // not our child any more: it is gone
            reaped_[process] = result;
            return result;
        }
        uint64_t now = NowMs();
        if (now >= deadline)
            break;
        // The remaining time bounds each sleep; without a pidfd each sleep is at most 5 ms, so a
        // 100 ms wait looks about twenty times.
        int slice = static_cast<int>(deadline - now);
        if (pidfd) {
            pollfd fd{pidfd.Get(), POLLIN, 0};
            ::poll(&fd, 1, slice);
        } else {
            ::usleep(static_cast<useconds_t>(std::min(slice, 5)) * 1000);
        }
    }
    // Timed out: ended is false and exitCode 0.
    return {};
}

void PosixProcessRunner::Terminate(ProcessHandle process, uint32_t graceMs) {
    // Already reaped: there is nothing to signal, and the pid may belong to someone else.
    if (reaped_.count(process))
        return;
    pid_t pid = static_cast<pid_t>(process);
    // The whole group: an emulator started through a launcher script must go too.
    if (::kill(-pid, SIGTERM) != 0)
        ::kill(pid, SIGTERM);
    // Even when the leader ended within graceMs, a SIGKILL to the group sweeps up descendants
    // still in it.
    if (Wait(process, graceMs).ended) {
        ::kill(-pid, SIGKILL); // anything the program left behind in its group
        return;
    }
    // Signalling -pid fails once the group is gone, so the leader alone is tried.
    if (::kill(-pid, SIGKILL) != 0)
        ::kill(pid, SIGKILL);
    // Up to 5 s for the killed child to be reaped and its result stored.
    Wait(process, 5000);
}

void PosixProcessRunner::Release(ProcessHandle process) {
    // A child that was never waited for is reaped if it has ended; one still running is kept until
    // Reap sees its end, so it leaves no zombie.
    if (!reaped_.count(process)) {
        int status = 0;
        // r == 0 means still running, so it is kept for Reap; otherwise it was reaped here or is
        // not a child.
        const pid_t r = ::waitpid(static_cast<pid_t>(process), &status, WNOHANG);
        if (r == 0)
            released_.insert(process);
    }
    // The stored result goes too, so a later Wait on this handle calls waitpid again.
    reaped_.erase(process);
}

size_t PosixProcessRunner::Reap() {
    for (auto it = released_.begin(); it != released_.end();) {
        int status = 0;
        const pid_t r = ::waitpid(static_cast<pid_t>(*it), &status, WNOHANG);
        if (r == 0) {
            ++it;
            continue;
        }
        if (r < 0 && errno == EINTR) {
            ++it;
            continue;
        }
        // Any other result ends tracking, so a pid that was reaped elsewhere is not polled for
        // ever.
        it = released_.erase(it); // ended and reaped, or not our child any more
    }
    // The count of released children still running.
    return released_.size();
}

int PosixProcessRunner::OpenEndDescriptor(ProcessHandle process) {
    if (reaped_.count(process))
        return -1;
    // Not reaped yet, so the pid still names the child; the descriptor is the caller's to close.
    const long fd = ::syscall(SYS_pidfd_open, static_cast<pid_t>(process), 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
}

std::optional<ProcessHandle> FakeProcessRunner::Start(const ProcessOptions& options) {
    // Every request is recorded, including refused ones; handles count up from 1000.
    started.push_back(options);
    if (failStarts_ || options.arguments.empty())
        return std::nullopt;
    ProcessHandle handle = next_++;
    processes[handle] = Record{options};
    return handle;
}

WaitResult FakeProcessRunner::Wait(ProcessHandle process, uint32_t) {
    auto it = processes.find(process);
    // An unknown handle reports as ended with code 0.
    if (it == processes.end())
        return {true, 0};
    return {!it->second.running, it->second.exitCode};
}

void FakeProcessRunner::Terminate(ProcessHandle process, uint32_t) {
    auto it = processes.find(process);
    if (it != processes.end() && it->second.running) {
        it->second.running = false;
        it->second.terminated = true;
        // The code a shell would report after SIGKILL: 137.
        it->second.exitCode = 128 + SIGKILL;
    }
}

void FakeProcessRunner::Release(ProcessHandle process) {
    // Only a running process is kept; Reap drops it once End or Terminate ends it.
    if (IsRunning(process))
        released.insert(process);
}

size_t FakeProcessRunner::Reap() {
    std::erase_if(released, [this](ProcessHandle process) { return !IsRunning(process); });
    return released.size();
}

void FakeProcessRunner::End(ProcessHandle process, int exitCode) {
    auto it = processes.find(process);
    if (it != processes.end()) {
        it->second.running = false;
        it->second.exitCode = exitCode;
    }
}

bool FakeProcessRunner::IsRunning(ProcessHandle process) const {
    auto it = processes.find(process);
    return it != processes.end() && it->second.running;
}

} // namespace quelix
