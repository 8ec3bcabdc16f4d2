/*
 * Engine forwards each public call to an Interpreter it owns, created from the host in the
 * constructor. HostObject exposes host callbacks as script members that are found without regard
 * to ASCII case, with reads and calls going to one callback and Let or Set to another. StatusCode
 * turns a script error number into an HRESULT-style status.
 */
#include "vbscript/engine.h"

#include "vbscript/internal/interpreter.h"

namespace vbs {

uint32_t StatusCode(const ScriptError& error) {
    // Numbers from 0 to 65535 get 0x800A0000 ORed in, so 438 becomes 0x800A01B6. Any other number
    // is returned as is.
    if (error.number >= 0 && error.number <= 0xFFFF)
        return 0x800A0000u | static_cast<uint32_t>(error.number);
    return static_cast<uint32_t>(error.number);
}

// ---- HostObject ----

void HostObject::AddMethod(std::string_view name, Method method) {
    // A method is a property with no setter, so assigning to it raises 438.
    AddProperty(name, std::move(method), nullptr);
}

void HostObject::AddProperty(std::string_view name, Method getter, Method setter) {
    // Adding a name already present, in any case, replaces that entry in place. This keeps its
    // member number and updates the stored spelling.
    std::string lower = LowerAscii(name);
    auto it = index_.find(lower);
    if (it != index_.end()) {
        entries_[it->second] = {std::string(name), std::move(getter), std::move(setter)};
        return;
    }
    index_[lower] = static_cast<int>(entries_.size());
    entries_.push_back({std::string(name), std::move(getter), std::move(setter)});
}

int HostObject::FindMember(std::string_view name) {
    auto it = index_.find(LowerAscii(name));
    return it == index_.end() ? kNoMember : it->second;
}

Value HostObject::Invoke(Context& context, int member, InvokeKind kind, std::span<Value> args) {
    // Member numbers are indexes into entries_, and one outside the table raises 438.
    if (member < 0 || member >= static_cast<int>(entries_.size()))
        RaiseError(438);
    Entry& e = entries_[member];
    // Let and Set go to the setter; every other kind uses the getter or method callback.
    if (kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet) {
        if (!e.setter)
            RaiseError(438);
        return e.setter(context, args);
    }
    if (!e.call)
        RaiseError(438);
    return e.call(context, args);
}

// ---- Engine: the public face of the interpreter ----

Engine::Engine(Host* host) : interpreter_(std::make_unique<Interpreter>(host)) {}

Engine::~Engine() = default;

void Engine::AddObject(std::string_view name, Ref<Object> object, bool globalMembers) {
    interpreter_->AddObject(name, std::move(object), globalMembers);
}

std::optional<ScriptError> Engine::Run(std::string_view code) {
    return interpreter_->Run(code);
}

std::optional<ScriptError> Engine::Call(std::string_view procedure, std::span<Value> args, Value* result) {
    return interpreter_->Call(procedure, args, result);
}

std::optional<ScriptError> Engine::Evaluate(std::string_view expression, Value& result) {
    return interpreter_->Evaluate(expression, result);
}

bool Engine::GetGlobal(std::string_view name, Value& out) {
    return interpreter_->GetGlobal(name, out);
}

void Engine::SetStepLimit(uint64_t steps) {
    interpreter_->SetStepLimit(steps);
}

void Engine::SetTimeLimit(std::chrono::milliseconds limit) {
    interpreter_->SetTimeLimit(limit);
}

void Engine::Interrupt() {
    interpreter_->Interrupt();
}

void Engine::SetMaxCallDepth(int depth) {
    interpreter_->SetMaxCallDepth(depth);
}

BuiltinRegistry& Engine::Builtins() {
    return interpreter_->Builtins();
}

Context& Engine::GetContext() {
    return interpreter_->GetContext();
}

Host& Engine::GetHost() {
    return interpreter_->GetHost();
}

Interpreter& InterpreterOf(Engine& engine) {
    return *engine.interpreter_;
}

} // namespace vbs
