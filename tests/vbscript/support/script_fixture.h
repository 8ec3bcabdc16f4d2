#pragma once
// Runs small programs in a fresh engine whose host object records what Print is given.
#include "vbscript/engine.h"

#include <string>
#include <vector>

namespace vbs::testing {

struct ScriptCase {
    const char* name;
    const char* code;
    const char* expected; // printed lines joined with "|"
    int errorNumber = 0;  // 0: the run must succeed
    int errorLine = -1;   // 0-based line of the error, -1: not checked
};

class RecordingHost final : public Host {
public:
    int32_t MsgBox(std::string_view prompt, int32_t, std::string_view) override {
        lines.emplace_back(prompt);
        return 1;
    }
    std::vector<std::string> lines;
};

struct ScriptRun {
    std::string output; // printed lines joined with "|"
    std::optional<ScriptError> error;
};

// The engine gets a named item "Test" (members reachable unqualified) with Print(value).
ScriptRun RunScript(const std::string& code, Engine* engine = nullptr);

// Text of a value as Print shows it ("Null" for Null, "Empty" for Empty is "").
std::string PrintText(const Value& v, Context* context = nullptr);

} // namespace vbs::testing
