/*
 * Builds the syntax tree of a VBScript program from the token list by recursive descent. Parse
 * tokenizes the whole text and hands the tokens to a one-shot Parser, whose ParseAll reads either
 * a single expression or the global block. Expressions descend a fixed precedence chain from Imp
 * down to unary signs and postfix calls; nesting is bounded both by node depth and by a DepthGuard
 * on recursion and native stack use. Procedure and class declarations are hoisted into Program
 * lists instead of staying in their blocks. Every NameCall node is recorded in names_ as it is
 * made. It is later bound to a local slot, result slot, field or member by BindProcedure, or by
 * BindOuter for names outside procedures.
 */
#include "vbscript/internal/parser.h"

#include "vbscript/internal/lexer.h"
#include "vbscript/internal/variant_operations.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

namespace vbs {

namespace {

// Source text carried by every compile-time ScriptError this parser throws.
const char* const kCompileSource = "Microsoft VBScript compilation error";

// Holds the tokens, a cursor pos_, and the scope state that statement parsing changes as it goes.
// One instance parses one text.
class Parser {
public:
    // stackBase_ records this frame's address so DepthGuard can measure how far recursion has
    // pushed the native stack; __builtin_frame_address is a GCC and Clang builtin.
    Parser(std::vector<Token> tokens, const ParseOptions& options)
        : t_(std::move(tokens)), options_(options), program_(std::make_shared<Program>()),
          stackBase_(reinterpret_cast<uintptr_t>(__builtin_frame_address(0))) {}

    // In expression mode, leading and trailing line ends are allowed, but anything else after the
    // expression fails with 1025. Otherwise the global block runs to the End token. Either way,
    // BindOuter then binds the names left in names_.
    std::shared_ptr<Program> ParseAll() {
        if (options_.expressionOnly) {
            SkipNewlines();
            program_->expression = ParseExpr();
            SkipNewlines();
            if (Cur().kind != Tok::End)
                Fail(1025);
            BindOuter();
            return program_;
        }
        // Option Explicit must come first.
        SkipNewlines();
        ParseBlockInto(
            program_->code, [](const Token& tok) { return tok.kind == Tok::End; }, Level::Global);
        BindOuter();
        return program_;
    }

private:
    // Level limits which statements are accepted. Class admits only declarations, and Procedure
    // also covers blocks of global code such as an If body.
    enum class Level { Global, Procedure, Class };

    // ---- tokens ----
    const Token& Cur() const { return t_[pos_]; }
    // Lookahead past the end returns the last token, which Tokenize makes End.
    const Token& Peek(size_t k = 1) const { return t_[std::min(pos_ + k, t_.size() - 1)]; }
    // Never moves past the last token, so Cur stays valid however often Next is called at the end.
    void Next() {
        if (pos_ + 1 < t_.size())
            ++pos_;
    }
    bool IsKw(Kw k) const { return Cur().kind == Tok::Name && Cur().keyword == k; }
    bool IsOp(char c) const { return Cur().kind == Tok::Op && Cur().op == c; }
    bool AcceptKw(Kw k) {
        if (IsKw(k)) {
            Next();
            return true;
        }
        return false;
    }
    bool AcceptOp(char c) {
        if (IsOp(c)) {
            Next();
            return true;
        }
        return false;
    }
    void ExpectKw(Kw k, int error) {
        if (!AcceptKw(k))
            Fail(error);
    }
    void ExpectOp(char c, int error) {
        if (!AcceptOp(c))
            Fail(error);
    }
    // The position comes from the current token, usually the one that did not fit.
    [[noreturn]] void Fail(int number) const {
        ScriptError e(number, std::string(ErrorDescription(number)), kCompileSource);
        e.line = Cur().line;
        e.column = Cur().column;
        throw e;
    }
    void SkipNewlines() {
        while (Cur().kind == Tok::Newline)
            Next();
    }
    // Inside a single-line If, an Else also ends a statement, so in If a Then b Else c the
    // statement b stops before Else.
    bool AtStatementEnd() const {
        return Cur().kind == Tok::Newline || Cur().kind == Tok::End || (singleLineIf_ > 0 && IsKw(Kw::Else));
    }
    // Consumes one ':' or line end. It leaves End alone and, inside a single-line If, also leaves
    // an Else or a real line end, which ParseSingleLine and ParseIf need to see to close the If.
    // Anything else fails with 1025.
    void EndStatement() {
        if (singleLineIf_ > 0 && IsKw(Kw::Else))
            return;
        if (Cur().kind == Tok::End)
            return;
        if (Cur().kind != Tok::Newline)
            Fail(1025);
        // In a single-line If the line end belongs to the If.
        if (singleLineIf_ > 0 && Cur().op == '\n')
            return;
        Next();
    }
    // An identifier (reserved words refused).
    std::string ExpectName() {
        // Only words that IsReservedKeyword refuses fail with 1010, so Dim step is accepted.
        if (Cur().kind != Tok::Name || IsReservedKeyword(Cur().keyword))
            Fail(1010);
        std::string name = Cur().text;
        Next();
        return name;
    }
    // After ".": any word.
    std::string ExpectMemberName() {
        // Reserved words are allowed here, so obj.End or obj.Class names a member.
        if (Cur().kind != Tok::Name)
            Fail(1010);
        std::string name = Cur().text;
        Next();
        return name;
    }

    // Counts recursion on depth_ for its lifetime. It throws error 28 when depth_ passes
    // kMaxNesting or when the native stack lies more than kParserStackBytes below stackBase_. The
    // stack test only fires when the current frame is below the base.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) {
            const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            if (++p.depth_ > kMaxNesting ||
                (p.stackBase_ > here && p.stackBase_ - here > kParserStackBytes)) {
                ScriptError e(28, std::string(ErrorDescription(28)), kCompileSource);
                e.line = p.Cur().line;
                throw e;
            }
        }
        ~DepthGuard() { --p.depth_; }
    };

    // Takes the line of the current token, so it is called before Next to give a node the line of
    // its first token.
    template <typename T> std::unique_ptr<T> Node() {
        auto n = std::make_unique<T>();
        n->line = Cur().line;
        return n;
    }

    // Tree depth is checked apart from recursion because left-associative chains such as a + b + c
    // are built in loops. Each further term adds one tree level without any further recursion.
    void CheckDepth(Expr& e) {
        if (e.depth > kMaxNesting) {
            ScriptError err(28, std::string(ErrorDescription(28)), kCompileSource);
            err.line = e.line;
            throw err;
        }
    }
    // A missing argument (null) counts as depth 0.
    static int32_t DepthOf(const ExprPtr& e) { return e ? e->depth : 0; }
    static int32_t DepthOf(const ExprList& list) {
        int32_t d = 0;
        for (const auto& e : list)
            d = std::max(d, DepthOf(e));
        return d;
    }

    // A name node about to be dropped (its statement was rewritten) must not be bound later.
    void ForgetName(const NameCall* n) {
        names_.erase(std::remove(names_.begin(), names_.end(), n), names_.end());
    }

