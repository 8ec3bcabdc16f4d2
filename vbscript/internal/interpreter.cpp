#include "vbscript/internal/interpreter.h"

#include "vbscript/internal/parser.h"
#include "vbscript/internal/runtime_support.h"
#include "vbscript/internal/value_internal.h"

#include <algorithm>
#include <new>

namespace vbs {

// ---- the Err object and GetRef references ----

namespace {

class ErrObject final : public Object {
public:
    explicit ErrObject(Interpreter& engine) : engine_(engine) {}
    int FindMember(std::string_view name) override {
        static constexpr std::string_view names[] = {"Number",      "Description", "Source", "HelpFile",
                                                     "HelpContext", "Clear",       "Raise"};
        return FindMemberName(names, name);
    }
    Value Invoke(Context&, int member, InvokeKind kind, std::span<Value> args) override {
        const bool put = kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet;
        if (member == kDefaultMember)
            member = 0;
        switch (member) {
        case 0:
            if (put) {
                engine_.errNumber_ = args.back().ToLong();
                return {};
            }
            return Value::Long(engine_.errNumber_);
        case 1:
            if (put) {
                engine_.errDescription_ = args.back().ToText();
                return {};
            }
            return Value::String(engine_.errDescription_);
        case 2:
            if (put) {
                engine_.errSource_ = args.back().ToText();
                return {};
            }
            return Value::String(engine_.errSource_);
        case 3:
            if (put) {
                helpFile_ = args.back().ToText();
                return {};
            }
            return Value::String(helpFile_);
        case 4:
            if (put) {
                helpContext_ = args.back().ToLong();
                return {};
            }
            return Value::Long(helpContext_);
        case 5:
            engine_.ClearErr();
            helpFile_.clear();
            helpContext_ = 0;
            return {};
        case 6: {
            if (args.empty() || args[0].IsMissing())
                RaiseError(450);
            int32_t number = args[0].ToLong();
            if (number == 0)
                RaiseError(5); // raising "no error" is itself an invalid call
            auto given = [&](size_t i) { return args.size() > i && !args[i].IsMissing(); };
            // Arguments left out take what Err still holds (a re-raise keeps its source and text).
            const bool holding = engine_.errNumber_ != 0;
            std::string source = given(1)                              ? args[1].ToText()
                                 : holding && !engine_.errSource_.empty() ? engine_.errSource_
                                                                           : "Microsoft VBScript runtime error";
            std::string description = given(2) ? args[2].ToText()
                                      : holding && !engine_.errDescription_.empty()
                                          ? engine_.errDescription_
                                          : std::string(ErrorDescription(number));
            if (given(3))
                helpFile_ = args[3].ToText();
            if (given(4))
                helpContext_ = args[4].ToLong();
            throw ScriptError(number, std::move(description), std::move(source));
        }
        default:
            RaiseError(438);
        }
    }
    std::string TypeName() const override { return "Object"; }
    const void* MemberTableKey() const override { return this; }

private:
    Interpreter& engine_;
    std::string helpFile_;
    int32_t helpContext_ = 0;
};

class ProcedureRef final : public Object {
public:
    ProcedureRef(Interpreter& engine, const Procedure& proc, std::shared_ptr<const Program> owner)
        : engine_(engine), proc_(proc), owner_(std::move(owner)) {}
    int FindMember(std::string_view) override { return kNoMember; }
    Value Invoke(Context&, int member, InvokeKind kind, std::span<Value> args) override {
        if (member != kDefaultMember || kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet)
            RaiseError(438);
        return engine_.Invoke(proc_, nullptr, args);
    }
    std::string TypeName() const override { return "Object"; }

private:
    Interpreter& engine_;
    const Procedure& proc_;
    std::shared_ptr<const Program> owner_;
};

enum CoreId {
    kExecute,
    kExecuteGlobal,
    kEval,
    kGetRef,
    kIsObject,
    kTypeName,
    kVarType,
    kLBound,
    kUBound,
    kArray,
    kCreateObject,
    kErr,
    kIsArray,
    kGetObject,
    kCoreCount
};

constexpr const char* kCoreNames[kCoreCount] = {
    "execute", "executeglobal", "eval",  "getref",       "isobject", "typename", "vartype",
    "lbound",  "ubound",        "array", "createobject", "err",      "isarray",  "getobject",
};

// Marks the outermost run: stack base, budget start, current context.
struct StackDepth {
    Interpreter& e;
    explicit StackDepth(Interpreter& engine) : e(engine) {
        const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        if (++e.callDepth_ > e.maxCallDepth_ ||
            (e.stackBase_ > here && e.stackBase_ - here > e.stackBudget_)) {
            --e.callDepth_;
            RaiseError(28);
        }
    }
    ~StackDepth() { --e.callDepth_; }
};

} // namespace

// ---- Interpreter ----

struct RunScope {
    Interpreter& e;
    Context* savedContext;
    bool outermost;
    explicit RunScope(Interpreter& engine) : e(engine), outermost(engine.runDepth_ == 0) {
        savedContext = SetCurrentContext(&e.context_);
        if (outermost) {
            e.stackBase_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            e.callDepth_ = 0;
            e.stepsUsed_ = 0;
            e.runStart_ = std::chrono::steady_clock::now();
            e.interruptRequested_.store(false, std::memory_order_relaxed);
            e.stepsUntilCheck_ = 1;
            e.chunk_ = 0;
        }
        ++e.runDepth_;
    }
    ~RunScope() {
        --e.runDepth_;
        if (outermost)
            e.retired_.clear();
        SetCurrentContext(savedContext);
    }
};

Interpreter::Interpreter(Host* host)
    : ownedHost_(host ? nullptr : std::make_unique<Host>()), host_(host ? host : ownedHost_.get()),
      context_(*host_) {
    RegisterBuiltins(registry_);
    errObject_ = Ref<Object>(new ErrObject(*this));
    context_.SetBudgetPoll([](void* self) { static_cast<Interpreter*>(self)->PollBudget(); }, this);
}

Interpreter::~Interpreter() {
    // Objects the scripts still hold when the engine goes end as the language ends them: each one's
    // Class_Terminate runs (within the run budget; an error in it ends only that one).
    if (!instances_.empty()) {
        std::vector<GlobalEntry*> entries;
        for (auto& [name, g] : globals_) {
            if (g->kind == GlobalEntry::Kind::Variable)
                entries.push_back(g.get());
        }
        for (GlobalEntry* g : entries) {
            (void)Guarded([g] {
                Value released = std::move(g->value);
                g->value = Value();
            });
        }
    }
    shuttingDown_ = true;
    RunScope scope(*this);
    // Values may hold script objects whose classes live in the programs: drop values first.
    for (auto& [name, g] : globals_)
        g->value = Value();
    // Rings of objects: empty every survivor's fields until nothing is left to free.
    while (!instances_.empty()) {
        std::vector<Ref<Object>> alive;
        for (ClassInstance* inst : instances_)
            alive.emplace_back(inst);
        std::vector<Value> dropped;
        for (ClassInstance* inst : instances_)
            for (Value& v : inst->fields)
                dropped.push_back(std::move(v));
        const size_t before = instances_.size();
        dropped.clear();
        alive.clear();
        if (instances_.size() >= before)
            break; // held from outside the engine
    }
    globals_.clear();
    cache_.clear();
}

void Interpreter::AddObject(std::string_view name, Ref<Object> object, bool globalMembers) {
    std::string lower = LowerAscii(name);
    for (auto& item : hostItems_) {
        if (item.lower == lower) {
            item.object = std::move(object);
            item.globalMembers = globalMembers;
            return;
        }
    }
    hostItems_.push_back({lower, std::move(object), globalMembers});
}

GlobalEntry* Interpreter::FindGlobal(const std::string& lower) {
    auto it = globals_.find(lower);
    return it == globals_.end() ? nullptr : it->second.get();
}

GlobalEntry& Interpreter::DeclareGlobal(const std::string& lower) {
    auto& slot = globals_[lower];
    if (!slot)
        slot = std::make_unique<GlobalEntry>();
    return *slot;
}

bool Interpreter::GetGlobal(std::string_view name, Value& out) {
    GlobalEntry* g = FindGlobal(LowerAscii(name));
    if (!g || (g->kind != GlobalEntry::Kind::Variable && g->kind != GlobalEntry::Kind::Constant))
        return false;
    out = g->value;
    return true;
}

void Interpreter::CheckBudget() {
    stepsUsed_ += static_cast<uint64_t>(chunk_);
    if (interruptRequested_.load(std::memory_order_relaxed) || (stepLimit_ && stepsUsed_ >= stepLimit_) ||
        (timeLimit_.count() > 0 && std::chrono::steady_clock::now() - runStart_ > timeLimit_)) {
        stepsUntilCheck_ = 1;
        chunk_ = 0;
        throw ScriptError(kInterruptedError, "Script interrupted");
    }
    int64_t next = 4096;
    if (stepLimit_ && static_cast<uint64_t>(next) > stepLimit_ - stepsUsed_)
        next = static_cast<int64_t>(stepLimit_ - stepsUsed_);
    if (next < 1)
        next = 1;
    chunk_ = next;
    stepsUntilCheck_ = next;
}

void Interpreter::PollBudget() {
    if (runDepth_ == 0)
        return;
    if (interruptRequested_.load(std::memory_order_relaxed) ||
        (timeLimit_.count() > 0 && std::chrono::steady_clock::now() - runStart_ > timeLimit_)) {
        stepsUntilCheck_ = 1;
        chunk_ = 0;
        throw ScriptError(kInterruptedError, "Script interrupted");
    }
}

void Interpreter::SetErr(const ScriptError& e) {
    errNumber_ = e.number;
    errDescription_ = e.description;
    errSource_ = e.source;
}

void Interpreter::ClearErr() {
    errNumber_ = 0;
    errDescription_.clear();
    errSource_.clear();
}

std::shared_ptr<Program> Interpreter::Compile(std::string_view code, const ParseOptions& options) {
    std::string key;
    key.reserve(code.size() + 24);
    key += options.expressionOnly ? 'E' : 'S';
    key += std::to_string(options.outerScope ? options.outerScope->serial : 0);
    key += ':';
    key += code;
    auto it = cache_.find(key);
    if (it != cache_.end())
        return it->second;
    std::shared_ptr<Program> program = Parse(code, options);
    if (cache_.size() >= 256)
        cache_.clear(); // programs still in use are kept alive by their users
    cache_.emplace(std::move(key), program);
    return program;
}

void Interpreter::RunProgram(const std::shared_ptr<Program>& program, Frame* frame) {
    // Replaced code may still be executing (ExecuteGlobal inside the procedure it replaces): keep it
    // until the outermost run ends.
    auto retire = [this, &program](GlobalEntry& g) {
        if (g.owner && g.owner != program) {
            retired_.push_back(g.owner);
            if (retired_.size() > 1024) {
                std::sort(retired_.begin(), retired_.end());
                retired_.erase(std::unique(retired_.begin(), retired_.end()), retired_.end());
            }
        }
    };
    for (const auto& proc : program->procedures) {
        GlobalEntry& g = DeclareGlobal(LowerAscii(proc->name));
        retire(g);
        g.kind = GlobalEntry::Kind::Procedure;
        g.value = Value();
        g.proc = proc.get();
        g.cls = nullptr;
        g.owner = program;
    }
    for (const auto& cls : program->classes) {
        GlobalEntry& g = DeclareGlobal(LowerAscii(cls->name));
        retire(g);
        g.kind = GlobalEntry::Kind::Class;
        g.value = Value();
        g.cls = cls.get();
        g.proc = nullptr;
        g.owner = program;
    }
    for (const auto& name : program->globalNames) {
        if (frame && frame->locals)
            break;
        GlobalEntry& g = DeclareGlobal(LowerAscii(name));
        if (g.kind == GlobalEntry::Kind::Procedure || g.kind == GlobalEntry::Kind::Class) {
            g.kind = GlobalEntry::Kind::Variable;
            g.proc = nullptr;
            g.cls = nullptr;
        }
    }
    Frame global;
    global.engine = this;
    Frame& f = frame ? *frame : global;
    std::shared_ptr<Program> keep = program;
    if (!(frame && frame->locals)) {
        // Constants first, wherever they stand; each runs again at its own line (same value).
        for (const ConstStmt* constant : program->constants) {
            try {
                constant->Exec(f);
            } catch (ScriptError&) {
                // Reported where the statement itself runs.
            }
        }
    }
    program->code.Run(f);
}

std::optional<ScriptError> Interpreter::Guarded(const std::function<void()>& body) {
    RunScope scope(*this);
    try {
        body();
    } catch (ScriptError& e) {
        if (e.line < 0)
            e.line = 0;
        return e;
    } catch (const std::bad_alloc&) {
        return ScriptError(7, std::string(ErrorDescription(7)));
    } catch (const std::length_error&) {
        return ScriptError(7, std::string(ErrorDescription(7)));
    }
    return std::nullopt;
}

std::optional<ScriptError> Interpreter::Run(std::string_view code) {
    return Guarded([&] { RunProgram(Compile(code, {}), nullptr); });
}

std::optional<ScriptError> Interpreter::Call(std::string_view procedure, std::span<Value> args, Value* result) {
    return Guarded([&] {
        GlobalEntry* g = FindGlobal(LowerAscii(procedure));
        if (!g || g->kind != GlobalEntry::Kind::Procedure)
            RaiseError(13);
        std::shared_ptr<const Program> keep = g->owner;
        std::vector<Value> copy(args.begin(), args.end());
        Value r = Invoke(*g->proc, nullptr, copy);
        if (result)
            *result = std::move(r);
    });
}

std::optional<ScriptError> Interpreter::Evaluate(std::string_view expression, Value& result) {
    return Guarded([&] {
        ParseOptions options;
        options.expressionOnly = true;
        auto program = Compile(expression, options);
        Frame f;
        f.engine = this;
        result = program->expression->Eval(f);
    });
}

Value Interpreter::Invoke(const Procedure& p, ClassInstance* me, std::span<Value> args) {
    if (args.size() != p.params.size())
        RaiseError(450);
    StackDepth depth(*this);
    Tick();
    ValueBuffer<8> locals(static_cast<size_t>(p.slotCount));
    Value* slots = locals.Data();
    for (size_t i = 0; i < args.size(); ++i) {
        const Param& prm = p.params[i];
        Value& a = args[i];
        if (a.GetType() == Type::Ref && prm.byVal)
            slots[prm.slot] = *a.RefTarget();
        else
            slots[prm.slot] = std::move(a);
    }
    Ref<Object> keepMe(me);
    Frame f;
    f.engine = this;
    f.locals = slots;
    f.proc = &p;
    f.me = me;
    p.body.Run(f);
    if (p.resultSlot >= 0)
        return std::move(slots[p.resultSlot]);
    return Value();
}

Value Interpreter::InvokeFrom(Frame& caller, const Procedure& p, ClassInstance* me, const ExprList& args) {
    if (args.size() != p.params.size())
        RaiseError(450);
    ValueBuffer<8> locals(static_cast<size_t>(p.slotCount));
    Value* slots = locals.Data();
    std::optional<ArrayLocks> locks; // made only when an array element goes ByRef
    for (size_t i = 0; i < args.size(); ++i) {
        Value& slot = slots[p.params[i].slot];
        if (!args[i]) {
            slot = Value::Missing();
            continue;
        }
        // Only a name has storage of its own to pass ByRef; anything else passes its value.
        if (!p.params[i].byVal && args[i]->node == Expr::Node::Name) {
            Ref<ArrayData> hold;
            if (Value* addr = args[i]->Address(caller, hold)) {
                slot = Value::MakeRef(addr);
                if (hold) {
                    if (!locks)
                        locks.emplace();
                    locks->Hold(std::move(hold));
                }
                continue;
            }
        }
        slot = args[i]->Eval(caller);
    }
    StackDepth depth(*this);
    Tick();
    Ref<Object> keepMe(me);
    Frame f;
    f.engine = this;
    f.locals = slots;
    f.proc = &p;
    f.me = me;
    p.body.Run(f);
    if (p.resultSlot >= 0)
        return std::move(slots[p.resultSlot]);
    return Value();
}

Value Interpreter::NewInstance(const std::string& className) {
    std::string lower = LowerAscii(className);
    if (GlobalEntry* g = FindGlobal(lower); g && g->kind == GlobalEntry::Kind::Class) {
        Ref<ClassInstance> inst(new ClassInstance(*this, *g->cls, g->owner));
        inst->Initialize();
        return Value::Object(Ref<Object>(inst.Get()));
    }
    if (ObjectFactory factory = registry_.FindClass(lower))
        return Value::Object(factory(context_));
    RaiseError(506);
}

int Interpreter::FindCoreBuiltin(const std::string& lower) const {
    for (int i = 0; i < kCoreCount; ++i)
        if (lower == kCoreNames[i])
            return i;
    return -1;
}

Value Interpreter::CallCoreBuiltin(int id, Frame& f, const ExprList& args, const std::string&) {
    auto arity = [&](size_t lo, size_t hi) {
        if (args.size() < lo || args.size() > hi)
            RaiseError(450);
    };
    auto arg = [&](size_t i) { return i < args.size() ? EvalArg(f, args[i]) : Value::Missing(); };
    switch (id) {
    case kExecute:
    case kExecuteGlobal: {
        arity(1, 1);
        std::string code = arg(0).ToString();
        StackDepth depth(*this);
        ParseOptions options;
        if (id == kExecute)
            options.outerScope = f.proc;
        auto program = Compile(code, options);
        if (id == kExecute && f.locals) {
            if (!f.executedLocals)
                f.executedLocals = std::make_shared<std::unordered_map<std::string, Value>>();
            Frame inner = f;
            inner.resumeNext = false;
            RunProgram(program, &inner);
        } else {
            RunProgram(program, nullptr);
        }
        return Value();
    }
    case kEval: {
        arity(1, 1);
        std::string code = arg(0).ToString();
        StackDepth depth(*this);
        ParseOptions options;
        options.outerScope = f.proc;
        options.expressionOnly = true;
        auto program = Compile(code, options);
        Frame inner = f;
        inner.resumeNext = false;
        return program->expression->Eval(inner);
    }
    case kGetRef: {
        arity(1, 1);
        std::string name = LowerAscii(arg(0).ToString());
        GlobalEntry* g = FindGlobal(name);
        if (!g || g->kind != GlobalEntry::Kind::Procedure)
            RaiseError(5);
        return Value::Object(Ref<Object>(new ProcedureRef(*this, *g->proc, g->owner)));
    }
    case kIsObject:
        arity(1, 1);
        return Value::Boolean(arg(0).IsObject());
    case kIsArray:
        arity(1, 1);
        return Value::Boolean(arg(0).IsArray());
    case kTypeName:
        arity(1, 1);
        return Value::String(arg(0).TypeName());
    case kVarType:
        arity(1, 1);
        return Value::Integer(static_cast<int16_t>(arg(0).VarType()));
    case kLBound:
    case kUBound: {
        arity(1, 2);
        Value a = arg(0);
        if (!a.IsArray())
            RaiseError(13);
        int32_t dim = args.size() > 1 && args[1] ? arg(1).ToLong() : 1;
        ArrayData* data = a.RawArray();
        if (dim < 1 || dim > data->Dimensions())
            RaiseError(9);
        return Value::Long(id == kLBound ? 0 : data->counts[dim - 1] - 1);
    }
    case kArray: {
        std::vector<Value> items;
        items.reserve(args.size());
        for (size_t i = 0; i < args.size(); ++i)
            items.push_back(arg(i));
        return Value::ArrayOf(std::move(items));
    }
    case kCreateObject: {
        arity(1, 2);
        std::string progId = arg(0).ToString();
        if (ObjectFactory factory = registry_.FindCreatable(progId))
            return Value::Object(factory(context_));
        RaiseError(429);
    }
    case kGetObject:
        RaiseError(429);
    case kErr: {
        Value err = Value::Object(errObject_);
        if (args.empty())
            return err;
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        return IndexValue(f, err, vals.Span());
    }
    default:
        RaiseError(13);
    }
}

Value Context::CallMember(const Value& object, std::string_view name, InvokeKind kind,
                          std::span<Value> args) {
    Object* obj = object.IsObject() ? object.RawObject() : nullptr;
    if (!obj)
        RaiseError(424);
    Ref<Object> keep(obj);
    int member = name.empty() ? Object::kDefaultMember : obj->FindMember(name);
    if (member == Object::kNoMember)
        RaiseError(438);
    return obj->Invoke(*this, member, kind, args);
}

// ---- ClassInstance ----

namespace {
constexpr int32_t kFieldBase = 1 << 20;
}

ClassInstance::ClassInstance(Interpreter& engine, const ClassDef& def, std::shared_ptr<const Program> owner)
    : engine_(engine), def_(def), owner_(std::move(owner)) {
    fields.resize(def.fields.size());
    registryIndex = engine_.instances_.size();
    engine_.instances_.push_back(this);
}

ClassInstance::~ClassInstance() {
    auto& list = engine_.instances_;
    ClassInstance* last = list.back();
    list[registryIndex] = last;
    last->registryIndex = registryIndex;
    list.pop_back();
}

void ClassInstance::Initialize() {
    Frame f;
    f.engine = &engine_;
    f.me = this;
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        const auto& field = def_.fields[i];
        if (!field.isArray)
            continue;
        auto a = MakeRef<ArrayData>();
        size_t total = 1;
        for (const auto& b : field.bounds) {
            int32_t upper = EvalArg(f, b).ToLong();
            if (upper < -1 || upper > (16 << 20))
                RaiseError(9);
            a->counts.push_back(upper + 1);
            total *= static_cast<size_t>(upper + 1);
            if (total > kMaxArrayElements)
                RaiseError(7);
        }
        a->items.resize(field.bounds.empty() ? 0 : total);
        a->fixedSize = !field.bounds.empty();
        fields[i] = Value::Array(std::move(a));
    }
    if (def_.initialize)
        engine_.Invoke(*def_.initialize, this, {});
}

