#pragma once
// The compiled form of a code text: a tree of nodes that evaluate themselves. Names are bound on
// first use (locals at compile time), so a code text run again is not looked at again.
#include "vbscript/builtin_registry.h"
#include "vbscript/internal/variant_operations.h"
#include "vbscript/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vbs {

class Interpreter;
struct Program;
struct Procedure;
struct ClassDef;
class ClassInstance;

enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

struct GlobalEntry {
    enum class Kind : uint8_t { Variable, Constant, Procedure, Class };
    Kind kind = Kind::Variable;
    Value value;
    const Procedure* proc = nullptr;
    const ClassDef* cls = nullptr;
    std::shared_ptr<const Program> owner; // keeps the code of proc / cls alive
};

// The object of a With block; the innermost is the frame's, each pointing to the one around it.
// A link lives in the With statement that runs its block.
struct WithLink {
    Value object;
    const WithLink* outer = nullptr;
};

struct Frame {
    Interpreter* engine = nullptr;
    Value* locals = nullptr;
    const Procedure* proc = nullptr;
    ClassInstance* me = nullptr;
    const WithLink* with = nullptr;
    bool resumeNext = false;
    // Variables that "Dim" declares in code Execute runs inside this procedure call, for names the
    // procedure's own code never uses (those have slots). Shared by the frames Execute copies.
    std::shared_ptr<std::unordered_map<std::string, Value>> executedLocals;
};

// ---- expressions ----

struct Expr {
    // What the hot paths may read without a virtual call (see FastRead).
    enum class Node : uint8_t { Other, Literal, Name };
    int32_t line = 0;
    int32_t depth = 1; // height of the tree below, to refuse trees that would exhaust the stack
    Node node = Node::Other;
    virtual ~Expr() = default;
    virtual Value Eval(Frame& f) const = 0;
    // As the condition of If, ElseIf, Do While / Until: its truth, Null counting as False.
    virtual bool Test(Frame& f) const;
    // As a statement ("Foo 1, 2"): the result is dropped.
    virtual void Exec(Frame& f) const { (void)Eval(f); }
    virtual bool IsLiteral() const { return false; }
    // Storage of a variable or an array element, for ByRef arguments; nullptr passes a copy.
    // An array element keeps its array locked (and alive) through `hold` until the call ends.
    virtual Value* Address(Frame&, Ref<ArrayData>&) const { return nullptr; }
    virtual void Assign(Frame& f, Value v, bool isSet) const;
};
using ExprPtr = std::unique_ptr<Expr>;
using ExprList = std::vector<ExprPtr>;

struct Literal final : Expr {
    explicit Literal(Value v) : value(std::move(v)) { node = Node::Literal; }
    Value Eval(Frame&) const override { return value; }
    bool IsLiteral() const override { return true; }
    Value value;
};

// A name, maybe with arguments: variable, array element, procedure call, built-in, host member.
struct NameCall final : Expr {
    enum class Bind : uint8_t {
        Unbound,
        Local,
        Global,
        ResultOf,
        MeField,
        MeProc,
        Builtin,
        CoreBuiltin,
        Constant,
        HostItem,
        HostMember,
        ExecutedLocal, // declared by Dim in code Execute runs inside a procedure
    };
    NameCall() { node = Node::Name; }
    std::string name;
    std::string lower;
    ExprList args;
    bool parens = false;
    bool optionExplicit = false;
    bool isConstant = false; // bound to a Const (counts as literal in comparisons)
    bool inExecutedCode = false; // code Execute runs inside a procedure: may name its executed locals
    // Bound at compile time (locals) or on first use.
    mutable Bind bind = Bind::Unbound;
    mutable int32_t slot = -1;         // Local / MeField / implicit local fallback
    mutable int32_t implicitSlot = -1; // where an undeclared name lives inside a procedure
    mutable GlobalEntry* global = nullptr;
    mutable const BuiltinFunction* builtin = nullptr;
    mutable int32_t core = -1;
    mutable const Procedure* meProc = nullptr;
    mutable vbs::Object* hostObject = nullptr;
    mutable int32_t member = -1;
    mutable Value constant;

    Value Eval(Frame& f) const override;
    void Exec(Frame& f) const override;
    bool IsLiteral() const override { return isConstant; }
    Value* Address(Frame& f, Ref<ArrayData>& hold) const override;
    void Assign(Frame& f, Value v, bool isSet) const override;
    Value Call(Frame& f, bool asStatement) const;
    void BindNow(Frame& f) const;
    Value* VariableSlot(Frame& f) const; // nullptr when not a variable
};

