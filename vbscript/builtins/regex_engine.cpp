/*
 * Compiles a regular-expression pattern into a small bytecode program and runs it with a
 * backtracking matcher over byte text. Parser builds a Node tree, appending every character set to
 * the vector that becomes Program::classes. Program::Compile lowers the tree into Inst
 * instructions, wrapped in Save 0, Save 1 and Match. FirstSetOf then derives the bytes a match can
 * start with so that Search can skip hopeless start positions. Search runs one Matcher per call,
 * whose explicit Frame stack holds choice points and undo records, and whose step and stack limits
 * turn a runaway search into TooComplex. ExpandReplacement builds replacement text from the
 * captures of a found match.
 */
#include "vbscript/builtins/regex_engine.h"

#include <bitset>
#include <cstdint>

#include "platform/text.h"

namespace vbs {
namespace {

// Error numbers handed back through errorNumber by Regex::Compile; the parser's loops all stop
// once error_ is nonzero, so one error ends the parse.
constexpr int kSyntaxError = 5017;
constexpr int kUnexpectedQuantifier = 5018;
constexpr int kExpectedBracket = 5019;
constexpr int kExpectedParenthesis = 5020;
constexpr int kInvalidRange = 5021;
constexpr int kOutOfMemory = 7;

constexpr int kMaxNesting = 100;           // groups inside groups
// Emit stops appending at this size and sets tooLarge, which Regex::Compile reports as
// kOutOfMemory.
constexpr size_t kMaxProgram = 200000;     // instructions after {n,m} copies
constexpr size_t kMaxBacktrack = 2000000;  // saved choice points and undo entries
// One Matcher serves every start position of a Search, so this budget covers the whole search, not
// one attempt; RepeatOne also charges 0x10000 steps per 65536 bytes it scans.
constexpr uint64_t kStepBudget = 20000000; // instructions run by one search
// Marks a repeat with no upper bound; RepeatOne treats any negative maximum as INT64_MAX.
constexpr int kUnbounded = -1;

using CharSet = std::bitset<256>;

// Literals are folded when parsed and text bytes when matched, so with ignoreCase both sides of an
// Op::Char comparison are in the form quelix::LowerChar1252 gives.
unsigned char Fold(unsigned char c) {
    return static_cast<unsigned char>(quelix::LowerChar1252(static_cast<char>(c)));
}

// Only ASCII letters, digits and "_" count; a byte above 127 is never a word character here,
// whatever Fold does with it.
bool IsWordChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Parse-tree node: Seq and Alt own any number of kids, while Group, Repeat and Look own exactly
// one; min and max belong to Repeat, with max kUnbounded for no limit.
struct Node {
    enum Kind {
        Empty,
        Char,
        Any,
        Class,
        Seq,
        Alt,
        Group,
        Repeat,
        Bol,
        Eol,
        WordB,
        NotWordB,
        Backref,
        Look
    } kind;
    int value = 0; // Char: byte; Class: set index; Group: capture number or -1; Backref: group
    int min = 0;
    int max = 0;
    bool greedy = true;
    bool negative = false; // Look
    std::vector<std::unique_ptr<Node>> kids;
    explicit Node(Kind k, int v = 0) : kind(k), value(v) {}
};
using NodePtr = std::unique_ptr<Node>;

// Recursive-descent parser with i_ as the cursor; each Parse function leaves i_ just after what it
// consumed. Sets go into the caller's classes vector and nodes refer to them by index, so that
// vector must live as long as the compiled program. Once error_ is set the returned tree is
// partial and must not be compiled.
class Parser {
public:
    Parser(std::string_view pattern, bool ignoreCase, std::vector<CharSet>& classes)
        : p_(pattern), ignoreCase_(ignoreCase), classes_(classes) {
        // Counted before any parsing, so ParseEscape can compare with the final group count, while
        // groupCount_ only grows as "(" is reached.
        totalGroups_ = CountGroups();
    }

    NodePtr Parse() {
        NodePtr root = ParseAlternation();
        // The top-level alternation stops early only at a ")" it cannot close: "a)b" leaves i_ on
        // ")" and becomes a syntax error.
        if (error_ == 0 && i_ < p_.size())
            error_ = kSyntaxError; // an unmatched ")"
        return root;
    }
    int Error() const { return error_; }
    int Groups() const { return groupCount_; }

private:
    bool AtEnd() const { return i_ >= p_.size(); }
    // Answers '\0' past the end, so callers that must tell a real NUL byte from the end also test
    // AtEnd.
    char Peek(size_t ahead = 0) const { return i_ + ahead < p_.size() ? p_[i_ + ahead] : '\0'; }

    // Capturing groups of the whole pattern, so that "\2" before group 2 is known to be a reference.
    int CountGroups() const {
        // The byte after a backslash is skipped, so "\(" is not counted; "(" inside brackets and
        // "(?" are not counted either, so "(a)[(](?:b)(c)" gives 2.
        int count = 0;
        bool inClass = false;
        for (size_t k = 0; k < p_.size(); ++k) {
            if (p_[k] == '\\') {
                ++k;
            } else if (inClass) {
                inClass = p_[k] != ']';
            } else if (p_[k] == '[') {
                inClass = true;
            } else if (p_[k] == '(' && (k + 1 >= p_.size() || p_[k + 1] != '?')) {
                ++count;
            }
        }
        return count;
    }

