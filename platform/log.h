#pragma once
// The debugger output of the front end: progress and diagnostic lines ("#CHECK POINT 6", "TIMER INIT",
// "Process Terminated!!!!..."). Callers pass the text with its own "\r\n", as the system writes it.
// It goes to standard error and, when asked, to a file; the recording kind keeps it for tests.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace quelix {

class DebugOutput {
public:
    virtual ~DebugOutput() = default;
    virtual void Write(std::string_view text) = 0;
};

class StandardDebugOutput final : public DebugOutput {
public:
    // filePath: a host path to append to as well, or empty.
    explicit StandardDebugOutput(const std::string& filePath = {}, bool toStderr = true);
    ~StandardDebugOutput() override;
    void Write(std::string_view text) override;

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool toStderr_;
};

class RecordingDebugOutput final : public DebugOutput {
public:
    void Write(std::string_view text) override {
        std::lock_guard lock(mutex_);
        text_ += text;
    }
    std::string Text() {
        std::lock_guard lock(mutex_);
        return text_;
    }
    bool Contains(std::string_view needle) { return Text().find(needle) != std::string::npos; }
    void Clear() {
        std::lock_guard lock(mutex_);
        text_.clear();
    }

private:
    std::mutex mutex_;
    std::string text_;
};

// A debug output that drops everything (the default where nobody listens).
class NullDebugOutput final : public DebugOutput {
public:
    void Write(std::string_view) override {}
};

} // namespace quelix