Value* MeFieldSlot(Frame& f, int32_t slot);
// The executed local of that name (made on first use), or the global variable outside a procedure.
Value* ExecutedLocalSlot(Frame& f, const std::string& lower, bool declaredHere);

inline Value* NameCall::VariableSlot(Frame& f) const {
    switch (bind) {
    case Bind::Local:
    case Bind::ResultOf: {
        Value* v = &f.locals[slot];
        return v->GetType() == Type::Ref ? v->RefTarget() : v;
    }
    case Bind::MeField:
        return MeFieldSlot(f, slot);
    case Bind::ExecutedLocal:
        return ExecutedLocalSlot(f, lower, !inExecutedCode);
    case Bind::Global:
        if (global->kind == GlobalEntry::Kind::Variable || global->kind == GlobalEntry::Kind::Constant)
            return &global->value;
        return nullptr;
    default:
        return nullptr;
    }
}

// The storage behind a literal or a plain variable (a local, or a global that is still a variable),
// read in place: reading it has no side effects and copies nothing. nullptr for anything else, which
// the caller evaluates the ordinary way.
inline const Value* FastRead(const Expr& e, Frame& f) {
    if (e.node == Expr::Node::Literal)
        return &static_cast<const Literal&>(e).value;
    if (e.node != Expr::Node::Name)
        return nullptr;
    const auto& n = static_cast<const NameCall&>(e);
    if (n.parens)
        return nullptr;
    if (n.bind == NameCall::Bind::Local) {
        const Value* v = &f.locals[n.slot];
        return v->GetType() == Type::Ref ? v->RefTarget() : v;
    }
    if (n.bind == NameCall::Bind::Global && n.global->kind == GlobalEntry::Kind::Variable)
        return &n.global->value;
    return nullptr;
}

// object.Name(args); object is null inside With ("." alone).
struct MemberCall final : Expr {
    ExprPtr object;
    std::string name;
    ExprList args;
    bool parens = false;
    bool objectIsMe = false;
    mutable const void* cacheKey = nullptr;
    mutable int32_t cacheMember = -1;
    Value Eval(Frame& f) const override;
    void Exec(Frame& f) const override;
    void Assign(Frame& f, Value v, bool isSet) const override;
    Value Target(Frame& f) const;
    Value Call(Frame& f, InvokeKind kind, Value* extra) const;
};

// expression(args) where expression is not a plain name: a(1)(2), f()(3).
struct IndexCall final : Expr {
    ExprPtr base;
    ExprList args;
    Value Eval(Frame& f) const override;
    void Assign(Frame& f, Value v, bool isSet) const override;
};

struct ParenExpr final : Expr {
    ExprPtr inner;
    Value Eval(Frame& f) const override { return inner->Eval(f); }
};

enum class BinOp : uint8_t { Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat, And, Or, Xor, Eqv, Imp };

struct Binary final : Expr {
    BinOp op;
    ExprPtr left, right;
    Value Eval(Frame& f) const override;
};

struct CompareExpr final : Expr {
    CompareOp op;
    ExprPtr left, right;
    Value Eval(Frame& f) const override;
    bool Test(Frame& f) const override;
};

struct IsExpr final : Expr {
    ExprPtr left, right;
    Value Eval(Frame& f) const override;
};

struct NegExpr final : Expr {
    ExprPtr inner;
    Value Eval(Frame& f) const override;
};

struct NotExpr final : Expr {
    ExprPtr inner;
    Value Eval(Frame& f) const override;
};

struct NewExpr final : Expr {
    std::string className;
    Value Eval(Frame& f) const override;
};

struct MeExpr final : Expr {
    Value Eval(Frame& f) const override;
};

// ---- statements ----