    // Without "|" the lone Seq is returned; otherwise each branch becomes one Seq under an Alt, so
    // "a|" gets an empty second branch that matches the empty string.
    NodePtr ParseAlternation() {
        NodePtr first = ParseSequence();
        if (Peek() != '|' || AtEnd())
            return first;
        auto alt = std::make_unique<Node>(Node::Alt);
        alt->kids.push_back(std::move(first));
        while (error_ == 0 && !AtEnd() && Peek() == '|') {
            ++i_;
            alt->kids.push_back(ParseSequence());
        }
        return alt;
    }

    // Stops before "|" or ")" without consuming them, so the caller decides what they mean; an
    // empty pattern yields a Seq with no kids.
    NodePtr ParseSequence() {
        auto seq = std::make_unique<Node>(Node::Seq);
        while (error_ == 0 && !AtEnd() && Peek() != '|' && Peek() != ')') {
            NodePtr atom = ParseAtom();
            if (error_ != 0)
                break;
            atom = ParseQuantifier(std::move(atom));
            seq->kids.push_back(std::move(atom));
        }
        return seq;
    }

    // "{n}", "{n,}" or "{n,m}" at the current position; false (and nothing read) for another "{".
    bool ReadBraces(int& min, int& max) {
        // Scans with the local k and moves i_ only on success. "{3}" gives 3,3, "{2,}" gives 2 and
        // kUnbounded, and "{,5}" fails because no number leads.
        size_t k = i_ + 1;
        auto number = [&](int& out) {
            const size_t start = k;
            long long value = 0;
            while (k < p_.size() && p_[k] >= '0' && p_[k] <= '9') {
                // Clamping at 1000000000 keeps "{99999999999}" inside int instead of overflowing.
                value = std::min(value * 10 + (p_[k] - '0'), 1000000000LL);
                ++k;
            }
            out = static_cast<int>(value);
            return k > start;
        };
        if (!number(min))
            return false;
        max = min;
        if (k < p_.size() && p_[k] == ',') {
            ++k;
            if (!number(max))
                max = kUnbounded;
        }
        if (k >= p_.size() || p_[k] != '}')
            return false;
        i_ = k + 1;
        return true;
    }

    // Pure lookahead: i_ is restored after the trial ReadBraces, so a failed "{" is left to be
    // read as a literal.
    bool QuantifierAhead() {
        const char c = Peek();
        if (c == '*' || c == '+' || c == '?')
            return true;
        if (c != '{')
            return false;
        const size_t saved = i_;
        int min = 0, max = 0;
        const bool braces = ReadBraces(min, max);
        i_ = saved;
        return braces;
    }

    NodePtr ParseQuantifier(NodePtr atom) {
        if (AtEnd() || !QuantifierAhead())
            return atom;
        // Anchors and word boundaries take no character and cannot be quantified; lookaheads,
        // groups and back-references can.
        if (atom->kind == Node::Bol || atom->kind == Node::Eol || atom->kind == Node::WordB ||
            atom->kind == Node::NotWordB) {
            error_ = kUnexpectedQuantifier;
            return atom;
        }
        int min = 0, max = 0;
        const char c = Peek();
        if (c == '*') {
            min = 0, max = kUnbounded, ++i_;
        } else if (c == '+') {
            min = 1, max = kUnbounded, ++i_;
        } else if (c == '?') {
            min = 0, max = 1, ++i_;
        } else {
            // ReadBraces cannot fail here, because QuantifierAhead has just run it successfully
            // from the same position.
            ReadBraces(min, max);
            // "{3,2}" is rejected; an unbounded maximum is never compared.
            if (max != kUnbounded && max < min) {
                error_ = kSyntaxError;
                return atom;
            }
        }
        auto repeat = std::make_unique<Node>(Node::Repeat);
        repeat->min = min;
        repeat->max = max;
        // A "?" right after the quantifier makes it lazy, as in "a*?".
        if (Peek() == '?' && !AtEnd()) {
            repeat->greedy = false;
            ++i_;
        }
        repeat->kids.push_back(std::move(atom));
        // Tested after any lazy "?", so "a+?+" is rejected too.
        if (!AtEnd() && QuantifierAhead())
            error_ = kUnexpectedQuantifier; // "a**"
        return repeat;
    }

    // With ignoreCase the byte is stored already folded, matching how Op::Char folds the text byte
    // before comparing.
    NodePtr Literal(unsigned char c) { return std::make_unique<Node>(Node::Char, ignoreCase_ ? Fold(c) : c); }

    // Each call appends a new set, even one equal to an earlier set; the node's value is its
    // index.
    NodePtr ClassNode(const CharSet& set) {
        classes_.push_back(set);
        return std::make_unique<Node>(Node::Class, static_cast<int>(classes_.size() - 1));
    }

