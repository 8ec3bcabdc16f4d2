#pragma once
// One script engine: the global variables, procedures and classes of every code text added to it,
// the named host objects it sees, and the run-time state (Err, budgets). Used from one thread;
// only Interrupt() may be called from another.
#include "vbscript/ast.h"
#include "vbscript/builtin_registry.h"
#include "vbscript/parser.h"
#include "vbscript/value.h"

#include <atomic>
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

    // Budget of each Run / Call: loop iterations and calls counted as steps, and wall time.
    // 0 means no limit. A run over budget ends with kInterruptedError ("Script interrupted").
    void SetStepLimit(uint64_t steps) { stepLimit_ = steps; }
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Ends the run in progress (callable from another thread) at its next step.
    void Interrupt() { interruptRequested_.store(true, std::memory_order_relaxed); }
    // Deepest script call nesting before "Out of stack space" (28); also bounded by stack bytes.
    void SetMaxCallDepth(int depth) { maxCallDepth_ = depth; }

    BuiltinRegistry& Builtins() { return registry_; }
    Context& GetContext() { return context_; }
    Host& GetHost() { return *host_; }
    // A script-level variable's value (false when there is none).
    bool GetGlobal(std::string_view name, Value& out);

    // ---- used by the compiled code ----
    GlobalEntry* FindGlobal(const std::string& lower);
    GlobalEntry& DeclareGlobal(const std::string& lower);
    int FindCoreBuiltin(const std::string& lower) const;
    Value CallCoreBuiltin(int id, Frame& f, const ExprList& args, const std::string& name);
    struct HostItem {
        std::string lower;
        Ref<Object> object;
        bool globalMembers;
    };
    const std::vector<HostItem>& HostItems() const { return hostItems_; }
    // Calls a script procedure; args may hold ByRef slots (Value::MakeRef).
    Value Invoke(const Procedure& proc, ClassInstance* me, std::span<Value> args);
    // The same, evaluating the caller's argument expressions straight into the new locals.
    Value InvokeFrom(Frame& caller, const Procedure& proc, ClassInstance* me, const ExprList& args);
    Value NewInstance(const std::string& className);
    void Tick() {
        if (--stepsUntilCheck_ <= 0)
            CheckBudget();
    }
    void SetErr(const ScriptError& e);
    void ClearErr();
    int32_t ErrNumber() const { return errNumber_; }
    bool OptionExplicitDefault() const { return false; }
    bool ShuttingDown() const { return shuttingDown_; }
    std::shared_ptr<Program> Compile(std::string_view code, const ParseOptions& options);
    void RunProgram(const std::shared_ptr<Program>& program, Frame* frame);

    // Err object state.
    int32_t errNumber_ = 0;
    std::string errDescription_;
    std::string errSource_;

private:
    friend struct RunScope;
    void CheckBudget();
    std::optional<ScriptError> Guarded(const std::function<void()>& body);

    std::unique_ptr<Host> ownedHost_;
    Host* host_;
    Context context_;
    BuiltinRegistry registry_;
    std::unordered_map<std::string, std::unique_ptr<GlobalEntry>> globals_;
    std::vector<HostItem> hostItems_;
    std::unordered_map<std::string, std::shared_ptr<Program>> cache_;
    std::vector<std::shared_ptr<const Program>> retired_;
    Ref<Object> errObject_;

    uint64_t stepLimit_ = 0;
    std::chrono::milliseconds timeLimit_{0};
    std::atomic<bool> interruptRequested_{false};
    int64_t stepsUntilCheck_ = 1 << 20;
    int64_t chunk_ = 0;
    uint64_t stepsUsed_ = 0;
    std::chrono::steady_clock::time_point runStart_;
    int runDepth_ = 0;

public:
    // Call depth and stack use (internal).
    int callDepth_ = 0;
    int maxCallDepth_ = 3000;
    uintptr_t stackBase_ = 0;
    size_t stackBudget_ = 3u << 20;
    bool shuttingDown_ = false;
    // Live script class instances: at shutdown their fields are emptied, so that objects that refer
    // to each other in a ring are freed too.
    std::vector<ClassInstance*> instances_;
};

// A script class instance.
class ClassInstance final : public Object {
public:
    ClassInstance(Engine& engine, const ClassDef& def, std::shared_ptr<const Program> owner);
    ~ClassInstance() override;
    int FindMember(std::string_view name) override;
    Value Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) override;
    std::string TypeName() const override { return def_.name; }
    const void* MemberTableKey() const override { return &def_; }
    // Member access from script code: ByRef arguments, private members through Me.
    Value CallMember(Frame& f, const std::string& name, const ExprList& args, bool parens, InvokeKind kind,
                     Value* newValue, bool viaMe);
    Value CallMemberIndex(int32_t member, std::span<Value> args, InvokeKind kind, bool asStatement = false);
    const ClassDef& Def() const { return def_; }
    std::vector<Value> fields;
    size_t registryIndex = 0; // position in the engine's list of live instances
    void Initialize();

protected:
    void LastReleased() noexcept override;

private:
    Engine& engine_;
    const ClassDef& def_;
    std::shared_ptr<const Program> owner_;
    bool terminated_ = false;
};

} // namespace vbs
