#pragma once
// The interpreter behind a vbs::Engine: the global variables, procedures and classes of every code
// text added to it, the named host objects it sees, and the run-time state (Err, budgets). The
// compiled code calls into it; embedding programs see only the Engine of vbscript/engine.h. Used
// from one thread; only Interrupt() may be called from another.
#include "vbscript/builtin_registry.h"
#include "vbscript/engine.h"
#include "vbscript/internal/ast.h"
#include "vbscript/internal/parser.h"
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

class Interpreter {
public:
    // host may be null: MsgBox then answers OK and shows nothing, InputBox answers its default.
    explicit Interpreter(Host* host);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // ---- what Engine forwards (vbscript/engine.h tells what each does) ----
    void AddObject(std::string_view name, Ref<Object> object, bool globalMembers);
    std::optional<ScriptError> Run(std::string_view code);
    std::optional<ScriptError> Call(std::string_view procedure, std::span<Value> args, Value* result);
    std::optional<ScriptError> Evaluate(std::string_view expression, Value& result);
    bool GetGlobal(std::string_view name, Value& out);
    void SetStepLimit(uint64_t steps) { stepLimit_ = steps; }
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }
    // Callable from another thread.
    void Interrupt() { interruptRequested_.store(true, std::memory_order_relaxed); }
    void SetMaxCallDepth(int depth) { maxCallDepth_ = depth; }
    BuiltinRegistry& Builtins() { return registry_; }
    Context& GetContext() { return context_; }
    Host& GetHost() { return *host_; }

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
    // The time and interrupt part of the budget, for built-ins in the middle of long work.
    void PollBudget();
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

// The interpreter of a public engine, for the tests of the engine's insides.
Interpreter& InterpreterOf(Engine& engine);

// A script class instance.
class ClassInstance final : public Object {
public:
    ClassInstance(Interpreter& engine, const ClassDef& def, std::shared_ptr<const Program> owner);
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
    Interpreter& engine_;
    const ClassDef& def_;
    std::shared_ptr<const Program> owner_;
    bool terminated_ = false;
};

} // namespace vbs