    // Reads p_[i_] directly, so the caller must ensure !AtEnd; ParseSequence does. On failure the
    // result is nullptr with error_ set.
    NodePtr ParseAtom() {
        const char c = p_[i_];
        switch (c) {
        case '(': {
            ++i_;
            // depth_ is decremented only when the group closes; any error ends the whole parse, so
            // the count never needs repairing.
            if (++depth_ > kMaxNesting) {
                error_ = kSyntaxError;
                return nullptr;
            }
            NodePtr node;
            // "(?:" makes a group with value -1 (no capture), "(?=" and "(?!" make a lookahead,
            // and any other "(?" is a syntax error.
            if (Peek() == '?') {
                const char kind = Peek(1);
                if (kind != ':' && kind != '=' && kind != '!') {
                    error_ = kSyntaxError;
                    return nullptr;
                }
                i_ += 2;
                if (kind == ':') {
                    node = std::make_unique<Node>(Node::Group, -1);
                } else {
                    node = std::make_unique<Node>(Node::Look);
                    node->negative = kind == '!';
                }
            } else {
                // Numbered when "(" is read, before the contents, so in "((a)b)" the outer group
                // is 1 and the inner one is 2.
                node = std::make_unique<Node>(Node::Group, ++groupCount_);
            }
            node->kids.push_back(ParseAlternation());
            if (error_ != 0)
                return nullptr;
            if (AtEnd() || Peek() != ')') {
                error_ = kExpectedParenthesis;
                return nullptr;
            }
            ++i_;
            --depth_;
            return node;
        }
        case '[':
            return ParseClass();
        case '.':
            ++i_;
            return std::make_unique<Node>(Node::Any);
        case '^':
            ++i_;
            return std::make_unique<Node>(Node::Bol);
        case '$':
            ++i_;
            return std::make_unique<Node>(Node::Eol);
        // A quantifier with nothing before it, as at the start of a pattern or right after "|" or
        // "(".
        case '*':
        case '+':
        case '?':
            error_ = kUnexpectedQuantifier;
            return nullptr;
        case '{':
            // A "{" that is not a valid quantifier is a literal, so "a{x" matches "a{x", while
            // "{2}" with nothing before it is an error.
            if (QuantifierAhead()) {
                error_ = kUnexpectedQuantifier;
                return nullptr;
            }
            ++i_;
            return Literal('{');
        case '\\':
            return ParseEscape();
        default:
            ++i_;
            return Literal(static_cast<unsigned char>(c));
        }
    }

    // kind | 0x20 lowers the letter to choose the set; \s is space plus the bytes "\t" through
    // "\r". For an upper-case kind the set is flipped, so \D holds every byte except the ten
    // digits, bytes above 127 included.
    static CharSet ShorthandSet(char kind) {
        CharSet set;
        const char lower = static_cast<char>(kind | 0x20);
        for (int b = 0; b < 256; ++b) {
            const bool in = lower == 'd'   ? (b >= '0' && b <= '9')
                            : lower == 'w' ? IsWordChar(static_cast<unsigned char>(b))
                                           : (b == ' ' || (b >= '\t' && b <= '\r'));
            set[b] = in;
        }
        if (kind >= 'A' && kind <= 'Z')
            set.flip();
        return set;
    }

    static bool IsShorthand(char c) {
        return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
    }

    // Answers -1 for any non-hex byte, including the '\0' that Peek gives past the end.
    static int HexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // A character escape after "\" (i_ on the character after the backslash); answers the byte.
    int CharacterEscape(bool inClass) {
        // \b is backspace only inside a class; outside, ParseEscape handles \b first. Any escaped
        // byte not listed stands for itself, so "\." is ".".
        const char c = p_[i_++];
        switch (c) {
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case 'v':
            return '\v';
        case 'f':
            return '\f';
        case 'r':
            return '\r';
        case 'b':
            return inClass ? '\b' : 'b';
        case 'x':
        case 'u': {
            const int digits = c == 'x' ? 2 : 4;
            int value = 0;
            for (int k = 0; k < digits; ++k) {
                const int h = HexValue(Peek(k));
                if (h < 0 || i_ + k >= p_.size())
                    return c; // not an escape: the letter itself
                value = value * 16 + h;
            }
            i_ += digits;
            return value <= 0xFF ? value : '?';
        }
        case 'c':
            if ((Peek() >= 'a' && Peek() <= 'z') || (Peek() >= 'A' && Peek() <= 'Z'))
                return p_[i_++] % 32;
            return '\\';
        default:
            if (c >= '0' && c <= '7') {
                int value = c - '0';
                // Up to three octal digits, stopping before the value would reach 256: "\101" is
                // 65, while "\400" is 32 and leaves the last "0" as a literal.
                for (int k = 0; k < 2 && Peek() >= '0' && Peek() <= '7' && !AtEnd() && value * 8 < 256; ++k)
                    value = value * 8 + (p_[i_++] - '0');
                return value;
            }
            return static_cast<unsigned char>(c);
        }
    }