    // Every name node is recorded in names_ for later binding. lower keeps the case-folded
    // spelling used for matching, and optionExplicit captures whether Option Explicit had been
    // seen when the name was read.
    std::unique_ptr<NameCall> NewName(std::string name) {
        auto n = Node<NameCall>();
        n->lower = LowerAscii(name);
        n->name = std::move(name);
        n->optionExplicit = program_->optionExplicit;
        names_.push_back(n.get());
        return n;
    }

    // ---- expressions ----
    ExprPtr ParseExpr(ExprPtr seed = nullptr) {
        DepthGuard guard(*this);
        return ParseImp(seed);
    }

    using Sub = ExprPtr (Parser::*)(ExprPtr&);

    // Depth is one more than the deeper operand, so operands of depth 2 and 5 give a node of depth
    // 6.
    ExprPtr MakeBinary(BinOp op, ExprPtr l, ExprPtr r, int32_t line) {
        auto b = std::make_unique<Binary>();
        b->line = line;
        b->op = op;
        b->depth = 1 + std::max(DepthOf(l), DepthOf(r));
        b->left = std::move(l);
        b->right = std::move(r);
        CheckDepth(*b);
        return b;
    }

    // Only the first operand receives the seed; each later one starts fresh. Operators associate
    // to the left, so a Or b Or c builds Or(Or(a, b), c).
    ExprPtr BinaryLevel(ExprPtr& seed, Sub next, std::initializer_list<std::pair<Kw, BinOp>> ops) {
        ExprPtr left = (this->*next)(seed);
        for (;;) {
            bool matched = false;
            for (auto [kw, op] : ops) {
                if (IsKw(kw)) {
                    int32_t line = Cur().line;
                    Next();
                    ExprPtr none;
                    ExprPtr right = (this->*next)(none);
                    left = MakeBinary(op, std::move(left), std::move(right), line);
                    matched = true;
                    break;
                }
            }
            if (!matched)
                return left;
        }
    }

    // Precedence from loosest to tightest: Imp, Eqv, Xor, Or, And, then Not.
    ExprPtr ParseImp(ExprPtr& s) { return BinaryLevel(s, &Parser::ParseEqv, {{Kw::Imp, BinOp::Imp}}); }
    ExprPtr ParseEqv(ExprPtr& s) { return BinaryLevel(s, &Parser::ParseXor, {{Kw::Eqv, BinOp::Eqv}}); }
    ExprPtr ParseXor(ExprPtr& s) { return BinaryLevel(s, &Parser::ParseOr, {{Kw::Xor, BinOp::Xor}}); }
    ExprPtr ParseOr(ExprPtr& s) { return BinaryLevel(s, &Parser::ParseAnd, {{Kw::Or, BinOp::Or}}); }
    ExprPtr ParseAnd(ExprPtr& s) { return BinaryLevel(s, &Parser::ParseNot, {{Kw::And, BinOp::And}}); }

    // Not binds looser than comparisons, so Not a = b means Not (a = b). Recursion lets Not Not x
    // nest, with each level guarded.
    ExprPtr ParseNot(ExprPtr& s) {
        if (!s && IsKw(Kw::Not)) {
            auto n = Node<NotExpr>();
            Next();
            DepthGuard guard(*this);
            ExprPtr none;
            n->inner = ParseNot(none);
            n->depth = 1 + DepthOf(n->inner);
            CheckDepth(*n);
            return n;
        }
        return ParseCompare(s);
    }

    // Is and the six comparison operators share one left-associative level over concatenation, so
    // a = b = c is (a = b) = c. Each node takes the line of its operator.
    ExprPtr ParseCompare(ExprPtr& s) {
        ExprPtr left = ParseConcat(s);
        for (;;) {
            int32_t line = Cur().line;
            if (IsKw(Kw::Is)) {
                Next();
                auto n = std::make_unique<IsExpr>();
                n->line = line;
                ExprPtr none;
                n->right = ParseConcat(none);
                n->depth = 1 + std::max(DepthOf(left), DepthOf(n->right));
                n->left = std::move(left);
                CheckDepth(*n);
                left = std::move(n);
                continue;
            }
            if (Cur().kind != Tok::Op)
                return left;
            CompareOp op;
            switch (Cur().op) {
            case '=':
                op = CompareOp::Eq;
                break;
            case kOpNe:
                op = CompareOp::Ne;
                break;
            case '<':
                op = CompareOp::Lt;
                break;
            case kOpLe:
                op = CompareOp::Le;
                break;
            case '>':
                op = CompareOp::Gt;
                break;
            case kOpGe:
                op = CompareOp::Ge;
                break;
            default:
                return left;
            }
            Next();
            auto n = std::make_unique<CompareExpr>();
            n->line = line;
            n->op = op;
            ExprPtr none;
            n->right = ParseConcat(none);
            n->depth = 1 + std::max(DepthOf(left), DepthOf(n->right));
            n->left = std::move(left);
            CheckDepth(*n);
            left = std::move(n);
        }
    }

