#include "vbscript/internal/runtime_support.h"
#include "vbscript/internal/variant_operations.h"

#include <cmath>

namespace vbs {

namespace {

inline bool IsInt(Type t) {
    return t == Type::Integer || t == Type::Long;
}
inline int32_t IntOf(const Value& v) {
    return v.GetType() == Type::Integer ? v.RawInteger() : v.RawLong();
}
inline double NumberOf(const Value& v) {
    return v.GetType() == Type::Double ? v.RawDouble() : IntOf(v);
}

// Integer and Long operands: the result keeps the wider type, and goes to Long or Double on overflow.
inline Value IntResult(int64_t r, Type ta, Type tb) {
    if (ta == Type::Integer && tb == Type::Integer && r >= -32768 && r <= 32767)
        return Value::Integer(static_cast<int16_t>(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Value::Long(static_cast<int32_t>(r));
    return Value::Double(static_cast<double>(r));
}

} // namespace

void RaiseNamed(int32_t number, const std::string&) {
    RaiseError(number);
}

bool Truth(const Value& v) {
    switch (v.GetType()) {
    case Type::Boolean:
        return v.RawBool();
    case Type::Null:
        return false;
    default:
        return v.ToBool();
    }
}

bool Expr::Test(Frame& f) const {
    return Truth(Eval(f));
}

void Expr::Assign(Frame&, Value, bool) const {
    RaiseError(501);
}

void EvalArgs(Frame& f, const ExprList& args, ArgValues& out, size_t offset) {
    for (size_t i = 0; i < args.size(); ++i)
        out[offset + i] = EvalArg(f, args[i]);
}

void EvalArgsFor(Frame& f, const Procedure& proc, const ExprList& args, ArgValues& out, ArrayLocks& locks) {
    if (args.size() != proc.params.size())
        RaiseError(450);
    for (size_t i = 0; i < args.size(); ++i) {
        if (!args[i]) {
            out[i] = Value::Missing();
            continue;
        }
        if (!proc.params[i].byVal) {
            Ref<ArrayData> hold;
            if (Value* addr = args[i]->Address(f, hold)) {
                out[i] = Value::MakeRef(addr);
                if (hold)
                    locks.Hold(std::move(hold));
                continue;
            }
        }
        out[i] = args[i]->Eval(f);
    }
}

Value* ArrayElement(ArrayData* a, std::span<Value> idx) {
    if (static_cast<int32_t>(idx.size()) != a->Dimensions())
        RaiseError(9);
    size_t offset = 0, mult = 1;
    for (size_t d = 0; d < idx.size(); ++d) {
        const Value& v = idx[d];
        int32_t i = v.GetType() == Type::Integer ? v.RawInteger()
                    : v.GetType() == Type::Long  ? v.RawLong()
                                                 : v.ToLong();
        if (i < 0 || i >= a->counts[d])
            RaiseError(9);
        offset += static_cast<size_t>(i) * mult;
        mult *= static_cast<size_t>(a->counts[d]);
    }
    return &a->items[offset];
}

namespace {
// Indexes become Longs before any array storage is touched: converting an object index runs
// script code (its default property), which could change the array.
void NormalizeIndexes(std::span<Value> args) {
    for (Value& v : args)
        if (v.GetType() != Type::Integer && v.GetType() != Type::Long)
            v = Value::Long(v.ToLong());
}
} // namespace

Value IndexValue(Frame& f, const Value& container, std::span<Value> args) {
    if (container.IsArray())
        NormalizeIndexes(args);
    if (container.IsArray())
        return *ArrayElement(container.RawArray(), args);
    if (container.IsObject()) {
        Object* obj = container.RawObject();
        if (!obj)
            RaiseError(91);
        Ref<Object> keep(obj);
        return obj->Invoke(f.engine->GetContext(), Object::kDefaultMember, InvokeKind::PropertyGet, args);
    }
    RaiseError(13);
}

void AssignIndexed(Frame& f, Value& container, std::span<Value> args, Value v, bool isSet) {
    if (container.IsArray()) {
        NormalizeIndexes(args);
        if (!container.IsArray())
            RaiseError(13);
        ArrayData* a = container.MutableArray();
        *ArrayElement(a, args) = std::move(v);
        return;
    }
    if (container.IsObject()) {
        Object* obj = container.RawObject();
        if (!obj)
            RaiseError(91);
        Ref<Object> keep(obj);
        std::vector<Value> all(args.begin(), args.end());
        all.push_back(std::move(v));
        obj->Invoke(f.engine->GetContext(), Object::kDefaultMember,
                    isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet, all);
        return;
    }
    RaiseError(13);
}

// ---- NameCall ----

void NameCall::BindNow(Frame& f) const {
    Interpreter& e = *f.engine;
    // In code Execute runs inside a procedure, a variable is looked up anew at every use: the same
    // compiled text may run in a call that declared the name with Dim and in one that did not.
    if (inExecutedCode && f.executedLocals && f.executedLocals->count(lower)) {
        bind = Bind::ExecutedLocal;
        return;
    }
    if (GlobalEntry* g = e.FindGlobal(lower)) {
        bind = inExecutedCode && g->kind == GlobalEntry::Kind::Variable ? Bind::ExecutedLocal : Bind::Global;
        global = g;
        return;
    }
    if (int id = e.FindCoreBuiltin(lower); id >= 0) {
        bind = Bind::CoreBuiltin;
        core = id;
        return;
    }
    if (const BuiltinFunction* b = e.Builtins().FindFunction(lower)) {
        bind = Bind::Builtin;
        builtin = b;
        return;
    }
    if (const Value* c = e.Builtins().FindConstant(lower)) {
        bind = Bind::Constant;
        constant = *c;
        return;
    }
    for (const auto& item : e.HostItems()) {
        if (item.lower == lower) {
            bind = Bind::HostItem;
            hostObject = item.object.Get();
            return;
        }
    }
    for (const auto& item : e.HostItems()) {
        if (!item.globalMembers)
            continue;
        int m = item.object->FindMember(name);
        if (m != Object::kNoMember) {
            bind = Bind::HostMember;
            hostObject = item.object.Get();
            member = m;
            return;
        }
    }
    if (optionExplicit)
        RaiseError(500);
    if (implicitSlot >= 0 && f.locals) {
        bind = Bind::Local;
        slot = implicitSlot;
        return;
    }
    bind = inExecutedCode ? Bind::ExecutedLocal : Bind::Global;
    global = &e.DeclareGlobal(lower);
}

Value* MeFieldSlot(Frame& f, int32_t slot) {
    return &f.me->fields[slot];
}

Value* ExecutedLocalSlot(Frame& f, const std::string& lower, bool declaredHere) {
    if (f.executedLocals) {
        // A Dim of the text itself declares before the text runs, wherever it stands in it.
        if (declaredHere)
            return &(*f.executedLocals)[lower];
        if (auto it = f.executedLocals->find(lower); it != f.executedLocals->end())
            return &it->second;
    }
    GlobalEntry& g = f.engine->DeclareGlobal(lower);
    // The name may have become a procedure or a class since (ExecuteGlobal): no storage then, as
    // for a global bound so.
    if (g.kind != GlobalEntry::Kind::Variable && g.kind != GlobalEntry::Kind::Constant)
        return nullptr;
    return &g.value;
}

namespace {

// The global that code Execute runs inside a procedure names, when it is no variable of that call
// (an executed local) and the global is now a procedure or a class; nullptr otherwise.
const GlobalEntry* ExecutedNonVariable(Frame& f, const NameCall& n) {
    if (!n.inExecutedCode || (f.executedLocals && f.executedLocals->count(n.lower)))
        return nullptr;
    const GlobalEntry* g = f.engine->FindGlobal(n.lower);
    if (!g || g->kind == GlobalEntry::Kind::Variable || g->kind == GlobalEntry::Kind::Constant)
        return nullptr;
    return g;
}

} // namespace

Value NameCall::Eval(Frame& f) const {
    if (!parens) {
        if (bind == Bind::Local) {
            const Value& v = f.locals[slot];
            return v.GetType() == Type::Ref ? *v.RefTarget() : v;
        }
        if (bind == Bind::Global && global->kind == GlobalEntry::Kind::Variable)
            return global->value;
    }
    if (bind == Bind::Global && global->kind == GlobalEntry::Kind::Procedure)
        return f.engine->InvokeFrom(f, *global->proc, nullptr, args);
    return Call(f, false);
}

void NameCall::Exec(Frame& f) const {
    (void)Call(f, true);
}

Value NameCall::Call(Frame& f, bool asStatement) const {
    if (bind == Bind::Unbound)
        BindNow(f);
    switch (bind) {
    case Bind::Local:
    case Bind::ResultOf:
    case Bind::MeField:
    case Bind::ExecutedLocal:
    case Bind::Global: {
        if (bind == Bind::Global && global->kind == GlobalEntry::Kind::Procedure) {
            return f.engine->InvokeFrom(f, *global->proc, nullptr, args);
        }
        if (bind == Bind::Global && global->kind == GlobalEntry::Kind::Class)
            RaiseError(13);
        if (bind == Bind::ExecutedLocal) {
            // Used as a variable where it is now a Sub or a Function: called, as the same text
            // run outside the procedure would call it.
            if (const GlobalEntry* g = ExecutedNonVariable(f, *this)) {
                if (g->kind == GlobalEntry::Kind::Procedure)
                    return f.engine->InvokeFrom(f, *g->proc, nullptr, args);
                RaiseError(13);
            }
        }
        Value* v = VariableSlot(f);
        if (args.empty()) {
            if (asStatement && !v->IsObject())
                RaiseError(13);
            if (parens && v->IsObject() && v->RawObject())
                return IndexValue(f, *v, {});
            return *v;
        }
        if (args.size() == 1 && args[0]) {
            // One index: the usual array read, without the general argument list.
            Value index;
            const Value* at = FastRead(*args[0], f);
            if (!at) {
                index = args[0]->Eval(f);
                at = &index;
            }
            Value* container = VariableSlot(f);
            if (container->IsArray() && IsInt(at->GetType())) {
                const ArrayData* a = container->RawArray();
                if (a->counts.size() == 1) {
                    const int32_t i = IntOf(*at);
                    if (i < 0 || i >= a->counts[0])
                        RaiseError(9);
                    return a->items[static_cast<size_t>(i)];
                }
            }
            ArgValues vals(1);
            vals[0] = *at;
            return IndexValue(f, *container, vals.Span());
        }
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        return IndexValue(f, *VariableSlot(f), vals.Span());
    }
    case Bind::MeProc: {
        const ClassDef::Member& m = f.me->Def().members[slot];
        const Procedure* proc = m.get ? m.get : m.sub;
        if (!proc)
            RaiseError(438);
        return f.engine->InvokeFrom(f, *proc, f.me, args);
    }
    case Bind::CoreBuiltin:
        return f.engine->CallCoreBuiltin(core, f, args, name);
    case Bind::Builtin: {
        if (static_cast<int>(args.size()) < builtin->minArgs ||
            (builtin->maxArgs >= 0 && static_cast<int>(args.size()) > builtin->maxArgs))
            RaiseError(450);
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        return builtin->function(f.engine->GetContext(), vals.Span());
    }
    case Bind::Constant:
        if (!args.empty())
            RaiseError(13);
        return constant;
    case Bind::HostItem: {
        Value obj = Value::Object(Ref<Object>(hostObject));
        if (args.empty())
            return obj;
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        return IndexValue(f, obj, vals.Span());
    }
    case Bind::HostMember: {
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        Ref<Object> keep(hostObject);
        return hostObject->Invoke(f.engine->GetContext(), member,
                                  args.empty() && !parens ? InvokeKind::PropertyGet : InvokeKind::Method,
                                  vals.Span());
    }
    case Bind::Unbound:
        break;
    }
    RaiseError(13);
}

Value* NameCall::Address(Frame& f, Ref<ArrayData>& hold) const {
    if (bind == Bind::Unbound)
        BindNow(f);
    if (bind == Bind::Global && global->kind != GlobalEntry::Kind::Variable)
        return nullptr;
    Value* v = VariableSlot(f);
    if (!v)
        return nullptr;
    if (args.empty())
        return parens ? nullptr : v;
    if (!v->IsArray())
        return nullptr;
    ArgValues vals(args.size());
    EvalArgs(f, args, vals);
    for (size_t i = 0; i < vals.Size(); ++i)
        vals[i] = Value::Long(vals[i].ToLong());
    v = VariableSlot(f);
    if (!v->IsArray())
        return nullptr;
    ArrayData* a = v->MutableArray();
    Value* element = ArrayElement(a, vals.Span());
    hold = Ref<ArrayData>(a);
    ++a->locks;
    return element;
}

void NameCall::Assign(Frame& f, Value v, bool isSet) const {
    if (bind == Bind::Unbound)
        BindNow(f);
    if (isSet) {
        if (!v.IsObject())
            RaiseError(424);
    } else if (v.IsObject() && bind != Bind::MeProc) {
        v = v.Dereferenced(&f.engine->GetContext());
    }
    switch (bind) {
    case Bind::Local:
    case Bind::ResultOf:
    case Bind::MeField:
    case Bind::ExecutedLocal:
    case Bind::Global: {
        if (bind == Bind::Global && global->kind != GlobalEntry::Kind::Variable)
            RaiseError(501);
        if (bind == Bind::ExecutedLocal && ExecutedNonVariable(f, *this))
            RaiseError(501);
        if (args.empty()) {
            *VariableSlot(f) = std::move(v);
            return;
        }
        if (args.size() == 1 && args[0]) {
            // One index: the usual array write, without the general argument list.
            Value index;
            const Value* at = FastRead(*args[0], f);
            if (!at) {
                index = args[0]->Eval(f);
                at = &index;
            }
            Value* container = VariableSlot(f);
            if (container->IsArray() && IsInt(at->GetType()) && container->RawArray()->counts.size() == 1) {
                const int32_t i = IntOf(*at);
                ArrayData* a = container->MutableArray();
                if (i < 0 || i >= a->counts[0])
                    RaiseError(9);
                a->items[static_cast<size_t>(i)] = std::move(v);
                return;
            }
            ArgValues vals(1);
            vals[0] = *at;
            AssignIndexed(f, *container, vals.Span(), std::move(v), isSet);
            return;
        }
        ArgValues vals(args.size());
        EvalArgs(f, args, vals);
        AssignIndexed(f, *VariableSlot(f), vals.Span(), std::move(v), isSet);
        return;
    }
    case Bind::MeProc: {
        const ClassDef::Member& m = f.me->Def().members[slot];
        const Procedure* proc = isSet ? m.set : m.let;
        if (!proc && !isSet && m.set && v.IsObject())
            proc = m.set;
        if (!proc)
            RaiseError(isSet ? 438 : 501);
        if (!isSet && v.IsObject())
            v = v.Dereferenced(&f.engine->GetContext());
        if (proc->params.size() != args.size() + 1)
            RaiseError(450);
        ArgValues vals(args.size() + 1);
        EvalArgs(f, args, vals);
        vals[args.size()] = std::move(v);
        f.engine->Invoke(*proc, f.me, vals.Span());
        return;
    }
    case Bind::HostMember: {
        ArgValues vals(args.size() + 1);
        EvalArgs(f, args, vals);
        vals[args.size()] = std::move(v);
        Ref<Object> keep(hostObject);
        hostObject->Invoke(f.engine->GetContext(), member,
                           isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet, vals.Span());
        return;
    }
    default:
        RaiseError(501);
    }
}

// ---- MemberCall ----

Value MemberCall::Target(Frame& f) const {
    if (!object) {
        // ".name" with no With around it.
        if (!f.with)
            RaiseError(505);
        return f.with->object;
    }
    return object->Eval(f);
}

Value MemberCall::Call(Frame& f, InvokeKind kind, Value* newValue) const {
    Value target = Target(f);
    Object* obj = target.IsObject() ? target.RawObject() : nullptr;
    // A member of Nothing (or of no object at all) wants an object.
    if (!obj)
        RaiseError(424);
    const void* key = obj->MemberTableKey();
    int32_t id;
    if (key && key == cacheKey) {
        id = cacheMember;
    } else {
        if (auto* inst = dynamic_cast<ClassInstance*>(obj))
            return inst->CallMember(f, name, args, parens, kind, newValue, objectIsMe);
        id = obj->FindMember(name);
        if (id == Object::kNoMember)
            RaiseError(438);
        if (key) {
            cacheKey = key;
            cacheMember = id;
        }
    }
    const size_t extra = newValue ? 1 : 0;
    ArgValues vals(args.size() + extra);
    EvalArgs(f, args, vals);
    if (newValue)
        vals[args.size()] = std::move(*newValue);
    if (kind == InvokeKind::Method && args.empty() && !parens)
        kind = InvokeKind::PropertyGet;
    return obj->Invoke(f.engine->GetContext(), id, kind, vals.Span());
}

Value MemberCall::Eval(Frame& f) const {
    return Call(f, InvokeKind::Method, nullptr);
}

void MemberCall::Exec(Frame& f) const {
    Value target = Target(f);
    Object* obj = target.IsObject() ? target.RawObject() : nullptr;
    // A member of Nothing (or of no object at all) wants an object.
    if (!obj)
        RaiseError(424);
    const void* key = obj->MemberTableKey();
    int32_t id;
    if (key && key == cacheKey) {
        id = cacheMember;
    } else {
        if (auto* inst = dynamic_cast<ClassInstance*>(obj)) {
            (void)inst->CallMember(f, name, args, parens, InvokeKind::Method, nullptr, objectIsMe);
            return;
        }
        id = obj->FindMember(name);
        if (id == Object::kNoMember)
            RaiseError(438);
        if (key) {
            cacheKey = key;
            cacheMember = id;
        }
    }
    ArgValues vals(args.size());
    EvalArgs(f, args, vals);
    (void)obj->Invoke(f.engine->GetContext(), id, InvokeKind::Method, vals.Span());
}

void MemberCall::Assign(Frame& f, Value v, bool isSet) const {
    if (isSet && !v.IsObject())
        RaiseError(424);
    (void)Call(f, isSet ? InvokeKind::PropertySet : InvokeKind::PropertyLet, &v);
}

// ---- IndexCall ----

Value IndexCall::Eval(Frame& f) const {
    Value container = base->Eval(f);
    ArgValues vals(args.size());
    EvalArgs(f, args, vals);
    return IndexValue(f, container, vals.Span());
}

void IndexCall::Assign(Frame& f, Value v, bool isSet) const {
    // a(1)(2) = v: only objects can take this (arrays inside arrays are copies).
    Value container = base->Eval(f);
    if (!container.IsObject())
        RaiseError(501);
    ArgValues vals(args.size());
    EvalArgs(f, args, vals);
    AssignIndexed(f, container, vals.Span(), std::move(v), isSet);
}

// ---- operators ----

namespace {

[[gnu::always_inline]] inline Value ApplyBinary(BinOp op, const Value& a, const Value& b) {
    const Type ta = a.GetType(), tb = b.GetType();
    switch (op) {
    case BinOp::Add:
    case BinOp::Sub:
    case BinOp::Mul: {
        if (IsInt(ta) && IsInt(tb)) {
            const int64_t x = IntOf(a), y = IntOf(b);
            return IntResult(op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y, ta, tb);
        }
        if ((ta == Type::Double || IsInt(ta)) && (tb == Type::Double || IsInt(tb))) {
            const double x = NumberOf(a), y = NumberOf(b);
            const double r = op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y;
            if (std::isfinite(r))
                return Value::Double(r);
        }
        return op == BinOp::Add ? Add(a, b) : op == BinOp::Sub ? Subtract(a, b) : Multiply(a, b);
    }
    case BinOp::Div:
        return Divide(a, b);
    case BinOp::IntDiv:
        return IntDivide(a, b);
    case BinOp::Mod:
        return Modulo(a, b);
    case BinOp::Pow:
        return Power(a, b);
    case BinOp::Concat:
        return Concat(a, b);
    case BinOp::And:
        return And(a, b);
    case BinOp::Or:
        return Or(a, b);
    case BinOp::Xor:
        return Xor(a, b);
    case BinOp::Eqv:
        return Eqv(a, b);
    case BinOp::Imp:
        return Imp(a, b);
    }
    return Value();
}

} // namespace

// A literal or plain variable on both sides is read where it lives; otherwise both sides are
// evaluated, left first (re-reading a plain left side costs nothing and changes nothing).
namespace {

// The general ways, kept out of line so that the quick ones above them need no frame of their own.
[[gnu::noinline]] Value ApplyBinaryOutOfLine(BinOp op, const Value& a, const Value& b) {
    return ApplyBinary(op, a, b);
}

[[gnu::always_inline]] inline Value EvalBinary(Frame& f, BinOp op, const Expr& left, const Expr& right) {
    Value a = EvalDirect(left, f);
    Value b = EvalDirect(right, f);
    return ApplyBinary(op, a, b);
}

} // namespace

Value Binary::Eval(Frame& f) const {
    if (const Value* a = FastRead(*left, f)) {
        if (const Value* b = FastRead(*right, f)) {
            const Type ta = a->GetType(), tb = b->GetType();
            if (IsInt(ta) && IsInt(tb) && (op == BinOp::Add || op == BinOp::Sub || op == BinOp::Mul)) {
                const int64_t x = IntOf(*a), y = IntOf(*b);
                return IntResult(op == BinOp::Add ? x + y : op == BinOp::Sub ? x - y : x * y, ta, tb);
            }
            // Objects are read through copies: their default property runs script code, which may
            // assign the variables read here.
            if (!a->IsObject() && !b->IsObject())
                return ApplyBinaryOutOfLine(op, *a, *b);
        }
    }
    return EvalBinary(f, op, *left, *right);
}

namespace {

[[gnu::always_inline]] inline Value ApplyCompare(CompareOp op, const Value& a, const Value& b, bool aLiteral,
                                                 bool bLiteral) {
    const Type ta = a.GetType(), tb = b.GetType();
    if ((ta == Type::Integer || ta == Type::Long) && (tb == Type::Integer || tb == Type::Long)) {
        int32_t x = ta == Type::Integer ? a.RawInteger() : a.RawLong();
        int32_t y = tb == Type::Integer ? b.RawInteger() : b.RawLong();
        bool r = false;
        switch (op) {
        case CompareOp::Eq:
            r = x == y;
            break;
        case CompareOp::Ne:
            r = x != y;
            break;
        case CompareOp::Lt:
            r = x < y;
            break;
        case CompareOp::Le:
            r = x <= y;
            break;
        case CompareOp::Gt:
            r = x > y;
            break;
        case CompareOp::Ge:
            r = x >= y;
            break;
        }
        return Value::Boolean(r);
    }
    return Compare(a, b, op, aLiteral, bLiteral);
}

} // namespace

Value CompareExpr::Eval(Frame& f) const {
    if (const Value* a = FastRead(*left, f))
        if (const Value* b = FastRead(*right, f); b && !a->IsObject() && !b->IsObject())
            return ApplyCompare(op, *a, *b, left->IsLiteral(), right->IsLiteral());
    Value a = left->Eval(f);
    Value b = right->Eval(f);
    return ApplyCompare(op, a, b, left->IsLiteral(), right->IsLiteral());
}

namespace {

[[gnu::noinline]] bool TestOutOfLine(const CompareExpr& e, Frame& f, const Value* a, const Value* b) {
    // Objects are compared through copies, as in Binary::Eval.
    if (a && b && !a->IsObject() && !b->IsObject())
        return Truth(ApplyCompare(e.op, *a, *b, e.left->IsLiteral(), e.right->IsLiteral()));
    return Truth(e.Eval(f));
}

} // namespace

bool CompareExpr::Test(Frame& f) const {
    const Value* a = FastRead(*left, f);
    const Value* b = a ? FastRead(*right, f) : nullptr;
    if (b) {
        const Type ta = a->GetType(), tb = b->GetType();
        if (IsInt(ta) && IsInt(tb)) {
            const int32_t x = IntOf(*a), y = IntOf(*b);
            switch (op) {
            case CompareOp::Eq:
                return x == y;
            case CompareOp::Ne:
                return x != y;
            case CompareOp::Lt:
                return x < y;
            case CompareOp::Le:
                return x <= y;
            case CompareOp::Gt:
                return x > y;
            case CompareOp::Ge:
                return x >= y;
            }
        }
    }
    return TestOutOfLine(*this, f, a, b);
}

Value IsExpr::Eval(Frame& f) const {
    Value a = left->Eval(f);
    Value b = right->Eval(f);
    if (!a.IsObject() || !b.IsObject())
        RaiseError(424);
    return Value::Boolean(a.RawObject() == b.RawObject());
}

Value NegExpr::Eval(Frame& f) const {
    return Negate(inner->Eval(f));
}
Value NotExpr::Eval(Frame& f) const {
    return Not(inner->Eval(f));
}
Value NewExpr::Eval(Frame& f) const {
    return f.engine->NewInstance(className);
}

Value MeExpr::Eval(Frame& f) const {
    if (!f.me)
        RaiseError(424);
    return Value::Object(Ref<Object>(f.me));
}

} // namespace vbs