    // Checked in order: shorthand classes, word boundaries, back-references, then character
    // escapes.
    NodePtr ParseEscape() {
        ++i_;
        if (AtEnd()) {
            error_ = kSyntaxError;
            return nullptr;
        }
        const char c = Peek();
        if (IsShorthand(c)) {
            ++i_;
            return ClassNode(ShorthandSet(c));
        }
        if (c == 'b' || c == 'B') {
            ++i_;
            return std::make_unique<Node>(c == 'b' ? Node::WordB : Node::NotWordB);
        }
        if (c >= '1' && c <= '9') {
            int number = c - '0';
            size_t length = 1;
            // A second digit is taken only if the two-digit number is a group. With 12 groups
            // "\12" refers to group 12; with 3 groups it is group 1 followed by a literal "2".
            // Because totalGroups_ counts the whole pattern, "\2(a)(b)" is still a reference.
            if (Peek(1) >= '0' && Peek(1) <= '9' && number * 10 + (Peek(1) - '0') <= totalGroups_) {
                number = number * 10 + (Peek(1) - '0');
                length = 2;
            }
            if (number <= totalGroups_) {
                i_ += length;
                return std::make_unique<Node>(Node::Backref, number);
            }
            // "\8" and "\9" without a group of that number are literal digits; "\1" to "\7" fall
            // through as octal, so "\12" with no groups is byte 10.
            if (c >= '8') {
                ++i_;
                return Literal(static_cast<unsigned char>(c));
            }
        }
        return Literal(static_cast<unsigned char>(CharacterEscape(false)));
    }

    // With ignoreCase both case forms of each byte go into the set, because Op::Class looks up the
    // raw text byte without folding; "[a-c]" then also holds "A" to "C".
    void AddToSet(CharSet& set, int lo, int hi) {
        for (int b = lo; b <= hi; ++b) {
            set[b] = true;
            if (ignoreCase_) {
                set[static_cast<unsigned char>(quelix::LowerChar1252(static_cast<char>(b)))] = true;
                set[static_cast<unsigned char>(quelix::UpperChar1252(static_cast<char>(b)))] = true;
            }
        }
    }

    // One class member: a byte (answered) or a shorthand set merged into `set` (-1 answered).
    int ClassItem(CharSet& set) {
        if (p_[i_] != '\\')
            return static_cast<unsigned char>(p_[i_++]);
        ++i_;
        // A backslash at the very end of the pattern is reported as a missing bracket.
        if (AtEnd()) {
            error_ = kExpectedBracket;
            return 0;
        }
        if (IsShorthand(Peek())) {
            set |= ShorthandSet(p_[i_++]);
            return -1;
        }
        return CharacterEscape(true);
    }

    // "^" negates only as the first character. "]" right after "[" or "[^" closes an empty class,
    // so "[]" matches nothing and "[^]" matches every byte, newlines included.
    NodePtr ParseClass() {
        ++i_;
        bool negate = false;
        if (Peek() == '^' && !AtEnd()) {
            negate = true;
            ++i_;
        }
        CharSet set;
        for (;;) {
            if (AtEnd()) {
                error_ = kExpectedBracket;
                return nullptr;
            }
            if (p_[i_] == ']') {
                ++i_;
                break;
            }
            const int lo = ClassItem(set);
            if (error_ != 0)
                return nullptr;
            // A "-" forms a range only between two single bytes and not before "]", so "[a-]"
            // holds "a" and "-", and "[z-a]" is an invalid range.
            if (lo >= 0 && Peek() == '-' && i_ + 1 < p_.size() && p_[i_ + 1] != ']') {
                ++i_;
                const int hi = ClassItem(set);
                if (error_ != 0)
                    return nullptr;
                if (hi < 0) { // "[a-\d]": the "-" is a plain character
                    AddToSet(set, lo, lo);
                    AddToSet(set, '-', '-');
                    continue;
                }
                if (hi < lo) {
                    error_ = kInvalidRange;
                    return nullptr;
                }
                AddToSet(set, lo, hi);
            } else if (lo >= 0) {
                AddToSet(set, lo, lo);
            }
        }
        // Flipped after the case forms are added, so with ignoreCase "[^a]" excludes both "a" and
        // "A".
        if (negate)
            set.flip();
        return ClassNode(set);
    }

    std::string_view p_;
    size_t i_ = 0;
    bool ignoreCase_;
    std::vector<CharSet>& classes_;
    int totalGroups_ = 0;
    int groupCount_ = 0;
    int depth_ = 0;
    int error_ = 0;
};

// Char, Any and Class consume one byte. Split prefers a and pushes b as the alternative. Save
// writes capture slot a. Mark and Progress use register a to stop loops that advance nothing. Look
// runs the code from a up to its own Match and then continues at b.
enum class Op : uint8_t {
    Char,
    Any,
    Class,
    Split,
    Jmp,
    Save,
    Bol,
    Eol,
    WordB,
    NotWordB,
    Backref,
    Look,
    Mark,
    Progress,
    Match,
    RepeatOne, // a run of one-character matches: sub = Char/Any/Class, a = its operand, b = min, c = max
};

// The meaning of a, b and c depends on op; flag is used only by Look and RepeatOne.
struct Inst {
    Op op;
    bool flag = false; // Look: negative; RepeatOne: greedy
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    Op sub = Op::Char;
};

} // namespace

// Built once by Regex::Compile and only read by Matchers afterwards. Capture slots 2g and 2g+1
// hold the start and end of group g, with group 0 being the whole match.
struct Regex::Program {
    std::vector<Inst> code;
    std::vector<CharSet> classes;
    int groups = 0;
    int registers = 0;
    RegexOptions options;
    CharSet firstSet; // the bytes every match starts with, when known
    bool hasFirstSet = false;
    bool tooLarge = false;

