#pragma once
// How the built-in library plugs into the engine: functions, constants and creatable objects are
// registered once per engine in a BuiltinRegistry, by name (matched without regard to case).
// A built-in receives a Context (the engine's services) and its arguments, already evaluated and
// dereferenced; an argument left out in the middle of a call ("MsgBox x, , t") is Value::Missing().
// A built-in fails by raising a script error (RaiseError), which the script can trap with
// On Error Resume Next.
#include "vbscript/value.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quelix {
class FileSystem;
}

namespace vbs {

// A run-time or syntax error of a script. number is the VBScript error number (13, 6, 1002, ...).
struct ScriptError : std::exception {
    ScriptError(int32_t n, std::string d, std::string s = "Microsoft VBScript runtime error")
        : number(n), description(std::move(d)), source(std::move(s)) {}
    const char* what() const noexcept override { return description.c_str(); }
    int32_t number;
    std::string description;
    std::string source;
    int32_t line = -1;   // 0-based line in the code text; -1 until known
    int32_t column = -1; // 0-based
};

// The standard text of an error number ("Type mismatch" for 13, ...); "Unknown runtime error" else.
std::string_view ErrorDescription(int32_t number);
// Raise a run-time error with its standard description, or with the given one.
[[noreturn]] void RaiseError(int32_t number);
[[noreturn]] void RaiseError(int32_t number, std::string description);

// What the embedding program offers scripts: MsgBox, InputBox, files, the clock.
class Host {
public:
    virtual ~Host() = default;
    // Answer: the button pressed (vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7, ...).
    virtual int32_t MsgBox(std::string_view prompt, int32_t buttons, std::string_view title);
    // Nothing when cancelled (InputBox then answers "").
    virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultText);
    // Files for Scripting.FileSystemObject; nullptr means no file access.
    virtual quelix::FileSystem* Files() { return nullptr; }
    // Whether scripts may look at this path through Scripting.FileSystemObject; a path refused here
    // raises 70 ("Permission denied"). Every path by default.
    virtual bool MayRead(std::string_view /*path*/) { return true; }
    // Local time now as an OLE date (Now); seconds since midnight with fractions (Timer).
    virtual double Now();
    virtual double Timer();
};

// The engine's services for a built-in call.
class Context {
public:
    explicit Context(Host& host) : host_(host) {}
    Host& GetHost() { return host_; }
    quelix::FileSystem* Files() { return host_.Files(); }

    // Per-engine state of a built-in (for example the Rnd seed), created on first use.
    template <typename T> T& State() {
        auto& slot = states_[std::type_index(typeid(T))];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Calls a member of any object by name (script classes included); raises 438 when missing.
    Value CallMember(const Value& object, std::string_view name, InvokeKind kind, std::span<Value> args);

    // Built-ins that work through large texts or arrays call this now and then: a run past its time
    // budget (or interrupted) ends there, not only between statements.
    void PollBudget() {
        if (budgetPoll_)
            budgetPoll_(budgetData_);
    }
    void SetBudgetPoll(void (*poll)(void*), void* data) {
        budgetPoll_ = poll;
        budgetData_ = data;
    }

private:
    Host& host_;
    void (*budgetPoll_)(void*) = nullptr;
    void* budgetData_ = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

using BuiltinFn = Value (*)(Context& context, std::span<Value> args);
using ObjectFactory = Ref<Object> (*)(Context& context);

struct BuiltinFunction {
    BuiltinFn function = nullptr;
    int16_t minArgs = 0;
    int16_t maxArgs = 0; // -1: any number
};

class BuiltinRegistry {
public:
    void AddFunction(std::string_view name, BuiltinFn function, int minArgs, int maxArgs);
    void AddConstant(std::string_view name, Value value);
    // CreateObject("Scripting.Dictionary") and the like.
    void AddCreatable(std::string_view progId, ObjectFactory factory);
    // New RegExp and the like.
    void AddClass(std::string_view className, ObjectFactory factory);

    const BuiltinFunction* FindFunction(std::string_view name) const;
    const Value* FindConstant(std::string_view name) const;
    ObjectFactory FindCreatable(std::string_view progId) const;
    ObjectFactory FindClass(std::string_view className) const;

private:
    std::unordered_map<std::string, BuiltinFunction> functions_; // keys lower-case
    std::unordered_map<std::string, Value> constants_;
    std::unordered_map<std::string, ObjectFactory> creatables_;
    std::unordered_map<std::string, ObjectFactory> classes_;
};

// The built-in library's registration, implemented in vbscript/builtins/.
void RegisterBuiltins(BuiltinRegistry& registry);

// Helpers for objects written in C++: find a name in a table without regard to case.
// Answers the index in names, or Object::kNoMember.
int FindMemberName(std::span<const std::string_view> names, std::string_view name);
std::string LowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace vbs