struct Stmt {
    int32_t line = 0;
    virtual ~Stmt() = default;
    virtual Flow Exec(Frame& f) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Block {
    std::vector<StmtPtr> stmts;
    Flow Run(Frame& f) const;
};

struct CallStmt final : Stmt {
    ExprPtr call;
    Flow Exec(Frame& f) const override {
        call->Exec(f);
        return Flow::Normal;
    }
};

struct AssignStmt final : Stmt {
    ExprPtr target, value;
    const NameCall* simpleTarget = nullptr; // target when it is a name without arguments
    bool isSet = false;
    Flow Exec(Frame& f) const override;
};

// "s = s & x" on a plain variable: appends in place when the text is not shared.
struct AppendStmt final : Stmt {
    std::unique_ptr<NameCall> target;
    ExprPtr piece;
    Flow Exec(Frame& f) const override;
};

// "n = n + x" / "n = n - x" on a plain variable: updates the number where it is.
struct AddAssignStmt final : Stmt {
    std::unique_ptr<NameCall> target;
    ExprPtr amount;
    bool subtract = false;
    Flow Exec(Frame& f) const override;
};

struct DimItem {
    std::unique_ptr<NameCall> target;
    ExprList bounds; // empty: plain variable; "Dim a()": dynamic with isArray
    bool isArray = false;
};

struct DimStmt final : Stmt {
    std::vector<DimItem> items;
    Flow Exec(Frame& f) const override;
};

struct ReDimStmt final : Stmt {
    std::vector<DimItem> items;
    bool preserve = false;
    Flow Exec(Frame& f) const override;
};

struct ConstStmt final : Stmt {
    std::vector<std::pair<std::unique_ptr<NameCall>, ExprPtr>> items;
    Flow Exec(Frame& f) const override;
};

struct EraseStmt final : Stmt {
    std::vector<ExprPtr> targets;
    Flow Exec(Frame& f) const override;
};

struct IfStmt final : Stmt {
    std::vector<std::pair<ExprPtr, Block>> branches;
    Block elseBlock;
    Flow Exec(Frame& f) const override;
};

struct SelectStmt final : Stmt {
    ExprPtr test;
    struct Case {
        ExprList values;
        Block body;
    };
    std::vector<Case> cases;
    Block elseBlock;
    bool hasElse = false;
    Flow Exec(Frame& f) const override;
};

struct ForStmt final : Stmt {
    ExprPtr counter; // a NameCall or MemberCall
    ExprPtr from, to, step;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct ForEachStmt final : Stmt {
    ExprPtr element;
    ExprPtr group;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct DoStmt final : Stmt {
    ExprPtr condition; // may be null
    bool conditionFirst = true;
    bool isUntil = false;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct WithStmt final : Stmt {
    ExprPtr object;
    Block body;
    Flow Exec(Frame& f) const override;
};

struct ExitStmt final : Stmt {
    Flow flow;
    Flow Exec(Frame&) const override { return flow; }
};

struct OnErrorStmt final : Stmt {
    bool resumeNext = false;
    Flow Exec(Frame& f) const override;
};

struct NoOpStmt final : Stmt {
    Flow Exec(Frame&) const override { return Flow::Normal; }
};

// ---- procedures, classes, programs ----

struct Param {
    std::string name;
    bool byVal = false;
    int32_t slot = 0;
};

struct Procedure {
    Procedure();
    enum class Kind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };
    uint64_t serial; // unique in the process: names code compiled for this procedure's scope
    Kind kind = Kind::Sub;
    std::string name;
    std::vector<Param> params;
    std::unordered_map<std::string, int32_t> locals; // lower-case name -> slot (params, Dim, Const, implicit)
    int32_t slotCount = 0;
    // Names the body uses without declaring them, with the slot each keeps in case it is a local:
    // a Dim of the name in code the procedure runs through Execute makes it one.
    std::unordered_map<std::string, int32_t> implicitLocals;
    int32_t resultSlot = -1; // Function and Property Get
    bool isPublic = true;
    bool isDefault = false;
    const ClassDef* owner = nullptr;
    int32_t line = 0;
    Block body;
};

struct ClassDef {
    std::string name;
    struct Field {
        std::string name;
        bool isPublic = true;
        ExprList bounds; // Dim a(3) as a field
        bool isArray = false;
    };
    std::vector<Field> fields;
    std::unordered_map<std::string, int32_t> fieldIndex; // lower-case
    struct Member {
        const Procedure* get = nullptr; // Function or Property Get
        const Procedure* let = nullptr;
        const Procedure* set = nullptr;
        const Procedure* sub = nullptr;
        bool isPublic = true;
        std::string name;
    };
    std::vector<Member> members;
    std::unordered_map<std::string, int32_t> memberIndex; // lower-case
    int32_t defaultMember = -1;
    std::vector<std::unique_ptr<Procedure>> procedures;
    const Procedure* initialize = nullptr;
    const Procedure* terminate = nullptr;
};

struct Program {
    Block code;
    std::vector<std::unique_ptr<Procedure>> procedures;
    std::vector<std::unique_ptr<ClassDef>> classes;
    std::vector<std::string> globalNames; // Dim / Public / Private / Const at the top level
    // Every Const of the global code, wherever it stands: a constant exists from the start of the
    // run, also when the branch that holds it never runs.
    std::vector<const ConstStmt*> constants;
    bool optionExplicit = false;
    ExprPtr expression; // Eval texts
};

} // namespace vbs