    // On overflow the answer is Here(), an index that holds no instruction; Patch ignores such
    // indices, so compilation can finish without writing out of range before tooLarge is reported.
    int Emit(Inst inst) {
        if (code.size() >= kMaxProgram) {
            tooLarge = true;
            return static_cast<int>(code.size());
        }
        code.push_back(inst);
        return static_cast<int>(code.size() - 1);
    }
    int Here() const { return static_cast<int>(code.size()); }
    void Patch(int at, int32_t Inst::*field, int value) {
        if (at < static_cast<int>(code.size()))
            code[at].*field = value;
    }

    // Emits code straight through; forward targets are written with Patch once they are known.
    void Compile(const Node& node) {
        if (tooLarge)
            return;
        switch (node.kind) {
        case Node::Empty:
            break;
        case Node::Char:
            Emit({Op::Char, false, node.value});
            break;
        case Node::Any:
            Emit({Op::Any});
            break;
        case Node::Class:
            Emit({Op::Class, false, node.value});
            break;
        case Node::Seq:
            for (const NodePtr& kid : node.kids)
                Compile(*kid);
            break;
        // "a|b|c" becomes Split(next, L1) a Jmp END; L1: Split(next, L2) b Jmp END; L2: c; END.
        // Each earlier alternative is the preferred branch of its Split, so it is tried first.
        case Node::Alt: {
            std::vector<int> jumps;
            for (size_t k = 0; k < node.kids.size(); ++k) {
                if (k + 1 < node.kids.size()) {
                    const int split = Emit({Op::Split, false, Here() + 1});
                    Compile(*node.kids[k]);
                    jumps.push_back(Emit({Op::Jmp}));
                    Patch(split, &Inst::b, Here());
                } else {
                    Compile(*node.kids[k]);
                }
            }
            for (int jump : jumps)
                Patch(jump, &Inst::a, Here());
            break;
        }
        case Node::Group:
            // A non-capturing group (value -1) emits no Save; group g writes slots 2g and 2g+1.
            if (node.value > 0)
                Emit({Op::Save, false, 2 * node.value});
            Compile(*node.kids[0]);
            if (node.value > 0)
                Emit({Op::Save, false, 2 * node.value + 1});
            break;
        case Node::Bol:
            Emit({Op::Bol});
            break;
        case Node::Eol:
            Emit({Op::Eol});
            break;
        case Node::WordB:
            Emit({Op::WordB});
            break;
        case Node::NotWordB:
            Emit({Op::NotWordB});
            break;
        case Node::Backref:
            Emit({Op::Backref, false, node.value});
            break;
        case Node::Look: {
            // The body is compiled inline and ends in its own Match. Run executes it in a nested
            // call from a, and the outer run resumes at b, just past that Match.
            const int look = Emit({Op::Look, node.negative, Here() + 1});
            Compile(*node.kids[0]);
            Emit({Op::Match});
            Patch(look, &Inst::b, Here());
            break;
        }
        case Node::Repeat:
            CompileRepeat(node);
            break;
        }
    }

    // Split whose preferred branch is the body for a greedy repeat and the exit for a lazy one.
    int EmitChoice(bool greedy) {
        // The field not aimed at the next instruction stays 0 until PatchExit sets the exit
        // target.
        return Emit({Op::Split, false, greedy ? Here() + 1 : 0, greedy ? 0 : Here() + 1});
    }
    void PatchExit(int split, bool greedy, int target) { Patch(split, greedy ? &Inst::b : &Inst::a, target); }

