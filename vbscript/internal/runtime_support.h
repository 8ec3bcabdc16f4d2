#pragma once
// Small helpers shared by the evaluator files.
#include "vbscript/internal/ast.h"
#include "vbscript/internal/interpreter.h"

#include <memory>
#include <new>
#include <span>
#include <vector>

namespace vbs {

// Values of one call (arguments, locals): on the stack for the usual few, on the heap beyond.
// Only the values asked for are constructed.
template <size_t kInline> class ValueBuffer {
public:
    // The loops work on locals: a member would be read again after every store (the storage is
    // bytes, which may alias anything) and after every release (a call).
    explicit ValueBuffer(size_t n) : n_(n) {
        if (n > kInline) {
            heap_.reset(new Value[n]);
            data_ = heap_.get();
        } else {
            Value* const values = reinterpret_cast<Value*>(storage_);
            for (size_t i = 0; i < n; ++i)
                new (values + i) Value();
            data_ = values;
        }
    }
    ~ValueBuffer() {
        if (heap_)
            return;
        Value* const values = data_;
        const size_t n = n_;
        for (size_t i = 0; i < n; ++i)
            values[i].~Value();
    }
    ValueBuffer(const ValueBuffer&) = delete;
    ValueBuffer& operator=(const ValueBuffer&) = delete;
    Value& operator[](size_t i) { return data_[i]; }
    Value* Data() { return data_; }
    std::span<Value> Span() { return {data_, n_}; }
    size_t Size() const { return n_; }

private:
    alignas(Value) unsigned char storage_[kInline * sizeof(Value)];
    std::unique_ptr<Value[]> heap_;
    Value* data_;
    size_t n_;
};

using ArgValues = ValueBuffer<6>;

// Arrays whose elements are passed ByRef stay locked until the call returns.
class ArrayLocks {
public:
    ArrayLocks() = default;
    ArrayLocks(const ArrayLocks&) = delete;
    ArrayLocks& operator=(const ArrayLocks&) = delete;
    ~ArrayLocks() {
        for (auto& a : held_)
            --a->locks;
    }
    void Hold(Ref<ArrayData> a) { held_.push_back(std::move(a)); }

private:
    std::vector<Ref<ArrayData>> held_;
};

// e's value; a call of a script procedure by its global name goes to the procedure straight from
// here. One C++ frame less for each call a script makes inside an expression: deep recursion then
// keeps more of the processor's predicted returns, which is most of what such calls cost.
inline Value EvalDirect(const Expr& e, Frame& f) {
    if (e.node == Expr::Node::Name) {
        const auto& n = static_cast<const NameCall&>(e);
        if (n.bind == NameCall::Bind::Global && n.global->kind == GlobalEntry::Kind::Procedure)
            return f.engine->InvokeFrom(f, *n.global->proc, nullptr, n.args);
    }
    return e.Eval(f);
}

inline Value EvalArg(Frame& f, const ExprPtr& e) {
    return e ? e->Eval(f) : Value::Missing();
}

// Evaluates arguments by value.
void EvalArgs(Frame& f, const ExprList& args, ArgValues& out, size_t offset = 0);
// Evaluates arguments for a script procedure: ByRef parameters get the caller's storage.
void EvalArgsFor(Frame& f, const Procedure& proc, const ExprList& args, ArgValues& out, ArrayLocks& locks);

// Condition truth: Null counts as False.
bool Truth(const Value& v);

// Element of an array for the given indexes (error 9 when out of range).
Value* ArrayElement(ArrayData* array, std::span<Value> indexes);
// container(args): array element, or the default member of an object.
Value IndexValue(Frame& f, const Value& container, std::span<Value> args);
// container(args) = v
void AssignIndexed(Frame& f, Value& container, std::span<Value> args, Value v, bool isSet);

[[noreturn]] void RaiseNamed(int32_t number, const std::string& name);

} // namespace vbs