void ClassInstance::LastReleased() noexcept {
    if (def_.terminate && !terminated_ && !engine_.ShuttingDown()) {
        terminated_ = true;
        refCount_ = 1;
        try {
            RunScope scope(engine_);
            engine_.Invoke(*def_.terminate, this, {});
        } catch (...) {
            // Errors in Class_Terminate are not reported, as in the Windows engine.
        }
        if (--refCount_ > 0)
            return; // kept alive by the terminate code
    }
    Object::LastReleased();
}

int ClassInstance::FindMember(std::string_view name) {
    std::string lower = LowerAscii(name);
    if (auto it = def_.memberIndex.find(lower); it != def_.memberIndex.end())
        return def_.members[it->second].isPublic ? it->second : kNoMember;
    if (auto it = def_.fieldIndex.find(lower); it != def_.fieldIndex.end())
        return def_.fields[it->second].isPublic ? kFieldBase + it->second : kNoMember;
    return kNoMember;
}

Value ClassInstance::CallMemberIndex(int32_t member, std::span<Value> args, InvokeKind kind, bool) {
    Ref<Object> keep(this);
    if (member == kDefaultMember) {
        if (def_.defaultMember < 0)
            RaiseError(438);
        member = def_.defaultMember;
    }
    if (member >= kFieldBase) {
        Value& field = fields.at(static_cast<size_t>(member - kFieldBase));
        Frame f;
        f.engine = &engine_;
        f.me = this;
        if (kind == InvokeKind::PropertyLet || kind == InvokeKind::PropertySet) {
            if (args.empty())
                RaiseError(450);
            Value v = std::move(args.back());
            if (kind == InvokeKind::PropertySet && !v.IsObject())
                RaiseError(424);
            if (kind == InvokeKind::PropertyLet && v.IsObject())
                v = v.Dereferenced(&engine_.GetContext());
            if (args.size() == 1) {
                field = std::move(v);
                return Value();
            }
            AssignIndexed(f, field, args.first(args.size() - 1), std::move(v),
                          kind == InvokeKind::PropertySet);
            return Value();
        }
        if (args.empty())
            return field;
        return IndexValue(f, field, args);
    }
    if (member < 0 || member >= static_cast<int32_t>(def_.members.size()))
        RaiseError(438);
    const ClassDef::Member& m = def_.members[member];
    const Procedure* proc = nullptr;
    switch (kind) {
    case InvokeKind::Method:
    case InvokeKind::PropertyGet:
        proc = m.get ? m.get : m.sub;
        break;
    case InvokeKind::PropertyLet:
        proc = m.let ? m.let : m.set;
        if (proc == m.set && proc && !args.empty() && !args.back().IsObject())
            proc = nullptr;
        if (!proc && m.get && !m.sub && args.size() > 0) {
            // obj.Prop(i) = v on a Property Get that returns an object or array: not assignable.
            RaiseError(450);
        }
        break;
    case InvokeKind::PropertySet:
        proc = m.set ? m.set : m.let;
        break;
    }
    if (!proc)
        RaiseError(438);
    if (kind == InvokeKind::PropertyLet && proc == m.let && !args.empty() && args.back().IsObject())
        args.back() = args.back().Dereferenced(&engine_.GetContext());
    return engine_.Invoke(*proc, this, args);
}

