#pragma once
// Starting other programs: always from an argument list (never through a shell, so nothing in a rom
// name or a setting can change what runs), in a given working folder, in a process group of its own
// so that ending it ends everything it started. The front end never changes its own current folder.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quelix {

struct ProcessOptions {
    std::vector<std::string> arguments; // host encoding (UTF-8); arguments[0] is the program
    std::string workingFolder;          // host path; empty keeps the caller's
    std::map<std::string, std::string> environment; // added to (or replacing in) the caller's
    bool hidden = false;                // meaningless on Linux; kept so callers say what they meant
};

using ProcessHandle = int64_t;

struct WaitResult {
    bool ended = false;
    int exitCode = 0; // a signal n gives 128 + n, as a shell reports it
};

class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;
    // Nothing when the program could not be started.
    virtual std::optional<ProcessHandle> Start(const ProcessOptions& options) = 0;
    // Waits at most timeoutMs (0: only looks) for the process to end.
    virtual WaitResult Wait(ProcessHandle process, uint32_t timeoutMs) = 0;
    // Ends the process and its group: a polite signal, graceMs to go, then a kill. Waits for the end.
    virtual void Terminate(ProcessHandle process, uint32_t graceMs = 500) = 0;
    // Forgets the handle. A process that is still running stays tracked by the runner and is reaped
    // by a later Reap (or any later call) once it ends, so it never lingers as a zombie.
    virtual void Release(ProcessHandle process) = 0;
    // Reaps the released processes that have ended, without waiting; how many are still running.
    virtual size_t Reap() { return 0; }
    // A descriptor that becomes readable when the process ends (a Linux pidfd), for a watcher thread
    // to sleep on; the caller closes it. -1 where there is none: the caller then looks on its own
    // schedule. Reading it never reaps: only the thread that calls Wait does.
    virtual int OpenEndDescriptor(ProcessHandle /*process*/) { return -1; }
};

class PosixProcessRunner final : public ProcessRunner {
public:
    ~PosixProcessRunner() override;
    std::optional<ProcessHandle> Start(const ProcessOptions& options) override;
    WaitResult Wait(ProcessHandle process, uint32_t timeoutMs) override;
    void Terminate(ProcessHandle process, uint32_t graceMs) override;
    void Release(ProcessHandle process) override;
    size_t Reap() override;
    int OpenEndDescriptor(ProcessHandle process) override;

private:
    std::map<ProcessHandle, WaitResult> reaped_;
    std::set<ProcessHandle> released_; // released while still running
};

// For tests: records what would have been started; the test says when a process ends.
class FakeProcessRunner final : public ProcessRunner {
public:
    std::optional<ProcessHandle> Start(const ProcessOptions& options) override;
    WaitResult Wait(ProcessHandle process, uint32_t timeoutMs) override;
    void Terminate(ProcessHandle process, uint32_t graceMs) override;
    void Release(ProcessHandle process) override;
    size_t Reap() override;

    void End(ProcessHandle process, int exitCode);
    bool IsRunning(ProcessHandle process) const;
    void FailStarts(bool fail) { failStarts_ = fail; }

    struct Record {
        ProcessOptions options;
        bool running = true;
        bool terminated = false;
        int exitCode = 0;
    };
    std::map<ProcessHandle, Record> processes;
    std::vector<ProcessOptions> started;
    // Released while still running, until Reap sees them ended.
    std::set<ProcessHandle> released;

private:
    ProcessHandle next_ = 1000;
    bool failStarts_ = false;
};

} // namespace quelix
