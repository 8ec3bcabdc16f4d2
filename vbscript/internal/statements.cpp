#include "vbscript/internal/runtime_support.h"
#include "vbscript/internal/variant_operations.h"

#include <algorithm>
#include <cmath>

namespace vbs {

Flow Block::Run(Frame& f) const {
    for (const StmtPtr& s : stmts) {
        Flow r;
        try {
            r = s->Exec(f);
        } catch (ScriptError& e) {
            if (e.line < 0)
                e.line = s->line;
            if (!f.resumeNext || e.number == kInterruptedError)
                throw;
            f.engine->SetErr(e);
            f.engine->Tick(); // a trapped error costs a step: loops of failing statements end too
            r = Flow::Normal;
        }
        if (r != Flow::Normal)
            return r;
    }
    return Flow::Normal;
}

Flow AssignStmt::Exec(Frame& f) const {
    Value v = EvalDirect(*value, f);
    if (simpleTarget && !v.IsObject()) {
        // Plain variable, plain value: store directly.
        if (simpleTarget->bind == NameCall::Bind::Local || simpleTarget->bind == NameCall::Bind::ResultOf) {
            Value& slot = f.locals[simpleTarget->slot];
            if (slot.GetType() != Type::Ref) {
                if (isSet)
                    RaiseError(424);
                slot = std::move(v);
                return Flow::Normal;
            }
        } else if (simpleTarget->bind == NameCall::Bind::Global &&
                   simpleTarget->global->kind == GlobalEntry::Kind::Variable) {
            if (isSet)
                RaiseError(424);
            simpleTarget->global->value = std::move(v);
            return Flow::Normal;
        }
    }
    target->Assign(f, std::move(v), isSet);
    return Flow::Normal;
}

namespace {

// The variable a compound statement updates, or nullptr to take the general way.
[[gnu::always_inline]] inline Value* UpdatableSlot(Frame& f, const NameCall& target) {
    if (target.bind == NameCall::Bind::Unbound)
        target.BindNow(f);
    if (!target.args.empty())
        return nullptr;
    if (target.bind == NameCall::Bind::Global && target.global->kind != GlobalEntry::Kind::Variable)
        return nullptr;
    return target.VariableSlot(f);
}

} // namespace

Flow AppendStmt::Exec(Frame& f) const {
    // The left operand is read before the right one is evaluated, as in "s = s & x".
    Value* slot = UpdatableSlot(f, *target);
    Value before = slot ? *slot : target->Eval(f);
    Value p = piece->Eval(f);
    slot = UpdatableSlot(f, *target);
    if (slot && slot->IsString() && before.IsString() && &slot->RawString() == &before.RawString()) {
        before = Value(); // the variable is again the text's only holder: append where it is
        if (slot->RawString().size() + (p.IsString() ? p.RawString().size() : 0) > kMaxStringLength)
            RaiseError(14);
        if (p.IsString())
            slot->MutableString() += p.RawString();
        else
            slot->MutableString() += p.ToText();
        return Flow::Normal;
    }
    target->Assign(f, Concat(before, p), false);
    return Flow::Normal;
}

namespace {

// slot = slot + x (or - x) where both are Integer, Long or Double, the result keeping the language's
// type (Integer, then Long, then Double on overflow); false leaves the slot alone for the general way.
[[gnu::always_inline]] inline bool AddInPlace(Value& slot, const Value& x, bool subtract) {
    const Type ts = slot.GetType(), tx = x.GetType();
    if (ts == Type::Double) {
        double d;
        if (tx == Type::Double)
            d = x.RawDouble();
        else if (tx == Type::Long)
            d = x.RawLong();
        else if (tx == Type::Integer)
            d = x.RawInteger();
        else
            return false;
        const double r = subtract ? slot.RawDouble() - d : slot.RawDouble() + d;
        if (!std::isfinite(r))
            return false;
        slot.SetDouble(r);
        return true;
    }
    if ((ts != Type::Long && ts != Type::Integer) || (tx != Type::Long && tx != Type::Integer))
        return false;
    const int64_t a = ts == Type::Long ? slot.RawLong() : slot.RawInteger();
    const int64_t b = tx == Type::Long ? x.RawLong() : x.RawInteger();
    const int64_t r = subtract ? a - b : a + b;
    if (ts == Type::Integer && tx == Type::Integer && r >= -32768 && r <= 32767)
        slot.SetInteger(static_cast<int16_t>(r));
    else if (r >= INT32_MIN && r <= INT32_MAX)
        slot.SetLong(static_cast<int32_t>(r));
    else
        slot.SetDouble(static_cast<double>(r));
    return true;
}

} // namespace

Flow AddAssignStmt::Exec(Frame& f) const {
    Value* slot = UpdatableSlot(f, *target);
    // Numbers read in place: a literal or a plain variable as the amount cannot change the target.
    if (slot) {
        if (const Value* x = FastRead(*amount, f); x && AddInPlace(*slot, *x, subtract))
            return Flow::Normal;
    }
    // Anything else works on copies: an object's default property, read by the addition, runs
    // script code that may assign either variable.
    Value before = slot ? *slot : target->Eval(f);
    Value x = amount->Eval(f);
    slot = UpdatableSlot(f, *target);
    if (slot) {
        // Numbers: the sum goes straight into the variable.
        Value sum = before;
        if (AddInPlace(sum, x, subtract)) {
            *slot = std::move(sum);
            return Flow::Normal;
        }
    }
    Value sum = subtract ? Subtract(before, x) : Add(before, x);
    target->Assign(f, std::move(sum), false);
    return Flow::Normal;
}

namespace {

Ref<ArrayData> NewArray(Frame& f, const ExprList& bounds) {
    auto a = MakeRef<ArrayData>();
    size_t total = 1;
    for (const auto& b : bounds) {
        int32_t upper = EvalArg(f, b).ToLong();
        if (upper < -1)
            RaiseError(9);
        const int32_t count = upper + 1;
        a->counts.push_back(count);
        total *= static_cast<size_t>(count);
        if (total > kMaxArrayElements)
            RaiseError(7);
    }
    a->items.resize(total);
    return a;
}

Value* TargetSlot(Frame& f, const NameCall& name) {
    if (name.bind == NameCall::Bind::Unbound)
        name.BindNow(f);
    Value* slot = name.VariableSlot(f);
    if (!slot)
        RaiseError(501);
    return slot;
}

} // namespace

Flow DimStmt::Exec(Frame& f) const {
    for (const DimItem& item : items) {
        if (item.target->bind == NameCall::Bind::ExecutedLocal)
            (void)item.target->VariableSlot(f); // declares it for the rest of the procedure call
        if (!item.isArray) {
            if (item.target->bind == NameCall::Bind::Unbound && !f.locals)
                item.target->BindNow(f);
            continue;
        }
        Value* slot = TargetSlot(f, *item.target);
        if (slot->IsArray())
            continue; // Dim declares once; running the line again keeps the array
        Ref<ArrayData> a = item.bounds.empty() ? MakeRef<ArrayData>() : NewArray(f, item.bounds);
        a->fixedSize = !item.bounds.empty();
        *TargetSlot(f, *item.target) = Value::Array(std::move(a));
    }
    return Flow::Normal;
}

Flow ReDimStmt::Exec(Frame& f) const {
    for (const DimItem& item : items) {
        Ref<ArrayData> fresh = NewArray(f, item.bounds);
        Value* slot = TargetSlot(f, *item.target);
        if (slot->IsArray()) {
            ArrayData* old = slot->RawArray();
            if (old->fixedSize || old->locks > 0)
                RaiseError(10);
            if (preserve && !old->counts.empty()) {
                if (old->counts.size() != fresh->counts.size())
                    RaiseError(9);
                for (size_t d = 0; d + 1 < old->counts.size(); ++d)
                    if (old->counts[d] != fresh->counts[d])
                        RaiseError(9);
                // Only the last dimension changes, so elements keep their offsets.
                const size_t keep = std::min(old->items.size(), fresh->items.size());
                for (size_t i = 0; i < keep; ++i)
                    fresh->items[i] = old->items[i];
            }
        } else if (preserve && !slot->IsEmpty()) {
            RaiseError(13);
        }
        *slot = Value::Array(std::move(fresh));
    }
    return Flow::Normal;
}

Flow ConstStmt::Exec(Frame& f) const {
    for (const auto& [target, expr] : items) {
        Value v = expr->Eval(f);
        if (target->bind == NameCall::Bind::Unbound)
            target->BindNow(f);
        if (target->bind == NameCall::Bind::Global) {
            target->global->kind = GlobalEntry::Kind::Constant;
            target->global->value = std::move(v);
        } else if (Value* slot = target->VariableSlot(f)) {
            *slot = std::move(v);
        }
    }
    return Flow::Normal;
}

Flow EraseStmt::Exec(Frame& f) const {
    for (const auto& t : targets) {
        auto* name = static_cast<NameCall*>(t.get());
        Value* slot = TargetSlot(f, *name);
        if (!slot->IsArray())
            RaiseError(13);
        ArrayData* a = slot->RawArray();
        if (a->locks > 0)
            RaiseError(10);
        if (a->fixedSize) {
            ArrayData* m = slot->MutableArray();
            for (Value& v : m->items)
                v = Value();
        } else {
            *slot = Value::Array(MakeRef<ArrayData>());
        }
    }
    return Flow::Normal;
}

namespace {

// Under On Error Resume Next a block header whose expression raises does not skip its block: the
// language goes on into the block, with the error left in Err. True when the error was trapped so.
bool TrappedInHeader(Frame& f, ScriptError& e, const Stmt& header) {
    if (!f.resumeNext || e.number == kInterruptedError)
        return false;
    if (e.line < 0)
        e.line = header.line;
    f.engine->SetErr(e);
    f.engine->Tick(); // a loop whose header always fails still ends with its budget
    return true;
}

// The truth of a header's condition; one that raises under On Error Resume Next counts as true.
bool HeaderTruth(Frame& f, const Expr& condition, const Stmt& header) {
    try {
        return condition.Test(f);
    } catch (ScriptError& e) {
        if (!TrappedInHeader(f, e, header))
            throw;
        return true;
    }
}

} // namespace

Flow IfStmt::Exec(Frame& f) const {
    for (const auto& [cond, body] : branches) {
        if (HeaderTruth(f, *cond, *this))
            return body.Run(f);
    }
    return elseBlock.Run(f);
}

Flow SelectStmt::Exec(Frame& f) const {
    Value t = test->Eval(f);
    if (t.IsObject())
        t = t.Dereferenced(&f.engine->GetContext());
    const bool testLiteral = test->IsLiteral();
    for (const Case& c : cases) {
        for (const ExprPtr& v : c.values) {
            Value r = Compare(t, v->Eval(f), CompareOp::Eq, testLiteral, v->IsLiteral());
            if (r.GetType() == Type::Boolean && r.RawBool())
                return c.body.Run(f);
        }
    }
    return elseBlock.Run(f);
}

namespace {

Value LoopNumber(Value v, Frame& f) {
    if (v.IsObject())
        v = v.Dereferenced(&f.engine->GetContext());
    if (v.IsNull())
        RaiseError(94);
    return v.ToNumeric();
}

bool IsSmallInt(const Value& v) {
    return v.GetType() == Type::Integer || v.GetType() == Type::Long || v.GetType() == Type::Byte;
}

int64_t SmallInt(const Value& v) {
    switch (v.GetType()) {
    case Type::Integer:
        return v.RawInteger();
    case Type::Long:
        return v.RawLong();
    default:
        return v.RawByte();
    }
}

} // namespace

Flow ForStmt::Exec(Frame& f) const {
    Value start = LoopNumber(from->Eval(f), f);
    Value end = LoopNumber(to->Eval(f), f);
    Value stepValue = step ? LoopNumber(step->Eval(f), f) : Value::Integer(1);
    auto* name = static_cast<NameCall*>(counter.get());
    counter->Assign(f, start, false);
    const bool positive = Compare(stepValue, Value::Integer(0), CompareOp::Ge).RawBool();
    Interpreter& engine = *f.engine;
    if (IsSmallInt(start) && IsSmallInt(end) && IsSmallInt(stepValue) && name->args.empty()) {
        const int64_t last = SmallInt(end), by = SmallInt(stepValue);
        const bool wide = start.GetType() == Type::Long || stepValue.GetType() == Type::Long;
        // The counter's storage stays where it is for the whole loop (locals, globals and fields
        // never move); only its type may change, and then the loop goes on the general way.
        Value* slot = name->VariableSlot(f);
        // The counter as a whole number, or false when the body gave it another type.
        auto read = [slot](int64_t& out) {
            switch (slot->GetType()) {
            case Type::Integer:
                out = slot->RawInteger();
                return true;
            case Type::Long:
                out = slot->RawLong();
                return true;
            case Type::Byte:
                out = slot->RawByte();
                return true;
            default:
                return false;
            }
        };
        int64_t i = 0;
        while (slot && read(i)) {
            if (positive ? i > last : i < last)
                return Flow::Normal;
            Flow r = body.Run(f);
            if (r == Flow::ExitFor)
                return Flow::Normal;
            if (r != Flow::Normal)
                return r;
            engine.Tick();
            if (!read(i))
                break;
            const int64_t next = i + by;
            if (!wide && slot->GetType() != Type::Long && next >= -32768 && next <= 32767)
                slot->SetInteger(static_cast<int16_t>(next));
            else if (next >= INT32_MIN && next <= INT32_MAX)
                slot->SetLong(static_cast<int32_t>(next));
            else
                slot->SetDouble(static_cast<double>(next));
        }
    }
    for (;;) {
        Value current = counter->Eval(f);
        Value done = Compare(current, end, positive ? CompareOp::Gt : CompareOp::Lt);
        if (done.GetType() == Type::Boolean && done.RawBool())
            return Flow::Normal;
        Flow r = body.Run(f);
        if (r == Flow::ExitFor)
            return Flow::Normal;
        if (r != Flow::Normal)
            return r;
        engine.Tick();
        counter->Assign(f, Add(counter->Eval(f), stepValue), false);
    }
}

Flow ForEachStmt::Exec(Frame& f) const {
    std::vector<Value> objectItems;
    Ref<ArrayData> array;
    size_t count = 0;
    try {
        Value group = this->group->Eval(f);
        if (group.IsArray()) {
            array = Ref<ArrayData>(group.RawArray());
            count = array->items.size();
        } else if (group.IsObject()) {
            Object* obj = group.RawObject();
            if (!obj)
                RaiseError(91);
            if (!obj->Enumerate(f.engine->GetContext(), objectItems))
                RaiseError(451);
            count = objectItems.size();
        } else {
            RaiseError(451);
        }
    } catch (ScriptError& e) {
        if (!TrappedInHeader(f, e, *this))
            throw;
        // Nothing to go through: the body runs once, as the language does.
        const Flow r = body.Run(f);
        return r == Flow::ExitFor ? Flow::Normal : r;
    }
    auto* name = static_cast<NameCall*>(element.get());
    for (size_t i = 0; i < count; ++i) {
        if (array && i >= array->items.size())
            break;
        Value item = array ? array->items[i] : objectItems[i];
        if (name->bind == NameCall::Bind::Unbound)
            name->BindNow(f);
        if (Value* slot = name->VariableSlot(f))
            *slot = std::move(item);
        else {
            const bool isObject = item.IsObject();
            element->Assign(f, std::move(item), isObject);
        }
        Flow r = body.Run(f);
        if (r == Flow::ExitFor)
            return Flow::Normal;
        if (r != Flow::Normal)
            return r;
        f.engine->Tick();
    }
    return Flow::Normal;
}

Flow DoStmt::Exec(Frame& f) const {
    Interpreter& engine = *f.engine;
    // Whether the loop ends here; a condition that raises under On Error Resume Next goes on.
    auto ends = [&] {
        try {
            return condition->Test(f) == isUntil;
        } catch (ScriptError& e) {
            if (!TrappedInHeader(f, e, *this))
                throw;
            return false;
        }
    };
    for (;;) {
        if (condition && conditionFirst && ends())
            return Flow::Normal;
        Flow r = body.Run(f);
        if (r == Flow::ExitDo)
            return Flow::Normal;
        if (r != Flow::Normal)
            return r;
        engine.Tick();
        if (condition && !conditionFirst && ends())
            return Flow::Normal;
    }
}

Flow WithStmt::Exec(Frame& f) const {
    Value target;
    try {
        target = object->Eval(f);
        if (!target.IsObject())
            RaiseError(424);
    } catch (ScriptError& e) {
        // The block still runs; its members are asked of nothing (424 each, trapped in turn).
        if (!TrappedInHeader(f, e, *this))
            throw;
        target = Value();
    }
    WithLink link{std::move(target), f.with};
    struct Pop {
        Frame& f;
        const WithLink* outer;
        ~Pop() { f.with = outer; }
    } pop{f, f.with};
    f.with = &link;
    return body.Run(f);
}

Flow OnErrorStmt::Exec(Frame& f) const {
    f.resumeNext = resumeNext;
    f.engine->ClearErr();
    return Flow::Normal;
}

} // namespace vbs
