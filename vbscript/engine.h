#pragma once
// The script engine as an embedding program sees it: an Engine runs code texts, reaches the program's
// named host objects, and answers errors. Values (vbscript/value.h), the host services, the error
// type and the built-in registry (vbscript/builtin_registry.h) complete the public face; the parser,
// the compiled tree and the interpreter live behind it in vbscript/internal/. Used from one thread;
// only Interrupt() may be called from another.
#include "vbscript/builtin_registry.h"
#include "vbscript/value.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vbs {

class Interpreter;

// The error number of a run stopped by its budget or by Interrupt() (E_ABORT).
inline constexpr int32_t kInterruptedError = static_cast<int32_t>(0x80004004u);

// The status code of an error as a script site sees it: 0x800A0000 + number for the engine's own
// error numbers, the number itself for numbers outside 0-65535 (Err.Raise vbObjectError + n).
uint32_t StatusCode(const ScriptError& error);

// A host object built from functions, for embedding programs and tests.
class HostObject : public Object {
public:
    using Method = std::function<Value(Context& context, std::span<Value> args)>;
    explicit HostObject(std::string typeName = "Object") : typeName_(std::move(typeName)) {}
    // Methods and read-only properties alike; the name is matched without regard to case.
    void AddMethod(std::string_view name, Method method);
    // A property with a getter and (optional) setter; the setter receives the new value.
    void AddProperty(std::string_view name, Method getter, Method setter = nullptr);

    int FindMember(std::string_view name) override;
    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override;
    std::string TypeName() const override { return typeName_; }
    const void* MemberTableKey() const override { return this; }

private:
    struct Entry {
        std::string name;
        Method call;
        Method setter;
    };
    std::string typeName_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, int> index_;
};

class Engine {
public:
    // host may be null: MsgBox then answers OK and shows nothing, InputBox answers its default.
    explicit Engine(Host* host = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // A named item: `name` (any case) reaches the object; with globalMembers its methods are also
    // reachable without the name, as code runs in the item's context.
    void AddObject(std::string_view name, Ref<Object> object, bool globalMembers = true);

    // Adds a code text and runs its global statements. Procedures and classes it defines replace
    // earlier ones of the same name; script-level variables keep their values between runs. A text
    // seen before is not compiled again. Answers the error that ended the run, if any.
    std::optional<ScriptError> Run(std::string_view code);
    // Calls a procedure defined by an earlier Run (arguments by value).
    std::optional<ScriptError> Call(std::string_view procedure, std::span<Value> args,
                                    Value* result = nullptr);
    // Evaluates an expression in the global scope.
    std::optional<ScriptError> Evaluate(std::string_view expression, Value& result);
    // A script-level variable's value (false when there is none).
    bool GetGlobal(std::string_view name, Value& out);

    // Budget of each Run / Call: loop iterations and calls counted as steps, and wall time.
    // 0 means no limit. A run over budget ends with kInterruptedError ("Script interrupted").
    void SetStepLimit(uint64_t steps);
    void SetTimeLimit(std::chrono::milliseconds limit);
    // Ends the run in progress (callable from another thread) at its next step.
    void Interrupt();
    // Deepest script call nesting before "Out of stack space" (28); also bounded by stack bytes.
    void SetMaxCallDepth(int depth);

    // Functions, constants and objects that scripts of this engine can reach by name.
    BuiltinRegistry& Builtins();
    // The services handed to host objects called from this engine's scripts.
    Context& GetContext();
    Host& GetHost();

private:
    friend Interpreter& InterpreterOf(Engine& engine);
    std::unique_ptr<Interpreter> interpreter_;
};

} // namespace vbs
