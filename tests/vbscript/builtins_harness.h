#pragma once
// Runs small scripts for the built-in library's tests: `P value` records one output line; the
// host has a fixed clock (Sunday 12/13/2026 10:15:30 AM), answers MsgBox and InputBox from a
// script of answers, and offers a memory file system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "vbscript/engine.h"

namespace vbs::testing {

class RecordingHost final : public Host {
public:
    int32_t MsgBox(std::string_view prompt, int32_t buttons, std::string_view title) override {
        shown.push_back(std::string(prompt) + "/" + std::to_string(buttons) + "/" + std::string(title));
        return msgBoxAnswer;
    }
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override {
        shown.push_back(std::string(prompt) + "/" + std::string(title) + "/" + std::string(defaultText));
        return inputAnswer;
    }
    quelix::FileSystem* Files() override { return withFiles ? &files : nullptr; }
    double Now() override { return 46369.0 + (10 * 3600 + 15 * 60 + 30) / 86400.0 + 0.9 / 86400.0; }
    double Timer() override { return 36930.25; }

    std::vector<std::string> shown;
    int32_t msgBoxAnswer = 1;
    std::optional<std::string> inputAnswer;
    quelix::MemoryFileSystem files;
    bool withFiles = true;
};

// One line of output as a script would show it with CStr; Null and objects are named.
inline std::string Shown(Context& context, const Value& value) {
    Value plain = value;
    if (plain.IsObject() && !plain.IsNothing())
        plain = plain.Dereferenced(&context);
    if (plain.IsNull())
        return "Null";
    if (plain.IsNothing())
        return "Nothing";
    if (plain.IsArray())
        return "<array>";
    return plain.ToString();
}

// Output lines joined by "|", then "!" and the error number when the run ended with an error.
inline std::string RunScript(std::string_view code, RecordingHost* useHost = nullptr) {
    RecordingHost ownHost;
    RecordingHost& host = useHost ? *useHost : ownHost;
    Engine engine(&host);
    std::vector<std::string> lines;
    auto out = MakeRef<HostObject>("Output");
    out->AddMethod("P", [&lines](Context& context, std::span<Value> args) {
        lines.push_back(args.empty() ? std::string() : Shown(context, args[0]));
        return Value();
    });
    engine.AddObject("Out", out, true);
    std::optional<ScriptError> error = engine.Run(code);
    std::string result;
    for (size_t i = 0; i < lines.size(); ++i)
        result += (i ? "|" : "") + lines[i];
    if (error)
        result += "!" + std::to_string(error->number);
    return result;
}

struct ScriptCase {
    const char* code;
    const char* expected;
};

inline void ExpectScripts(std::initializer_list<ScriptCase> cases) {
    for (const ScriptCase& c : cases)
        EXPECT_EQ(RunScript(c.code), c.expected) << c.code;
}

} // namespace vbs::testing