    // Like BinaryLevel, but for operator characters, with at most one keyword operator (used only
    // by Mod). A keyword match loops straight back without setting matched.
    ExprPtr OpLevel(ExprPtr& seed, Sub next, std::initializer_list<std::pair<char, BinOp>> ops,
                    Kw kw = Kw::None, BinOp kwOp = BinOp::Add) {
        ExprPtr left = (this->*next)(seed);
        for (;;) {
            int32_t line = Cur().line;
            bool matched = false;
            if (kw != Kw::None && IsKw(kw)) {
                Next();
                ExprPtr none;
                left = MakeBinary(kwOp, std::move(left), (this->*next)(none), line);
                continue;
            }
            if (Cur().kind == Tok::Op) {
                for (auto [c, op] : ops) {
                    if (Cur().op == c) {
                        Next();
                        ExprPtr none;
                        left = MakeBinary(op, std::move(left), (this->*next)(none), line);
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched)
                return left;
        }
    }

    // Concatenation binds looser than arithmetic, so 1 + 2 & 3 concatenates 3 with 3.
    ExprPtr ParseConcat(ExprPtr& s) { return OpLevel(s, &Parser::ParseAdd, {{'&', BinOp::Concat}}); }
    ExprPtr ParseAdd(ExprPtr& s) {
        return OpLevel(s, &Parser::ParseMod, {{'+', BinOp::Add}, {'-', BinOp::Sub}});
    }
    // Mod sits between + and integer division, so 7 + 5 Mod 3 is 7 + (5 Mod 3), which is 9.
    ExprPtr ParseMod(ExprPtr& s) { return OpLevel(s, &Parser::ParseIntDiv, {}, Kw::Mod, BinOp::Mod); }
    ExprPtr ParseIntDiv(ExprPtr& s) { return OpLevel(s, &Parser::ParseMul, {{'\\', BinOp::IntDiv}}); }
    ExprPtr ParseMul(ExprPtr& s) {
        return OpLevel(s, &Parser::ParsePow, {{'*', BinOp::Mul}, {'/', BinOp::Div}});
    }

    // Unary minus binds tighter than "^" in this language: -3 ^ 2 is 9, and 2 ^ -1 is 0.5.
    ExprPtr ParsePow(ExprPtr& s) {
        ExprPtr left = ParseNeg(s);
        // The loop makes ^ left-associative: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
        while (IsOp('^')) {
            int32_t line = Cur().line;
            Next();
            ExprPtr none;
            ExprPtr right = ParseNeg(none);
            left = MakeBinary(BinOp::Pow, std::move(left), std::move(right), line);
        }
        return left;
    }

    // A leading + is dropped without making a node. Signs recurse, so - -5 first folds to the
    // literal -5 and then back to 5.
    ExprPtr ParseNeg(ExprPtr& s) {
        if (!s && (IsOp('-') || IsOp('+'))) {
            const bool minus = IsOp('-');
            int32_t line = Cur().line;
            Next();
            DepthGuard guard(*this);
            ExprPtr none;
            ExprPtr inner = ParseNeg(none);
            if (!minus)
                return inner;
            // Fold negative numeric literals so that -32768 stays an Integer.
            if (auto* lit = dynamic_cast<Literal*>(inner.get()); lit && lit->value.HasNumericType()) {
                return std::make_unique<Literal>(Negate(lit->value));
            }
            auto n = std::make_unique<NegExpr>();
            n->line = line;
            n->depth = 1 + DepthOf(inner);
            n->inner = std::move(inner);
            CheckDepth(*n);
            return n;
        }
        return ParsePostfix(s);
    }

    // Argument list after "(": empty entries are missing arguments.
    ExprList ParseParenArgs() {
        // f() gives no entries, f(a,,b) gives a, null, b, and f(,) gives two nulls. A missing ')'
        // fails with 1006.
        ExprList args;
        ExpectOp('(', 1005);
        if (AcceptOp(')'))
            return args;
        for (;;) {
            if (IsOp(',') || IsOp(')'))
                args.push_back(nullptr);
            else
                args.push_back(ParseExpr());
            if (AcceptOp(','))
                continue;
            ExpectOp(')', 1006);
            return args;
        }
    }

    // A parenthesised expression stays a ParenExpr node rather than being unwrapped. A '.' here
    // starts a member of the enclosing With, with no object. Me is refused with 1037 outside a
    // class, and a token that is neither literal nor name fails with 1023. Any other word goes
    // through ExpectName, so a reserved word fails with 1010.
    ExprPtr ParsePrimary() {
        const Token& tok = Cur();
        if (tok.kind == Tok::Literal) {
            auto lit = std::make_unique<Literal>(tok.literal);
            lit->line = tok.line;
            Next();
            return lit;
        }
        if (tok.kind == Tok::Op && tok.op == '(') {
            auto p = Node<ParenExpr>();
            Next();
            p->inner = ParseExpr();
            ExpectOp(')', 1006);
            p->depth = 1 + DepthOf(p->inner);
            return p;
        }
        if (tok.kind == Tok::Op && tok.op == '.') {
            // With member
            auto m = Node<MemberCall>();
            Next();
            m->name = ExpectMemberName();
            return m;
        }
        if (tok.kind != Tok::Name)
            Fail(1023);
        switch (tok.keyword) {
        case Kw::True:
            Next();
            return std::make_unique<Literal>(Value::Boolean(true));
        case Kw::False:
            Next();
            return std::make_unique<Literal>(Value::Boolean(false));
        case Kw::Empty:
            Next();
            return std::make_unique<Literal>(Value());
        case Kw::Null:
            Next();
            return std::make_unique<Literal>(Value::Null());
        case Kw::Nothing:
            Next();
            return std::make_unique<Literal>(Value::Nothing());
        case Kw::Me: {
            if (!inClass_)
                Fail(1037);
            auto me = Node<MeExpr>();
            Next();
            return me;
        }
        case Kw::New: {
            auto n = Node<NewExpr>();
            Next();
            n->className = ExpectName();
            return n;
        }
        default:
            break;
        }
        return NewName(ExpectName());
    }

    // The first '(' after a name or member call becomes that call's argument list. A later '(', or
    // one after any other expression but a literal, wraps it in an IndexCall, so a(1)(2) is
    // IndexCall(a(1), [2]).
    ExprPtr ParsePostfix(ExprPtr& seed) {
        ExprPtr e;
        if (seed)
            e = std::move(seed);
        else
            e = ParsePrimary();
        for (;;) {
            if (IsOp('(')) {
                const int32_t line = Cur().line;
                if (auto* n = dynamic_cast<NameCall*>(e.get()); n && !n->parens) {
                    n->args = ParseParenArgs();
                    n->parens = true;
                    n->depth = 1 + DepthOf(n->args);
                } else if (auto* m = dynamic_cast<MemberCall*>(e.get()); m && !m->parens) {
                    m->args = ParseParenArgs();
                    m->parens = true;
                    m->depth = 1 + std::max(DepthOf(m->args), DepthOf(m->object));
                } else if (dynamic_cast<Literal*>(e.get())) {
                    // A parenthesised callee takes its arguments as any other value does: (a)(1).
                    return e;
                } else {
                    auto ic = std::make_unique<IndexCall>();
                    ic->line = line;
                    ic->args = ParseParenArgs();
                    ic->depth = 1 + std::max(DepthOf(ic->args), DepthOf(e));
                    ic->base = std::move(e);
                    e = std::move(ic);
                }
                CheckDepth(*e);
                continue;
            }
            // A '.' with a blank before it is not member access. So Foo .x stays a call of Foo
            // whose argument is the With member x. A '.' after a literal fails with 1025.
            if (IsOp('.') && !Cur().spaceBefore) {
                if (dynamic_cast<Literal*>(e.get()))
                    Fail(1025);
                auto m = Node<MemberCall>();
                Next();
                m->name = ExpectMemberName();
                m->objectIsMe = dynamic_cast<MeExpr*>(e.get()) != nullptr;
                m->depth = 1 + DepthOf(e);
                m->object = std::move(e);
                e = std::move(m);
                CheckDepth(*e);
                continue;
            }
            return e;
        }
    }

    // ---- statements ----

    template <typename Stop> void ParseBlockInto(Block& block, Stop stop, Level level) {
        // Blank lines are skipped before the stop test. Reaching End before stop fails with
        // eofError_; at global level the stop test itself matches End. Statements that return
        // null, such as hoisted declarations and Option Explicit, add nothing to the block.
        DepthGuard guard(*this);
        for (;;) {
            SkipNewlines();
            if (stop(Cur()))
                return;
            if (Cur().kind == Tok::End)
                Fail(level == Level::Global ? 1024 : eofError_);
            if (auto s = ParseStatement(level))
                block.stmts.push_back(std::move(s));
        }
    }

    // Two-token lookahead for End followed by the given keyword, such as End If.
    bool AtEndOf(Kw what) const {
        return Cur().kind == Tok::Name && Cur().keyword == Kw::End && Peek().kind == Tok::Name &&
               Peek().keyword == what;
    }

    void ExpectEnd(Kw what, int error) {
        if (!AtEndOf(what))
            Fail(error);
        Next();
        Next();
        EndStatement();
    }

    StmtPtr ParseStatement(Level level) {
        const Token& tok = Cur();
        // The line is read before parsing, so a statement spread over several lines keeps the line
        // it starts on.
        const int32_t line = tok.line;
        StmtPtr s = ParseStatementInner(level);
        if (s)
            s->line = line;
        return s;
    }

    StmtPtr ParseStatementInner(Level level) {
        const Token& tok = Cur();
        if (tok.kind == Tok::Op && tok.op == '.')
            return ParseCallOrAssign();
        if (tok.kind != Tok::Name)
            Fail(1024);
        // Declarations are handled first because they are legal at every level. After them, class
        // level refuses everything else with 1024.
        switch (tok.keyword) {
        case Kw::Option: {
            // Sets the flag that NewName copies into every later name, then yields no statement.
            Next();
            if (!AcceptKw(Kw::Explicit))
                Fail(1002);
            program_->optionExplicit = true;
            EndStatement();
            return nullptr;
        }
        case Kw::Dim:
            Next();
            return ParseDim(level, true);
        case Kw::Public:
        case Kw::Private: {
            // Default is accepted only as Public Default inside a class (1057) and only before a
            // procedure (1058). Private x and Public x declare variables, and Public Const
            // declares a constant. Neither form is allowed at procedure level, which includes the
            // bodies of global blocks.
            const bool isPublic = tok.keyword == Kw::Public;
            Next();
            bool isDefault = false;
            if (AcceptKw(Kw::Default)) {
                if (!isPublic || level != Level::Class)
                    Fail(1057);
                isDefault = true;
            }
            if (IsKw(Kw::Sub) || IsKw(Kw::Function) || IsKw(Kw::Property)) {
                if (level == Level::Procedure)
                    Fail(1024);
                ParseProcedure(isPublic, isDefault);
                return nullptr;
            }
            if (isDefault)
                Fail(1058);
            if (level == Level::Procedure)
                Fail(1024);
            if (IsKw(Kw::Const))
                return ParseConst(level);
            return ParseDim(level, isPublic);
        }
        case Kw::Sub:
        case Kw::Function:
        case Kw::Property:
            // "Property" not followed by Get, Let or Set is a name (a variable called Property).
            if (tok.keyword == Kw::Property &&
                !(Peek().kind == Tok::Name &&
                  (Peek().keyword == Kw::Get || Peek().keyword == Kw::Let || Peek().keyword == Kw::Set)))
                break;
            // A procedure written inside a block of global code (an If, a loop) is hoisted, as the
            // language does; inside another procedure it is an error.
            if (level == Level::Procedure && currentProc_)
                Fail(1024);
            ParseProcedure(true, false);
            return nullptr;
        case Kw::Class: {
            if (level != Level::Global)
                Fail(1024);
            ParseClass();
            return nullptr;
        }
        case Kw::Const:
            return ParseConst(level);
        default:
            break;
        }
        if (level == Level::Class)
            Fail(1024);
        switch (tok.keyword) {
        case Kw::ReDim:
            return ParseReDim();
        // Erase takes a comma-separated list of plain names.
        case Kw::Erase: {
            auto s = std::make_unique<EraseStmt>();
            Next();
            do {
                s->targets.push_back(NewName(ExpectName()));
            } while (AcceptOp(','));
            EndStatement();
            return s;
        }
        case Kw::If:
            return ParseIf();
        case Kw::Select:
            return ParseSelect();
        case Kw::For:
            return ParseFor();
        case Kw::Do:
            return ParseDo();
        // While ... Wend produces the same DoStmt shape as Do While: the condition is set and the
        // body is read up to Wend.
        case Kw::While: {
            auto s = std::make_unique<DoStmt>();
            Next();
            s->condition = ParseExpr();
            EndStatement();
            ParseBlockInto(
                s->body, [this](const Token&) { return IsKw(Kw::Wend); }, Level::Procedure);
            // Cur is Wend here, since the stop test matched it; Next consumes it.
            Next();
            EndStatement();
            return s;
        }
        case Kw::With: {
            auto s = std::make_unique<WithStmt>();
            Next();
            s->object = ParseExpr();
            EndStatement();
            ParseBlockInto(
                s->body, [this](const Token&) { return AtEndOf(Kw::With); }, Level::Procedure);
            ExpectEnd(Kw::With, 1029);
            return s;
        }
        // Exit Do and Exit For need an enclosing loop counted in doDepth_ or forDepth_. Exit Sub,
        // Function or Property only needs to be inside a procedure, whichever of the three words
        // is used. Anything else fails with 1039.
        case Kw::Exit: {
            auto s = std::make_unique<ExitStmt>();
            Next();
            if (AcceptKw(Kw::Do)) {
                if (doDepth_ == 0)
                    Fail(1039);
                s->flow = Flow::ExitDo;
            } else if (AcceptKw(Kw::For)) {
                if (forDepth_ == 0)
                    Fail(1039);
                s->flow = Flow::ExitFor;
            } else if (IsKw(Kw::Sub) || IsKw(Kw::Function) || IsKw(Kw::Property)) {
                if (!currentProc_)
                    Fail(1039);
                Next();
                s->flow = Flow::ExitProc;
            } else {
                Fail(1039);
            }
            EndStatement();
            return s;
        }
        // Only On Error Resume Next and On Error GoTo 0 are accepted. The GoTo form needs a
        // numeric literal equal to zero, so 0 and 0.0 both pass, and it leaves resumeNext false.
        case Kw::On: {
            Next();
            ExpectKw(Kw::Error, 1002);
            auto s = std::make_unique<OnErrorStmt>();
            if (AcceptKw(Kw::Resume)) {
                ExpectKw(Kw::Next, 1002);
                s->resumeNext = true;
            } else if (AcceptKw(Kw::GoTo)) {
                if (Cur().kind != Tok::Literal || !Cur().literal.HasNumericType() || Cur().literal.ToDouble() != 0)
                    Fail(1002);
                Next();
            } else {
                Fail(1002);
            }
            EndStatement();
            return s;
        }
        // The target is parsed at postfix level only, so Set x + 1 = y fails at the '+' with 1011.
        // simpleTarget marks a bare name without parentheses or arguments.
        case Kw::Set: {
            Next();
            auto s = std::make_unique<AssignStmt>();
            s->isSet = true;
            ExprPtr none;
            s->target = ParsePostfix(none);
            ExpectOp('=', 1011);
            s->value = ParseExpr();
            if (auto* name = dynamic_cast<NameCall*>(s->target.get());
                name && !name->parens && name->args.empty())
                s->simpleTarget = name;
            EndStatement();
            return s;
        }
        case Kw::Let:
            Next();
            return ParseCallOrAssign();
        // Call takes its arguments inside the parentheses that ParsePostfix reads. Any following
        // token other than a statement end fails in EndStatement.
        case Kw::Call: {
            Next();
            auto s = std::make_unique<CallStmt>();
            ExprPtr none;
            s->call = ParsePostfix(none);
            EndStatement();
            return s;
        }
        case Kw::Stop: {
            Next();
            EndStatement();
            return std::make_unique<NoOpStmt>();
        }
        case Kw::Me:
            return ParseCallOrAssign();
        default:
            // A reserved word cannot start a statement, so a stray Next or Loop fails with 1024.
            // Contextual words such as Step fall through as names.
            if (IsReservedKeyword(tok.keyword))
                Fail(1024);
            return ParseCallOrAssign();
        }
    }

    // Tokens that can only continue an expression or start a further argument. They let Foo (a) +
    // b be told apart from a call whose argument is just (a).
    static bool StartsBinaryTail(const Token& tok) {
        if (tok.kind == Tok::Op) {
            switch (tok.op) {
            case '+':
            case '-':
            case '*':
            case '/':
            case '\\':
            case '^':
            case '&':
            case '<':
            case '>':
            case kOpLe:
            case kOpGe:
            case kOpNe:
            case ',':
                return true;
            default:
                return false;
            }
        }
        if (tok.kind == Tok::Name) {
            switch (tok.keyword) {
            case Kw::Mod:
            case Kw::And:
            case Kw::Or:
            case Kw::Xor:
            case Kw::Eqv:
            case Kw::Imp:
            case Kw::Is:
                return true;
            default:
                return false;
            }
        }
        return false;
    }

    // The target is read at postfix level. An '=' then makes an assignment; anything else makes a
    // call statement.
    StmtPtr ParseCallOrAssign() {
        ExprPtr none;
        ExprPtr target = ParsePostfix(none);
        if (IsOp('=')) {
            Next();
            auto s = std::make_unique<AssignStmt>();
            s->value = ParseExpr();
            // "s = s & piece" appends in place.
            auto* name = dynamic_cast<NameCall*>(target.get());
            auto* bin = dynamic_cast<Binary*>(s->value.get());
            // Only the form name = name & piece is rewritten, matched without regard to case.
            // Because & is left-associative, s = s & x + 1 becomes an append of x + 1, while s = s
            // & x & y stays an ordinary assignment.
            if (name && !name->parens && bin && bin->op == BinOp::Concat) {
                auto* left = dynamic_cast<NameCall*>(bin->left.get());
                if (left && !left->parens && left->lower == name->lower) {
                    // The left operand is destroyed along with s->value when s goes out of scope,
                    // so it must leave names_ first.
                    ForgetName(left);
                    auto a = std::make_unique<AppendStmt>();
                    a->target.reset(static_cast<NameCall*>(target.release()));
                    a->piece = std::move(bin->right);
                    EndStatement();
                    return a;
                }
            }
            // The same rewrite applies to n = n + amount and n = n - amount. n = n - a - b stays
            // an ordinary assignment because its left operand is itself a subtraction.
            if (name && !name->parens && bin && (bin->op == BinOp::Add || bin->op == BinOp::Sub)) {
                auto* left = dynamic_cast<NameCall*>(bin->left.get());
                if (left && !left->parens && left->lower == name->lower) {
                    ForgetName(left);
                    auto a = std::make_unique<AddAssignStmt>();
                    a->target.reset(static_cast<NameCall*>(target.release()));
                    a->amount = std::move(bin->right);
                    a->subtract = bin->op == BinOp::Sub;
                    EndStatement();
                    return a;
                }
            }
            if (name && !name->parens && name->args.empty())
                s->simpleTarget = name;
            s->target = std::move(target);
            EndStatement();
            return s;
        }
        auto s = std::make_unique<CallStmt>();
        if (AtStatementEnd()) {
            // "Foo (x)": the parentheses belong to the argument, which is then passed by value.
            ExprList* list = nullptr;
            // Only a single present argument is wrapped, with or without a blank before the '('.
            // Foo() and Foo (a, b) keep their lists as they are.
            if (auto* n = dynamic_cast<NameCall*>(target.get()); n && n->parens)
                list = &n->args;
            else if (auto* m = dynamic_cast<MemberCall*>(target.get()); m && m->parens)
                list = &m->args;
            if (list && list->size() == 1 && (*list)[0]) {
                auto paren = std::make_unique<ParenExpr>();
                paren->line = (*list)[0]->line;
                paren->depth = 1 + (*list)[0]->depth;
                paren->inner = std::move((*list)[0]);
                (*list)[0] = std::move(paren);
            }
        } else {
            // Arguments without parentheses: Foo a, , b gives a, null, b, and a trailing comma
            // adds a null. A target that is not a name or member call fails with 1025.
            ExprList* argsOf = nullptr;
            bool* parensOf = nullptr;
            if (auto* n = dynamic_cast<NameCall*>(target.get())) {
                argsOf = &n->args;
                parensOf = &n->parens;
            } else if (auto* m = dynamic_cast<MemberCall*>(target.get())) {
                argsOf = &m->args;
                parensOf = &m->parens;
            } else {
                Fail(1025);
            }
            ExprList args;
            if (*parensOf) {
                // "Foo (a) + b, c": the parenthesised part was the start of the first argument.
                if (argsOf->size() != 1 || !(*argsOf)[0] || !StartsBinaryTail(Cur()))
                    Fail(1025);
                // The sole argument becomes a ParenExpr seed. So Foo (a) + b, c gives the
                // arguments (a) + b and c, and Foo (a), b gives (a) and b.
                auto paren = std::make_unique<ParenExpr>();
                paren->line = (*argsOf)[0]->line;
                paren->depth = 1 + (*argsOf)[0]->depth;
                paren->inner = std::move((*argsOf)[0]);
                argsOf->clear();
                *parensOf = false;
                if (IsOp(','))
                    args.push_back(std::move(paren));
                else
                    args.push_back(ParseExpr(std::move(paren)));
                while (AcceptOp(',')) {
                    if (IsOp(',') || AtStatementEnd())
                        args.push_back(nullptr);
                    else
                        args.push_back(ParseExpr());
                }
            } else {
                for (;;) {
                    if (IsOp(',') || AtStatementEnd())
                        args.push_back(nullptr);
                    else
                        args.push_back(ParseExpr());
                    if (!AcceptOp(','))
                        break;
                }
            }
            *argsOf = std::move(args);
        }
        s->call = std::move(target);
        EndStatement();
        return s;
    }

    void DeclareLocal(const std::string& name) {
        // Outside a procedure nothing is recorded. A name already declared keeps its first slot,
        // and a new one takes the next free slot number.
        if (!currentProc_)
            return;
        std::string lower = LowerAscii(name);
        if (!currentProc_->locals.count(lower))
            currentProc_->locals[lower] = currentProc_->slotCount++;
    }

    StmtPtr ParseDim(Level level, bool isPublic) {
        // Dim a(3, 4), b() records bounds for a and none for b. At class level each item becomes a
        // field instead; a duplicate of a field or member fails with 1041, and no statement is
        // returned. At global level the name is added to globalNames. When parsing code for
        // Execute inside a procedure, it is also remembered in executedDims_.
        auto s = std::make_unique<DimStmt>();
        do {
            DimItem item;
            std::string name = ExpectName();
            if (IsOp('(')) {
                item.isArray = true;
                Next();
                if (!AcceptOp(')')) {
                    do {
                        item.bounds.push_back(ParseExpr());
                    } while (AcceptOp(','));
                    ExpectOp(')', 1006);
                }
            }
            if (level == Level::Class) {
                ClassDef::Field f;
                f.name = name;
                f.isPublic = isPublic;
                f.isArray = item.isArray;
                f.bounds = std::move(item.bounds);
                std::string lower = LowerAscii(name);
                if (currentClass_->fieldIndex.count(lower) || currentClass_->memberIndex.count(lower))
                    Fail(1041);
                currentClass_->fieldIndex[lower] = static_cast<int32_t>(currentClass_->fields.size());
                currentClass_->fields.push_back(std::move(f));
                continue;
            }
            if (currentProc_)
                DeclareLocal(name);
            else
                program_->globalNames.push_back(name);
            if (!currentProc_ && options_.outerScope)
                executedDims_.insert(LowerAscii(name));
            item.target = NewName(name);
            s->items.push_back(std::move(item));
        } while (AcceptOp(','));
        EndStatement();
        if (level == Level::Class)
            return nullptr;
        return s;
    }

    StmtPtr ParseReDim() {
        auto s = std::make_unique<ReDimStmt>();
        Next();
        // Preserve may appear once, right after ReDim. Bounds are required, so ReDim a without '('
        // fails with 1005.
        s->preserve = AcceptKw(Kw::Preserve);
        do {
            DimItem item;
            std::string name = ExpectName();
            item.target = NewName(name);
            item.target->optionExplicit = false; // ReDim also declares
            ExpectOp('(', 1005);
            do {
                item.bounds.push_back(ParseExpr());
            } while (AcceptOp(','));
            ExpectOp(')', 1006);
            item.isArray = true;
            s->items.push_back(std::move(item));
        } while (AcceptOp(','));
        EndStatement();
        return s;
    }

    StmtPtr ParseConst(Level level) {
        // Const is consumed before the level check, so a class-level Const reports 1024 at the
        // name after it. Names are declared like Dim names, and each target is marked constant.
        // Global constant statements are also listed in program_->constants.
        Next(); // Const
        if (level == Level::Class)
            Fail(1024);
        auto s = std::make_unique<ConstStmt>();
        do {
            std::string name = ExpectName();
            ExpectOp('=', 1011);
            ExprPtr value = ParseExpr();
            if (currentProc_)
                DeclareLocal(name);
            else
                program_->globalNames.push_back(name);
            auto target = NewName(name);
            target->isConstant = true;
            s->items.emplace_back(std::move(target), std::move(value));
        } while (AcceptOp(','));
        EndStatement();
        if (!currentProc_)
            program_->constants.push_back(s.get());
        return s;
    }

    StmtPtr ParseIf() {
        auto s = std::make_unique<IfStmt>();
        Next();
        ExprPtr cond = ParseExpr();
        ExpectKw(Kw::Then, 1017);
        // After Then, anything but a real line end selects the single-line form, including a ':'
        // right after Then. singleLineIf_ stays raised while its statements are read, so Else ends
        // them and the line end is left for the If. An End If on the same line is accepted and
        // skipped.
        if (Cur().kind != Tok::Newline || Cur().op == ':') {
            if (Cur().kind == Tok::Newline)
                Next(); // "If x Then: stmt" is still one line
            // Single-line form: statements up to the line end, maybe "Else" statements.
            ++singleLineIf_;
            Block then;
            ParseSingleLine(then);
            s->branches.emplace_back(std::move(cond), std::move(then));
            if (AcceptKw(Kw::Else))
                ParseSingleLine(s->elseBlock);
            --singleLineIf_;
            if (AtEndOf(Kw::If)) {
                Next();
                Next();
            }
            EndStatement();
            return s;
        }
        // In the block form, the Then block stops at ElseIf, Else or End If, and statements may
        // follow ElseIf ... Then on the same line. The Else block runs to End If, so a missing End
        // If fails with 1014.
        EndStatement();
        Block then;
        auto stop = [this](const Token&) { return IsKw(Kw::ElseIf) || IsKw(Kw::Else) || AtEndOf(Kw::If); };
        ParseBlockInto(then, stop, Level::Procedure);
        s->branches.emplace_back(std::move(cond), std::move(then));
        while (IsKw(Kw::ElseIf)) {
            Next();
            ExprPtr c = ParseExpr();
            ExpectKw(Kw::Then, 1017);
            Block b;
            if (Cur().kind == Tok::Newline) {
                EndStatement();
                ParseBlockInto(b, stop, Level::Procedure);
            } else {
                ParseBlockInto(b, stop, Level::Procedure);
            }
            s->branches.emplace_back(std::move(c), std::move(b));
        }
        if (AcceptKw(Kw::Else))
            ParseBlockInto(
                s->elseBlock, [this](const Token&) { return AtEndOf(Kw::If); }, Level::Procedure);
        ExpectEnd(Kw::If, 1014);
        return s;
    }

    // Reads statements up to a real line end, End, Else or End If, skipping ':' separators. The
    // stop token is left for ParseIf.
    void ParseSingleLine(Block& block) {
        DepthGuard guard(*this);
        for (;;) {
            if (Cur().kind == Tok::End || (Cur().kind == Tok::Newline && Cur().op == '\n') ||
                IsKw(Kw::Else) || AtEndOf(Kw::If))
                return;
            if (Cur().kind == Tok::Newline) {
                Next();
                continue;
            }
            if (auto st = ParseStatement(Level::Procedure))
                block.stmts.push_back(std::move(st));
        }
    }

    // Blank lines before the first Case are skipped. Each Case takes a comma list of values, and
    // one ':' or line end after them is consumed. Case Else must come last: the loop ends after
    // it, and anything but End Select then fails with 1022.
    StmtPtr ParseSelect() {
        auto s = std::make_unique<SelectStmt>();
        Next();
        ExpectKw(Kw::Case, 1021);
        s->test = ParseExpr();
        EndStatement();
        SkipNewlines();
        auto stop = [this](const Token&) { return IsKw(Kw::Case) || AtEndOf(Kw::Select); };
        while (AcceptKw(Kw::Case)) {
            if (AcceptKw(Kw::Else)) {
                if (Cur().kind == Tok::Newline)
                    Next();
                s->hasElse = true;
                ParseBlockInto(
                    s->elseBlock, [this](const Token&) { return AtEndOf(Kw::Select); }, Level::Procedure);
                break;
            }
            SelectStmt::Case c;
            do {
                c.values.push_back(ParseExpr());
            } while (AcceptOp(','));
            if (Cur().kind == Tok::Newline)
                Next();
            ParseBlockInto(c.body, stop, Level::Procedure);
            s->cases.push_back(std::move(c));
        }
        ExpectEnd(Kw::Select, 1022);
        return s;
    }

    // For Each and the counted For both end at Next. Next may carry one name, which is skipped
    // without being compared with the counter. forDepth_ counts the open loop so that Exit For
    // inside it is allowed.
    StmtPtr ParseFor() {
        Next();
        if (AcceptKw(Kw::Each)) {
            auto s = std::make_unique<ForEachStmt>();
            s->element = NewName(ExpectName());
            ExpectKw(Kw::In, 1046);
            s->group = ParseExpr();
            EndStatement();
            ++forDepth_;
            ParseBlockInto(
                s->body, [this](const Token&) { return IsKw(Kw::Next); }, Level::Procedure);
            --forDepth_;
            Next();
            if (Cur().kind == Tok::Name && !AtStatementEnd())
                Next();
            EndStatement();
            return s;
        }
        auto s = std::make_unique<ForStmt>();
        s->counter = NewName(ExpectName());
        ExpectOp('=', 1011);
        s->from = ParseExpr();
        ExpectKw(Kw::To, 1013);
        s->to = ParseExpr();
        if (AcceptKw(Kw::Step))
            s->step = ParseExpr();
        EndStatement();
        ++forDepth_;
        ParseBlockInto(
            s->body, [this](const Token&) { return IsKw(Kw::Next); }, Level::Procedure);
        --forDepth_;
        Next();
        if (Cur().kind == Tok::Name && !AtStatementEnd())
            Next();
        EndStatement();
        return s;
    }

    // The condition may follow Do or Loop but not both; a second one fails with 1025. A condition
    // after Loop sets conditionFirst to false.
    StmtPtr ParseDo() {
        auto s = std::make_unique<DoStmt>();
        Next();
        if (IsKw(Kw::While) || IsKw(Kw::Until)) {
            s->isUntil = IsKw(Kw::Until);
            Next();
            s->condition = ParseExpr();
        }
        EndStatement();
        ++doDepth_;
        ParseBlockInto(
            s->body, [this](const Token&) { return IsKw(Kw::Loop); }, Level::Procedure);
        --doDepth_;
        Next();
        if (IsKw(Kw::While) || IsKw(Kw::Until)) {
            if (s->condition)
                Fail(1025);
            s->isUntil = IsKw(Kw::Until);
            s->conditionFirst = false;
            Next();
            s->condition = ParseExpr();
        }
        EndStatement();
        return s;
    }

    void ParseProcedure(bool isPublic, bool isDefault) {
        auto proc = std::make_unique<Procedure>();
        proc->line = Cur().line;
        proc->isPublic = isPublic;
        proc->isDefault = isDefault;
        Kw endKw;
        // Property is allowed only in a class (1048) and must be followed by Get, Let or Set
        // (1049). Default fits only a Sub, Function or Property Get (1058).
        if (AcceptKw(Kw::Sub)) {
            proc->kind = Procedure::Kind::Sub;
            endKw = Kw::Sub;
        } else if (AcceptKw(Kw::Function)) {
            proc->kind = Procedure::Kind::Function;
            endKw = Kw::Function;
        } else {
            ExpectKw(Kw::Property, 1050);
            if (!inClass_)
                Fail(1048);
            if (AcceptKw(Kw::Get))
                proc->kind = Procedure::Kind::PropertyGet;
            else if (AcceptKw(Kw::Let))
                proc->kind = Procedure::Kind::PropertyLet;
            else if (AcceptKw(Kw::Set))
                proc->kind = Procedure::Kind::PropertySet;
            else
                Fail(1049);
            endKw = Kw::Property;
        }
        if (isDefault && proc->kind != Procedure::Kind::Function &&
            proc->kind != Procedure::Kind::PropertyGet && proc->kind != Procedure::Kind::Sub)
            Fail(1058);
        proc->name = ExpectName();
        // The result slot is taken before the parameters. So Function f(a, b) puts the result in
        // slot 0, a in 1 and b in 2, while Sub s(a) puts a in 0.
        if (proc->kind == Procedure::Kind::Function || proc->kind == Procedure::Kind::PropertyGet)
            proc->resultSlot = proc->slotCount++;
        if (AcceptOp('(')) {
            if (!AcceptOp(')')) {
                do {
                    Param p;
                    if (AcceptKw(Kw::ByVal))
                        p.byVal = true;
                    else
                        AcceptKw(Kw::ByRef);
                    p.name = ExpectName();
                    // A parameter written as a() only needs its empty parentheses; nothing records
                    // them. Duplicate parameter names fail with 1041.
                    if (AcceptOp('('))
                        ExpectOp(')', 1006);
                    std::string lower = LowerAscii(p.name);
                    if (proc->locals.count(lower))
                        Fail(1041);
                    p.slot = proc->slotCount++;
                    proc->locals[lower] = p.slot;
                    proc->params.push_back(std::move(p));
                } while (AcceptOp(','));
                ExpectOp(')', 1006);
            }
        }
        // A Property Let or Set needs at least one parameter (1054).
        if ((proc->kind == Procedure::Kind::PropertyLet || proc->kind == Procedure::Kind::PropertySet) &&
            proc->params.empty())
            Fail(1054);
        EndStatement();
        // The outer procedure, its pending names and the loop counters are saved and cleared. This
        // makes the body bind only its own names and keeps Exit For or Exit Do from reaching loops
        // outside the procedure.
        Procedure* saved = currentProc_;
        auto savedNames = std::move(names_);
        names_.clear();
        currentProc_ = proc.get();
        const int savedFor = forDepth_, savedDo = doDepth_;
        forDepth_ = doDepth_ = 0;
        ParseBlockInto(
            proc->body, [this, endKw](const Token&) { return AtEndOf(endKw); }, Level::Procedure);
        // A missing end gives 1016 for Sub, 1015 for Function and 1050 for Property.
        ExpectEnd(endKw, endKw == Kw::Sub ? 1016 : endKw == Kw::Function ? 1015 : 1050);
        forDepth_ = savedFor;
        doDepth_ = savedDo;
        currentProc_ = saved;
        // Methods are bound only when the whole class has been read, so fields and members
        // declared after them are found. Other procedures are bound at once.
        if (inClass_) {
            classNames_.emplace_back(proc.get(), std::move(names_));
        } else {
            BindProcedure(*proc, names_, nullptr);
        }
        names_ = std::move(savedNames);
        if (inClass_) {
            proc->owner = currentClass_;
            AddClassMember(std::move(proc));
        } else {
            program_->procedures.push_back(std::move(proc));
        }
    }

    // Procedures of one name share a single member entry, so Property Get X and Property Let X
    // fill its get and let slots. A Function uses the get slot too, so a Function and a Property
    // Get of one name clash, as does a Sub with either. Any clash, or a name already used by a
    // field, fails with 1041.
    void AddClassMember(std::unique_ptr<Procedure> proc) {
        ClassDef& c = *currentClass_;
        std::string lower = LowerAscii(proc->name);
        if (c.fieldIndex.count(lower))
            Fail(1041);
        // Class_Initialize and Class_Terminate may take no parameters (1053), and they are also
        // stored as the class hooks.
        if (lower == "class_initialize" || lower == "class_terminate") {
            if (!proc->params.empty())
                Fail(1053);
            (lower == "class_initialize" ? c.initialize : c.terminate) = proc.get();
        }
        int32_t index;
        auto it = c.memberIndex.find(lower);
        if (it == c.memberIndex.end()) {
            index = static_cast<int32_t>(c.members.size());
            c.memberIndex[lower] = index;
            c.members.emplace_back();
            c.members.back().name = proc->name;
            // The member's visibility comes from the first procedure seen with that name.
            c.members.back().isPublic = proc->isPublic;
        } else {
            index = it->second;
        }
        ClassDef::Member& m = c.members[index];
        const Procedure** slot = nullptr;
        switch (proc->kind) {
        case Procedure::Kind::Sub:
            slot = &m.sub;
            break;
        case Procedure::Kind::Function:
        case Procedure::Kind::PropertyGet:
            slot = &m.get;
            break;
        case Procedure::Kind::PropertyLet:
            slot = &m.let;
            break;
        case Procedure::Kind::PropertySet:
            slot = &m.set;
            break;
        }
        if (*slot || (proc->kind == Procedure::Kind::Sub && m.get) ||
            (proc->kind == Procedure::Kind::Function && m.sub))
            Fail(1041);
        *slot = proc.get();
        // Only one member may be the default; a default on a second name fails with 1052.
        if (proc->isDefault) {
            if (c.defaultMember >= 0 && c.defaultMember != index)
                Fail(1052);
            c.defaultMember = index;
        }
        c.procedures.push_back(std::move(proc));
    }

    void ParseClass() {
        // The body is parsed at class level, where every accepted statement yields null. So the
        // ignored block stays empty, and declarations land in the ClassDef. Afterwards, each
        // method's deferred names are bound against the finished class.
        Next();
        auto cls = std::make_unique<ClassDef>();
        cls->name = ExpectName();
        EndStatement();
        inClass_ = true;
        currentClass_ = cls.get();
        Block ignored;
        ParseBlockInto(
            ignored, [this](const Token&) { return AtEndOf(Kw::Class); }, Level::Class);
        ExpectEnd(Kw::Class, 1047);
        for (auto& [proc, list] : classNames_)
            BindProcedure(*proc, list, cls.get());
        classNames_.clear();
        inClass_ = false;
        currentClass_ = nullptr;
        program_->classes.push_back(std::move(cls));
    }

    // Names inside a procedure: locals now; the rest on first use, with a slot kept in case the
    // name turns out to be an undeclared local.
    void BindProcedure(Procedure& proc, std::vector<NameCall*>& list, const ClassDef* cls) {
        std::unordered_map<std::string, int32_t> implicit;
        const std::string procLower = LowerAscii(proc.name);
        // Lookup order: locals and parameters first, then the bare procedure name as its result.
        // Inside Function f, f = 3 binds to the result slot while f(1) does not. Fields and
        // members of the class come next. Any other name gets one new slot per distinct name,
        // shared by all its uses and listed in implicitLocals; for Function f(a) using x twice, x
        // takes slot 2.
        for (NameCall* n : list) {
            if (auto it = proc.locals.find(n->lower); it != proc.locals.end()) {
                n->bind = NameCall::Bind::Local;
                n->slot = it->second;
                continue;
            }
            if (proc.resultSlot >= 0 && n->lower == procLower && !n->parens && n->args.empty()) {
                n->bind = NameCall::Bind::ResultOf;
                n->slot = proc.resultSlot;
                continue;
            }
            if (cls) {
                if (auto it = cls->fieldIndex.find(n->lower); it != cls->fieldIndex.end()) {
                    n->bind = NameCall::Bind::MeField;
                    n->slot = it->second;
                    continue;
                }
                if (auto it = cls->memberIndex.find(n->lower); it != cls->memberIndex.end()) {
                    n->bind = NameCall::Bind::MeProc;
                    n->slot = it->second;
                    continue;
                }
            }
            auto [it, added] = implicit.try_emplace(n->lower, 0);
            if (added) {
                it->second = proc.slotCount++;
                proc.implicitLocals.emplace(n->lower, it->second);
            }
            // Only implicitSlot is set; bind is left as it was.
            n->implicitSlot = it->second;
        }
        list.clear();
    }

    // Names outside procedures: bound on first use, or to the locals of the procedure that runs
    // Execute / Eval.
    void BindOuter() {
        // Without an outer procedure, the names are left unbound and simply dropped from the list.
        // With one, a name resolves to its locals or result slot first. A name Dim'd in the
        // executed code then maps to the procedure's implicit slot if one exists, or else to an
        // ExecutedLocal. Any other name is only flagged inExecutedCode.
        if (const Procedure* outer = options_.outerScope) {
            for (NameCall* n : names_) {
                if (auto it = outer->locals.find(n->lower); it != outer->locals.end()) {
                    n->bind = NameCall::Bind::Local;
                    n->slot = it->second;
                } else if (outer->resultSlot >= 0 && n->lower == LowerAscii(outer->name) && !n->parens &&
                           n->args.empty()) {
                    n->bind = NameCall::Bind::ResultOf;
                    n->slot = outer->resultSlot;
                } else if (auto dim = outer->implicitLocals.find(n->lower);
                           dim != outer->implicitLocals.end() && executedDims_.count(n->lower)) {
                    // "Dim x" in code Execute runs inside a procedure declares the procedure's own x.
                    n->bind = NameCall::Bind::Local;
                    n->slot = dim->second;
                } else if (executedDims_.count(n->lower)) {
                    // A name the procedure never uses lives beside its slots, for this call only.
                    n->bind = NameCall::Bind::ExecutedLocal;
                } else {
                    n->inExecutedCode = true;
                }
            }
        }
        names_.clear();
    }

    // Token list from Tokenize, which ends with an End token.
    std::vector<Token> t_;
    size_t pos_ = 0;
    ParseOptions options_;
    std::shared_ptr<Program> program_;
    // Name nodes of the current scope waiting to be bound; they point into nodes owned by the tree
    // being built.
    std::vector<NameCall*> names_;
    std::unordered_set<std::string> executedDims_; // Dim at the top of code run by Execute in a procedure
    // Each method of the class being parsed, with its name nodes, bound once the class is
    // complete.
    std::vector<std::pair<Procedure*, std::vector<NameCall*>>> classNames_;
    Procedure* currentProc_ = nullptr;
    ClassDef* currentClass_ = nullptr;
    bool inClass_ = false;
    int depth_ = 0;
    // Number of single-line Ifs currently open. EndStatement and AtStatementEnd change behaviour
    // while it is above zero.
    int singleLineIf_ = 0;
    // Loops open in the current procedure, checked by Exit For and Exit Do.
    int forDepth_ = 0;
    int doDepth_ = 0;
    int eofError_ = 1014; // what a text ending inside a block is missing
    uintptr_t stackBase_;
    // 1 << 20, that is 1048576 bytes of native stack below stackBase_.
    static constexpr uintptr_t kParserStackBytes = 1u << 20;
};

} // namespace

Procedure::Procedure() {
    // Each Procedure gets a serial from a process-wide atomic counter starting at 1. Relaxed
    // ordering is enough because only the uniqueness of the numbers matters.
    static std::atomic<uint64_t> next{1};
    serial = next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Program> Parse(std::string_view code, const ParseOptions& options) {
    // The whole text is tokenized before parsing starts, so a lexical error is thrown even when a
    // syntax error comes earlier in the text.
    Parser parser(Tokenize(code), options);
    return parser.ParseAll();
}

} // namespace vbs