    // Otherwise the body is copied min times, followed by either a loop or max-min optional
    // copies, so "(ab){2,4}" emits the body four times and grows toward kMaxProgram as the counts
    // grow.
    void CompileRepeat(const Node& node) {
        const Node& body = *node.kids[0];
        if (body.kind == Node::Char || body.kind == Node::Any || body.kind == Node::Class) {
            // One instruction and one choice point for the whole run, so that ".*" over a long text
            // costs neither a choice point per character nor a copy of the body per {n}.
            const Op sub = body.kind == Node::Char ? Op::Char : body.kind == Node::Any ? Op::Any : Op::Class;
            // For a Char body, the operand was already folded by the parser when ignoreCase is
            // set.
            Emit({Op::RepeatOne, node.greedy, body.value, node.min, node.max, sub});
            return;
        }
        for (int k = 0; k < node.min && !tooLarge; ++k)
            Compile(body);
        if (node.max == kUnbounded) {
            // An iteration that matched nothing ends the loop, so "(a*)*" cannot spin.
            const int reg = registers++;
            const int loop = EmitChoice(node.greedy);
            Emit({Op::Mark, false, reg});
            Compile(body);
            Emit({Op::Progress, false, reg});
            Emit({Op::Jmp, false, loop});
            PatchExit(loop, node.greedy, Here());
            return;
        }
        std::vector<int> exits;
        // Each optional copy has its own Split, and every exit is patched to the same end, so a
        // lazy "{0,2}?" first tries skipping both copies.
        for (int k = node.min; k < node.max && !tooLarge; ++k) {
            exits.push_back(EmitChoice(node.greedy));
            Compile(body);
        }
        for (int split : exits)
            PatchExit(split, node.greedy, Here());
    }
};

namespace {

// The bytes a match can start with, when every match consumes at least one character and the
// first one is known; false when that is not known (then every position is tried).
bool FirstSetOf(const Node& node, const std::vector<CharSet>& classes, bool ignoreCase, CharSet& set) {
    switch (node.kind) {
    case Node::Char:
        set[node.value] = true;
        if (ignoreCase)
            for (int b = 0; b < 256; ++b)
                if (Fold(static_cast<unsigned char>(b)) == node.value)
                    set[b] = true;
        return true;
    case Node::Class:
        set |= classes[node.value];
        return true;
    case Node::Any:
        for (int b = 0; b < 256; ++b)
            if (b != '\n' && b != '\r')
                set[b] = true;
        return true;
    case Node::Seq:
        for (const NodePtr& kid : node.kids) {
            // Assertions take no character: the first character comes from what follows them.
            if (kid->kind == Node::Bol || kid->kind == Node::Eol || kid->kind == Node::WordB ||
                kid->kind == Node::NotWordB)
                continue;
            return FirstSetOf(*kid, classes, ignoreCase, set);
        }
        return false;
    case Node::Group:
        return FirstSetOf(*node.kids[0], classes, ignoreCase, set);
    case Node::Repeat:
        return node.min > 0 && FirstSetOf(*node.kids[0], classes, ignoreCase, set);
    case Node::Alt:
        for (const NodePtr& kid : node.kids)
            if (!FirstSetOf(*kid, classes, ignoreCase, set))
                return false;
        return true;
    default:
        return false;
    }
}

// Choice points have kind >= 0; limit matters only for kGiveBack and kTakeMore frames.
struct Frame {
    // >= 0: resume at this pc with pos = value; kRestoreCapture / kRestoreRegister: undo a change;
    // kGiveBack / kTakeMore: a RepeatOne at pc `slot` that may end one character earlier (down to
    // `limit`) or later (up to `limit`) than value.
    int32_t kind;
    int32_t slot;
    int64_t value;
    int64_t limit = 0;
};
constexpr int32_t kRestoreCapture = -1;
constexpr int32_t kRestoreRegister = -2;
constexpr int32_t kGiveBack = -3;
constexpr int32_t kTakeMore = -4;

// One Matcher serves a whole Search: stack_, steps and tooComplex carry over every start position
// and every nested lookahead run.
class Matcher {
public:
    Matcher(const Regex::Program& program, std::string_view text) : program_(program), text_(text) {}

    // The single-byte test RepeatOne uses both while scanning and when a lazy run takes more; it
    // is false past the end of text.
    bool One(Op sub, int32_t operand, int64_t pos) const {
        if (pos >= static_cast<int64_t>(text_.size()))
            return false;
        const auto c = static_cast<unsigned char>(text_[pos]);
        switch (sub) {
        case Op::Char:
            return (program_.options.ignoreCase ? Fold(c) : c) == operand;
        case Op::Any:
            return c != '\n' && c != '\r';
        default:
            return program_.classes[operand][c];
        }
    }

    uint64_t steps = 0;
    bool tooComplex = false;

