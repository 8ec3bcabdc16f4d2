/*
 * Converts VBScript source text into a flat token list in one left-to-right pass. Tokenize tracks
 * the current line and the offset where it began, so each token gets a zero-based line and column
 * and a flag saying whether blanks came right before it. Literals become Values while lexing:
 * strings, dates through ParseDate or ParseDateText, decimal numbers and &H or &O numbers. Words
 * are matched case-insensitively against a static keyword table. A lexical error throws a
 * ScriptError positioned at the start of the offending token, and a successful run ends with a
 * Newline token followed by an End token.
 */
#include "vbscript/internal/lexer.h"

#include "vbscript/builtin_registry.h"
#include "vbscript/internal/date_text.h"
#include "vbscript/internal/variant_operations.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <optional>
#include <unordered_map>

namespace vbs {

namespace {

// Keys are lower case, so callers look a word up by its LowerAscii form; the map is built once, on
// the first call. Rem is not in the table; Tokenize recognises it separately as a comment.
const std::unordered_map<std::string, Kw>& KeywordTable() {
    static const std::unordered_map<std::string, Kw> table = {
        {"and", Kw::And},
        {"byref", Kw::ByRef},
        {"byval", Kw::ByVal},
        {"call", Kw::Call},
        {"case", Kw::Case},
        {"class", Kw::Class},
        {"const", Kw::Const},
        {"default", Kw::Default},
        {"dim", Kw::Dim},
        {"do", Kw::Do},
        {"each", Kw::Each},
        {"else", Kw::Else},
        {"elseif", Kw::ElseIf},
        {"empty", Kw::Empty},
        {"end", Kw::End},
        {"eqv", Kw::Eqv},
        {"erase", Kw::Erase},
        {"error", Kw::Error},
        {"exit", Kw::Exit},
        {"explicit", Kw::Explicit},
        {"false", Kw::False},
        {"for", Kw::For},
        {"function", Kw::Function},
        {"get", Kw::Get},
        {"goto", Kw::GoTo},
        {"if", Kw::If},
        {"imp", Kw::Imp},
        {"in", Kw::In},
        {"is", Kw::Is},
        {"let", Kw::Let},
        {"loop", Kw::Loop},
        {"me", Kw::Me},
        {"mod", Kw::Mod},
        {"new", Kw::New},
        {"next", Kw::Next},
        {"not", Kw::Not},
        {"nothing", Kw::Nothing},
        {"null", Kw::Null},
        {"on", Kw::On},
        {"option", Kw::Option},
        {"or", Kw::Or},
        {"preserve", Kw::Preserve},
        {"private", Kw::Private},
        {"property", Kw::Property},
        {"public", Kw::Public},
        {"redim", Kw::ReDim},
        {"resume", Kw::Resume},
        {"select", Kw::Select},
        {"set", Kw::Set},
        {"step", Kw::Step},
        {"stop", Kw::Stop},
        {"sub", Kw::Sub},
        {"then", Kw::Then},
        {"to", Kw::To},
        {"true", Kw::True},
        {"until", Kw::Until},
        {"wend", Kw::Wend},
        {"while", Kw::While},
        {"with", Kw::With},
        {"xor", Kw::Xor},
    };
    return table;
}

bool IsNameStart(unsigned char c) {
    // Bytes 0xC0 and above count as letters, so names may start with non-ASCII bytes. Digits and
    // '_' may only continue a name, which leaves a leading '_' to the line-continuation check.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0;
}
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '_';
}

// Builds a compilation ScriptError whose text comes from ErrorDescription, stamps the given
// position on it and throws. It never returns, so callers need no code after it.
[[noreturn]] void SyntaxError(int number, int32_t line, int32_t column) {
    ScriptError e(number, std::string(ErrorDescription(number)), "Microsoft VBScript compilation error");
    e.line = line;
    e.column = column;
    throw e;
}

// The year a date literal without one takes.
int CurrentYear() {
    // Reads the local calendar year through the POSIX localtime_r, adding 1900 because tm_year
    // counts from that year.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

} // namespace

// Contextual words such as Step, Property or Default return false, so they may still be used as
// names, for example Dim step. Kw::None, the mark of a plain identifier, is not reserved either.
bool IsReservedKeyword(Kw k) {
    switch (k) {
    case Kw::None:
    case Kw::Default:
    case Kw::Error:
    case Kw::Explicit:
    case Kw::Get:
    case Kw::Let:
    case Kw::Preserve:
    case Kw::Property:
    case Kw::Step:
    case Kw::Resume:
        return false;
    default:
        return true;
    }
}

std::vector<Token> Tokenize(std::string_view code) {
    std::vector<Token> out;
    // Reserves about one token per three bytes, plus room for the closing Newline and End tokens.
    out.reserve(code.size() / 3 + 4);
    int32_t line = 0;
    size_t lineStart = 0;
    size_t i = 0;
    const size_t n = code.size();
    bool space = false;
    // Stamps the position relative to lineStart, hands over the pending blank flag and then clears
    // it. As a result spaceBefore is set only if whitespace or a line continuation came between
    // this token and the one before.
    auto push = [&](Token&& t, size_t start) {
        t.line = line;
        t.column = static_cast<int32_t>(start - lineStart);
        t.spaceBefore = space;
        space = false;
        out.push_back(std::move(t));
    };
    // Line ends and ':' both produce Newline tokens; op keeps '\n' and ':' apart because a
    // single-line If ends only at a real line end.
    auto newline = [&](size_t start, char mark) {
        Token t;
        t.kind = Tok::Newline;
        t.op = mark;
        push(std::move(t), start);
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(code[i]);
        const size_t start = i;
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == 0xA0 || c == 0) {
            ++i;
            space = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            newline(start, '\n');
            // A CR LF pair counts as one line end, so Windows text does not double the line count.
            if (c == '\r' && i + 1 < n && code[i + 1] == '\n')
                ++i;
            ++i;
            ++line;
            lineStart = i;
            continue;
        }
        if (c == ':') {
            newline(start, ':');
            ++i;
            continue;
        }
        // The comment stops before the line end, which the next iteration turns into a Newline
        // token as usual.
        if (c == '\'') {
            while (i < n && code[i] != '\r' && code[i] != '\n')
                ++i;
            continue;
        }
        if (c == '_') {
            // Line continuation: "_" followed by blanks and a line end.
            size_t j = i + 1;
            while (j < n && (code[j] == ' ' || code[j] == '\t'))
                ++j;
            // A '_' at the very end of the text also counts. The line counter advances but no
            // Newline token is emitted, so the statement carries on, and the next token is marked
            // as preceded by a blank.
            if (j >= n || code[j] == '\r' || code[j] == '\n') {
                if (j < n) {
                    if (code[j] == '\r' && j + 1 < n && code[j + 1] == '\n')
                        ++j;
                    ++j;
                    ++line;
                    lineStart = j;
                }
                i = j;
                space = true;
                continue;
            }
            // Any other '_' is an error, since '_' cannot start a name.
            SyntaxError(1032, line, static_cast<int32_t>(start - lineStart));
        }
        // A doubled quote stands for one quote, so the text "a""b" yields a"b. No other escapes
        // exist, and reaching a line end or the end of text first gives error 1033.
        if (c == '"') {
            std::string s;
            ++i;
            for (;;) {
                if (i >= n || code[i] == '\r' || code[i] == '\n')
                    SyntaxError(1033, line, static_cast<int32_t>(start - lineStart));
                if (code[i] == '"') {
                    if (i + 1 < n && code[i + 1] == '"') {
                        s += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += code[i++];
            }
            Token t;
            t.kind = Tok::Literal;
            t.literal = Value::String(std::move(s));
            push(std::move(t), start);
            continue;
        }
        // The text between the two '#' marks, on one line, is tried as a short date first and as a
        // long form second. Error 1032 means there is no closing '#'; 1002 means neither form
        // parsed.
        if (c == '#') {
            size_t j = i + 1;
            while (j < n && code[j] != '#' && code[j] != '\r' && code[j] != '\n')
                ++j;
            if (j >= n || code[j] != '#')
                SyntaxError(1032, line, static_cast<int32_t>(start - lineStart));
            double d;
            if (!ParseDate(code.substr(i + 1, j - i - 1), d)) {
                // The long forms CDate reads ("Sunday, December 13, 2026") are literals too; one
                // without a year takes this year, read when the code is compiled.
                std::optional<double> wide = ParseDateText(code.substr(i + 1, j - i - 1), CurrentYear());
                if (!wide)
                    SyntaxError(1002, line, static_cast<int32_t>(start - lineStart));
                d = *wide;
            }
            Token t;
            t.kind = Tok::Literal;
            t.literal = Value::Date(d);
            push(std::move(t), start);
            i = j + 1;
            continue;
        }
        // A number starts with a digit or with a '.' followed by a digit. So .5 is a number, while
        // a lone '.' stays an operator for member access.
        if ((c >= '0' && c <= '9') || (c == '.' && i + 1 < n && code[i + 1] >= '0' && code[i + 1] <= '9')) {
            size_t j = i;
            while (j < n && code[j] >= '0' && code[j] <= '9')
                ++j;
            bool isFloat = false;
            if (j < n && code[j] == '.') {
                isFloat = true;
                ++j;
                while (j < n && code[j] >= '0' && code[j] <= '9')
                    ++j;
            }
            // An 'e' must be followed by digits, with an optional sign, so 1e and 1e+ fail with
            // 1031.
            if (j < n && (code[j] == 'e' || code[j] == 'E')) {
                size_t k = j + 1;
                if (k < n && (code[k] == '+' || code[k] == '-'))
                    ++k;
                if (k < n && code[k] >= '0' && code[k] <= '9') {
                    isFloat = true;
                    while (k < n && code[k] >= '0' && code[k] <= '9')
                        ++k;
                    j = k;
                } else {
                    SyntaxError(1031, line, static_cast<int32_t>(start - lineStart));
                }
            }
            std::string digits(code.substr(i, j - i));
            // strtod reads the collected text. A result too large for a double, such as 1e400,
            // becomes infinity and is refused with 1031.
            double d = std::strtod(digits.c_str(), nullptr);
            if (std::isinf(d))
                SyntaxError(1031, line, static_cast<int32_t>(start - lineStart));
            Token t;
            t.kind = Tok::Literal;
            // Whole numbers up to 2147483647 become Number values. Larger ones, and anything with
            // a point or an exponent, become Double, so 2147483648, 1.0 and 1e3 are all Doubles.
            if (!isFloat && d <= 2147483647.0)
                t.literal = Value::Number(static_cast<int64_t>(d));
            else
                t.literal = Value::Double(d);
            // A type suffix character after a number is not part of the language.
            if (j < n && IsNameStart(static_cast<unsigned char>(code[j])))
                SyntaxError(1025, line, static_cast<int32_t>(j - lineStart));
            push(std::move(t), start);
            i = j;
            continue;
        }
        // The third character is checked only as a hex digit. So &O8 enters here, stops at the
        // non-octal 8 and fails the empty-digits test with 1031.
        if (c == '&' && i + 2 < n &&
            (code[i + 1] == 'h' || code[i + 1] == 'H' || code[i + 1] == 'o' || code[i + 1] == 'O') &&
            std::isxdigit(static_cast<unsigned char>(code[i + 2]))) {
            const bool hex = code[i + 1] == 'h' || code[i + 1] == 'H';
            size_t j = i + ((hex || code[i + 1] == 'o' || code[i + 1] == 'O') ? 2 : 1);
            uint64_t v = 0;
            size_t digitsStart = j;
            while (j < n) {
                char d = code[j];
                int dv;
                if (d >= '0' && d <= '9')
                    dv = d - '0';
                else if (hex && d >= 'a' && d <= 'f')
                    dv = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F')
                    dv = d - 'A' + 10;
                else
                    break;
                if (!hex && dv > 7)
                    break;
                v = v * (hex ? 16 : 8) + dv;
                // Each digit is checked against 32 bits as it arrives, so &H100000000 is refused
                // with 1031 before the value can grow further.
                if (v > 0xFFFFFFFFull)
                    SyntaxError(1031, line, static_cast<int32_t>(start - lineStart));
                ++j;
            }
            if (j == digitsStart)
                SyntaxError(1031, line, static_cast<int32_t>(start - lineStart));
            bool isLong = false;
            if (j < n && code[j] == '&') {
                ++j; // trailing "&" marks a Long literal
                isLong = true;
            }
            // Without the '&' suffix, a value up to FFFF wraps into an Integer, so &HFFFF is -1.
            // Larger values become Long, so &H10000 is 65536 and &HFFFFFFFF is -1.
            Token t;
            t.kind = Tok::Literal;
            // "&" keeps the value from wrapping to a negative Integer (&hFFFF& is 65535); a value
            // that an Integer holds as it is stays an Integer, as the language has it (&h10& too).
            if ((v <= 0xFFFF && !isLong) || (isLong && v <= 0x7FFF))
                t.literal = Value::Integer(static_cast<int16_t>(static_cast<uint16_t>(v)));
            else
                t.literal = Value::Long(static_cast<int32_t>(static_cast<uint32_t>(v)));
            push(std::move(t), start);
            i = j;
            continue;
        }
        // A name is either a run of name characters or any text between '[' and ']' on one line.
        // The bracketed form is never looked up as a keyword, and a missing ']' gives 1007. Names
        // longer than 255 bytes give 1030.
        if (IsNameStart(c) || c == '[') {
            size_t j = i;
            std::string name;
            if (c == '[') {
                ++j;
                while (j < n && code[j] != ']' && code[j] != '\r' && code[j] != '\n')
                    name += code[j++];
                if (j >= n || code[j] != ']')
                    SyntaxError(1007, line, static_cast<int32_t>(start - lineStart));
                ++j;
            } else {
                while (j < n && IsNameChar(static_cast<unsigned char>(code[j])))
                    ++j;
                name = std::string(code.substr(i, j - i));
            }
            if (name.size() > 255)
                SyntaxError(1030, line, static_cast<int32_t>(start - lineStart));
            Token t;
            t.kind = Tok::Name;
            if (c != '[') {
                auto it = KeywordTable().find(LowerAscii(name));
                if (it != KeywordTable().end())
                    t.keyword = it->second;
            }
            // Rem has no keyword entry, so it lands here. Like an apostrophe, it skips to the line
            // end without producing a token.
            if (t.keyword == Kw::None && EqualsNoCase(name, "rem")) {
                while (j < n && code[j] != '\r' && code[j] != '\n')
                    ++j;
                i = j;
                continue;
            }
            t.text = std::move(name);
            push(std::move(t), start);
            i = j;
            continue;
        }
        // Everything else must be a one-character operator or punctuation. Two-character
        // comparisons are folded into the kOpLe, kOpGe and kOpNe codes, and any other byte fails
        // with 1032.
        Token t;
        t.kind = Tok::Op;
        t.op = static_cast<char>(c);
        ++i;
        switch (c) {
        case '<':
            if (i < n && code[i] == '=') {
                t.op = kOpLe;
                ++i;
            } else if (i < n && code[i] == '>') {
                t.op = kOpNe;
                ++i;
            }
            break;
        case '>':
            if (i < n && code[i] == '=') {
                t.op = kOpGe;
                ++i;
            } else if (i < n && code[i] == '<') {
                t.op = kOpNe; // "><" is read as "<>", as "=<" is as "<="
                ++i;
            }
            break;
        case '=':
            // '=<' and '=>' are accepted as '<=' and '>='.
            if (i < n && code[i] == '<') {
                t.op = kOpLe;
                ++i;
            } else if (i < n && code[i] == '>') {
                t.op = kOpGe;
                ++i;
            }
            break;
        case '+':
        case '-':
        case '*':
        case '/':
        case '\\':
        case '^':
        case '&':
        case '(':
        case ')':
        case ',':
        case '.':
            break;
        default:
            SyntaxError(1032, line, static_cast<int32_t>(start - lineStart));
        }
        push(std::move(t), start);
    }
    // The closing Newline ends the last statement even when the text lacks a final line end. End
    // is the sentinel the parser stops on; both tokens sit at column n - lineStart.
    Token nl;
    nl.kind = Tok::Newline;
    nl.op = '\n';
    push(std::move(nl), n);
    Token end;
    end.kind = Tok::End;
    push(std::move(end), n);
    return out;
}

} // namespace vbs