Value ClassInstance::Invoke(Context&, int member, InvokeKind kind, std::span<Value> args) {
    return CallMemberIndex(member, args, kind);
}

Value ClassInstance::CallMember(Frame& f, const std::string& name, const ExprList& args, bool parens,
                                InvokeKind kind, Value* newValue, bool viaMe) {
    Ref<Object> keep(this);
    std::string lower = LowerAscii(name);
    if (auto it = def_.memberIndex.find(lower); it != def_.memberIndex.end()) {
        const ClassDef::Member& m = def_.members[it->second];
        if (!m.isPublic && !viaMe)
            RaiseError(438);
        if (kind == InvokeKind::Method || kind == InvokeKind::PropertyGet) {
            const Procedure* proc = m.get ? m.get : m.sub;
            if (!proc)
                RaiseError(438);
            return engine_.InvokeFrom(f, *proc, this, args);
        }
        ArgValues vals(args.size() + 1);
        EvalArgs(f, args, vals);
        vals[args.size()] = std::move(*newValue);
        return CallMemberIndex(it->second, vals.Span(), kind);
    }
    if (auto it = def_.fieldIndex.find(lower); it != def_.fieldIndex.end()) {
        if (!def_.fields[it->second].isPublic && !viaMe)
            RaiseError(438);
        const size_t extra = newValue ? 1 : 0;
        ArgValues vals(args.size() + extra);
        EvalArgs(f, args, vals);
        if (newValue)
            vals[args.size()] = std::move(*newValue);
        (void)parens;
        return CallMemberIndex(kFieldBase + it->second, vals.Span(), kind);
    }
    RaiseError(438);
}

} // namespace vbs