    // Runs the program from pc at pos; true with the captures set on a match.
    bool Run(int pc, int64_t pos, RegexCaptures& captures, std::vector<int64_t>& registers) {
        // One stack for the whole search: this run (and a lookahead inside it) uses the part above base.
        std::vector<Frame>& stack = stack_;
        // Unwind drops every frame this call pushed on any return. After Match, captures keep
        // their final values because the restore records are discarded, not applied. A lookahead
        // that matched is never re-entered by later backtracking.
        const size_t base = stack.size();
        struct Unwind {
            std::vector<Frame>& stack;
            size_t base;
            ~Unwind() { stack.resize(base); }
        } unwind{stack, base};
        const auto& code = program_.code;
        const bool ignoreCase = program_.options.ignoreCase;
        const int64_t size = static_cast<int64_t>(text_.size());
        for (;;) {
            // The stack size is measured from this call's base, so a nested lookahead is limited
            // separately from its caller.
            if (++steps > kStepBudget || stack.size() - base > kMaxBacktrack) {
                tooComplex = true;
                return false;
            }
            const Inst& inst = code[pc];
            bool ok = true;
            switch (inst.op) {
            case Op::Char:
                // pos and pc advance even when ok is false; the backtrack loop then resets both
                // from a frame or returns.
                ok = pos < size && (ignoreCase ? Fold(static_cast<unsigned char>(text_[pos]))
                                               : static_cast<unsigned char>(text_[pos])) == inst.a;
                ++pos, ++pc;
                break;
            case Op::Any:
                ok = pos < size && text_[pos] != '\n' && text_[pos] != '\r';
                ++pos, ++pc;
                break;
            case Op::Class:
                ok = pos < size && program_.classes[inst.a][static_cast<unsigned char>(text_[pos])];
                ++pos, ++pc;
                break;
            case Op::Split:
                // The alternative b is saved with the current pos; execution continues at the
                // preferred branch a.
                stack.push_back({inst.b, 0, pos});
                pc = inst.a;
                break;
            case Op::Jmp:
                pc = inst.a;
                break;
            case Op::Save:
                // The old value is saved so that backtracking out of this path restores the
                // capture.
                stack.push_back({kRestoreCapture, inst.a, captures[inst.a]});
                captures[inst.a] = pos;
                ++pc;
                break;
            case Op::Bol:
                // pos - 1 is read only when pos > 0; in multiline mode a position just after "\n"
                // or "\r" also counts.
                ok = pos == 0 ||
                     (program_.options.multiline && (text_[pos - 1] == '\n' || text_[pos - 1] == '\r'));
                ++pc;
                break;
            case Op::Eol:
                ok =
                    pos == size || (program_.options.multiline && (text_[pos] == '\n' || text_[pos] == '\r'));
                ++pc;
                break;
            case Op::WordB:
            case Op::NotWordB: {
                const bool before = pos > 0 && IsWordChar(static_cast<unsigned char>(text_[pos - 1]));
                const bool after = pos < size && IsWordChar(static_cast<unsigned char>(text_[pos]));
                // A boundary is where exactly one side is a word character, and both the start and
                // end of text count as non-word.
                ok = (before != after) == (inst.op == Op::WordB);
                ++pc;
                break;
            }
            case Op::Backref: {
                const int64_t begin = captures[2 * inst.a];
                const int64_t end = captures[2 * inst.a + 1];
                // A reference to a group that has not captured consumes nothing and succeeds, so
                // "\1(a)" matches like "(a)". Otherwise the text is compared byte by byte, folding
                // both sides with ignoreCase.
                if (begin >= 0 && end >= begin) {
                    const int64_t length = end - begin;
                    ok = pos + length <= size;
                    for (int64_t k = 0; ok && k < length; ++k) {
                        const auto x = static_cast<unsigned char>(text_[begin + k]);
                        const auto y = static_cast<unsigned char>(text_[pos + k]);
                        ok = ignoreCase ? Fold(x) == Fold(y) : x == y;
                    }
                    pos += length;
                }
                ++pc;
                break;
            }
            case Op::Look: {
                // The lookahead works on a copy. Only a positive lookahead that matched copies
                // changed slots back, each with a restore record so that backtracking past it
                // undoes them; a negative lookahead never changes captures.
                RegexCaptures inner = captures;
                const bool found = Run(inst.a, pos, inner, registers);
                if (tooComplex)
                    return false;
                ok = found != inst.flag;
                if (ok && found) {
                    for (size_t s = 0; s < inner.size(); ++s) {
                        if (inner[s] != captures[s]) {
                            stack.push_back({kRestoreCapture, static_cast<int32_t>(s), captures[s]});
                            captures[s] = inner[s];
                        }
                    }
                }
                pc = inst.b;
                break;
            }
            case Op::Mark:
                // The old register value is saved so that an abandoned path cannot leave its start
                // position behind.
                stack.push_back({kRestoreRegister, inst.a, registers[inst.a]});
                registers[inst.a] = pos;
                ++pc;
                break;
            case Op::Progress:
                ok = registers[inst.a] != pos;
                ++pc;
                break;
            case Op::Match:
                return true;
            case Op::RepeatOne: {
                int64_t count = 0;
                const int64_t max = inst.c < 0 ? INT64_MAX : inst.c;
                // A greedy run takes as many bytes as max allows and a lazy run only min, then one
                // frame covers every other length. For greedy "a{1,}" at pos 0 in "aaab", count is
                // 3 and the frame has value 3 and limit 1.
                const int64_t wanted = inst.flag ? max : inst.b;
                while (count < wanted && One(inst.sub, inst.a, pos + count)) {
                    ++count;
                    // Long runs are charged to steps every 65536 bytes, so ".*" over a huge text
                    // still uses up the budget.
                    if ((count & 0xFFFF) == 0 && (steps += 0x10000) > kStepBudget)
                        break;
                }
                ok = count >= inst.b;
                if (ok && inst.flag && count > inst.b)
                    stack.push_back({kGiveBack, pc + 1, pos + count, pos + inst.b});
                else if (ok && !inst.flag && inst.b < max)
                    stack.push_back({kTakeMore, pc, pos + count, inst.c < 0 ? INT64_MAX : pos + inst.c});
                pos += count;
                ++pc;
                break;
            }
            }
            if (ok)
                continue;
            // Backtrack: undo the changes made since the last choice point and resume there.
            for (;;) {
                // Restore records are applied while popping until a resumable frame is found;
                // reaching base means this call has failed.
                if (stack.size() == base)
                    return false;
                const Frame frame = stack.back();
                stack.pop_back();
                if (frame.kind == kRestoreCapture) {
                    captures[frame.slot] = frame.value;
                } else if (frame.kind == kRestoreRegister) {
                    registers[frame.slot] = frame.value;
                } else if (frame.kind == kGiveBack) {
                    // End the greedy run one character earlier.
                    pos = frame.value - 1;
                    pc = frame.slot;
                    if (pos > frame.limit)
                        stack.push_back({kGiveBack, frame.slot, pos, frame.limit});
                    break;
                } else if (frame.kind == kTakeMore) {
                    // Let the lazy run take one more character.
                    const Inst& repeat = code[frame.slot];
                    // When the lazy run is at its limit or the next byte does not fit, this frame
                    // is spent and older frames are tried.
                    if (frame.value >= frame.limit || !One(repeat.sub, repeat.a, frame.value))
                        continue;
                    pos = frame.value + 1;
                    pc = frame.slot + 1;
                    stack.push_back({kTakeMore, frame.slot, pos, frame.limit});
                    break;
                } else {
                    pc = frame.kind;
                    pos = frame.value;
                    break;
                }
            }
        }
    }

private:
    const Regex::Program& program_;
    std::string_view text_;
    std::vector<Frame> stack_;
};

} // namespace

Regex::Regex(std::unique_ptr<Program> program) : program_(std::move(program)) {}
Regex::~Regex() = default;

// The root is wrapped in Save 0 and Save 1 so that group 0 spans the whole match. errorNumber is 0
// on success; on a parse error nothing is compiled. FirstSetOf runs only on a tree that compiled.
std::unique_ptr<Regex> Regex::Compile(std::string_view pattern, RegexOptions options, int& errorNumber) {
    auto program = std::make_unique<Program>();
    program->options = options;
    Parser parser(pattern, options.ignoreCase, program->classes);
    NodePtr root = parser.Parse();
    if (parser.Error() != 0) {
        errorNumber = parser.Error();
        return nullptr;
    }
    program->groups = parser.Groups();
    program->Emit({Op::Save, false, 0});
    program->Compile(*root);
    program->Emit({Op::Save, false, 1});
    program->Emit({Op::Match});
    if (program->tooLarge) {
        errorNumber = kOutOfMemory;
        return nullptr;
    }
    program->hasFirstSet = FirstSetOf(*root, program->classes, options.ignoreCase, program->firstSet);
    errorNumber = 0;
    return std::unique_ptr<Regex>(new Regex(std::move(program)));
}

int Regex::GroupCount() const {
    return program_->groups;
}

Regex::Outcome Regex::Search(std::string_view text, size_t from, RegexCaptures& captures) const {
    Matcher matcher(*program_, text);
    std::vector<int64_t> registers(static_cast<size_t>(program_->registers), -1);
    const size_t slots = 2 * static_cast<size_t>(program_->groups + 1);
    // Start positions go up to text.size() inclusive, so an empty match at the end can be found;
    // if from is beyond the text, nothing is tried.
    for (size_t start = from; start <= text.size(); ++start) {
        if (program_->hasFirstSet) {
            // When the first set is known, every match consumes a byte, so reaching the end of
            // text ends the search.
            while (start < text.size() && !program_->firstSet[static_cast<unsigned char>(text[start])])
                ++start;
            if (start == text.size())
                break;
        }
        // Captures are reset before each start, so slots from a failed attempt never leak into a
        // later match.
        captures.assign(slots, -1);
        if (matcher.Run(0, static_cast<int64_t>(start), captures, registers))
            return Outcome::Found;
        // A search that ran out of budget stops at once instead of trying later positions.
        if (matcher.tooComplex)
            return Outcome::TooComplex;
    }
    captures.assign(slots, -1);
    return Outcome::NotFound;
}

// Handles "$$", "$&", "$`", "$'" and "$n" or "$nn". captures must come from a Found search, since
// "$`" and "$'" use slots 0 and 1 directly.
std::string ExpandReplacement(std::string_view replacement, std::string_view text,
                              const RegexCaptures& captures, int groupCount) {
    std::string out;
    auto group = [&](int g) {
        const int64_t begin = captures[2 * g];
        const int64_t end = captures[2 * g + 1];
        if (begin >= 0 && end >= begin)
            out.append(text.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
    };
    for (size_t k = 0; k < replacement.size(); ++k) {
        const char c = replacement[k];
        // A lone "$" at the end is copied as it is.
        if (c != '$' || k + 1 >= replacement.size()) {
            out.push_back(c);
            continue;
        }
        const char next = replacement[k + 1];
        if (next == '$') {
            out.push_back('$');
            ++k;
        } else if (next == '&') {
            group(0);
            ++k;
        } else if (next == '`') {
            out.append(text.substr(0, static_cast<size_t>(captures[0])));
            ++k;
        } else if (next == '\'') {
            out.append(text.substr(static_cast<size_t>(captures[1])));
            ++k;
        } else if (next >= '0' && next <= '9') {
            int number = next - '0';
            size_t length = 1;
            // Two digits are taken only when that number is a group: with 3 groups "$12" gives
            // group 1 followed by "2".
            if (k + 2 < replacement.size() && replacement[k + 2] >= '0' && replacement[k + 2] <= '9' &&
                number * 10 + (replacement[k + 2] - '0') <= groupCount) {
                number = number * 10 + (replacement[k + 2] - '0');
                length = 2;
            }
            if (number >= 1 && number <= groupCount) {
                group(number);
                k += length;
            } else {
                // "$0" or a missing group keeps the "$", and the digit is copied on the next pass.
                // A group that did not capture appends nothing.
                out.push_back('$');
            }
        } else {
            out.push_back('$');
        }
    }
    return out;
}

} // namespace vbs
