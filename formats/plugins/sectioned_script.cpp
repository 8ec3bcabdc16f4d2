#include "formats/plugins/sectioned_script.h"

#include <algorithm>
#include <unordered_map>

namespace quelix {

namespace {

bool IsIdentifierChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

struct Keyword {
    std::string_view word;
    VariableKind kind;
    DeclarationError::Kind tooMany;
};

constexpr Keyword kKeywords[] = {
    {"integer", VariableKind::Integer, DeclarationError::Kind::TooManyIntegers},
    {"string", VariableKind::String, DeclarationError::Kind::TooManyStrings},
    {"float", VariableKind::Float, DeclarationError::Kind::TooManyFloats},
};

constexpr std::string_view kStoreCalls[] = {"StoreIntVar ", "StoreStringVar ", "StoreFloatVar "};
constexpr std::string_view kGetCalls[] = {"GetIntVar(", "GetStringVar(", "GetFloatVar("};

struct Declared {
    VariableKind kind;
    size_t index;
};

} // namespace

Section FindSection(std::string_view text, std::string_view header, std::string_view endMarker) {
    Section section;
    const size_t at = text.find(header);
    if (at == std::string_view::npos)
        return section;
    const size_t start = at + header.size();
    const size_t end = text.find(endMarker, start);
    if (end == std::string_view::npos) {
        section.state = Section::State::Unterminated;
        return section;
    }
    section.state = Section::State::Found;
    section.body = text.substr(start, end - start);
    return section;
}

std::string NormaliseLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool LooksLikeText(std::string_view bytes) {
    return bytes.find('\0') == std::string_view::npos;
}

std::optional<DeclarationError> ReadDeclarations(std::string_view section, Declarations& out) {
    for (const Keyword& keyword : kKeywords) {
        auto& names = out.names[static_cast<size_t>(keyword.kind)];
        size_t from = 0;
        while (true) {
            const size_t at = section.find(keyword.word, from);
            if (at == std::string_view::npos)
                break;
            const size_t after = at + keyword.word.size();
            // A whole word followed by a blank: "integers" in a comment or "G_integerCount" in a
            // string declaration is no declaration.
            if ((at > 0 && IsIdentifierChar(section[at - 1])) || after >= section.size() ||
                (section[after] != ' ' && section[after] != '\t')) {
                from = at + 1;
                continue;
            }
            const size_t start = after + 1;
            const size_t semicolon = section.find(';', start);
            if (semicolon == std::string_view::npos)
                return DeclarationError{DeclarationError::Kind::MissingSemicolon, {}, at};
            const std::string_view text = section.substr(start, semicolon - start);
            const std::string_view name = Trim(text);
            if (name.find("G_") == std::string_view::npos)
                return DeclarationError{DeclarationError::Kind::MissingPrefix, std::string(text), at};
            if (names.size() >= kMostDeclaredVariables)
                return DeclarationError{keyword.tooMany, {}, at};
            names.emplace_back(name);
            from = semicolon + 1;
        }
    }
    return std::nullopt;
}

std::string RewriteVariables(std::string_view code, const Declarations& declarations,
                             std::vector<SpacedAssignment>* spaced) {
    if (declarations.Empty())
        return std::string(code);
    std::unordered_map<std::string_view, Declared> byName;
    for (size_t kind = 0; kind < 3; ++kind) {
        const auto& names = declarations.names[kind];
        for (size_t i = 0; i < names.size(); ++i)
            byName.try_emplace(names[i], Declared{static_cast<VariableKind>(kind), i});
    }

    std::string out;
    out.reserve(code.size() + code.size() / 4);
    bool statementStart = true;
    int line = 0;
    size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (c == '\n') {
            ++line;
            statementStart = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '\r' || c == ' ' || c == '\t') {
            out += c;
            ++i;
            continue;
        }
        if (c == ':') {
            statementStart = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '"') {
            // A string literal ("" inside is a quote) runs to its closing quote or the line's end.
            size_t end = i + 1;
            while (end < code.size() && code[end] != '\n' && code[end] != '\r') {
                if (code[end] == '"') {
                    if (end + 1 < code.size() && code[end + 1] == '"') {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            out.append(code.substr(i, end - i));
            i = end;
            statementStart = false;
            continue;
        }
        if (c == '\'') {
            const size_t end = std::min(code.find('\n', i), code.size());
            const size_t cut = end > i && code[end - 1] == '\r' ? end - 1 : end;
            out.append(code.substr(i, cut - i));
            i = cut;
            continue;
        }
        if (IsIdentifierStart(c) && (i == 0 || !IsIdentifierChar(code[i - 1]))) {
            size_t end = i + 1;
            while (end < code.size() && IsIdentifierChar(code[end]))
                ++end;
            const std::string_view word = code.substr(i, end - i);
            if (EqualsNoCase(word, "rem") && statementStart) {
                const size_t lineEnd = std::min(code.find('\n', i), code.size());
                const size_t cut = lineEnd > i && code[lineEnd - 1] == '\r' ? lineEnd - 1 : lineEnd;
                out.append(code.substr(i, cut - i));
                i = cut;
                continue;
            }
            const bool memberName = i > 0 && code[i - 1] == '.';
            const auto found = memberName ? byName.end() : byName.find(word);
            if (found == byName.end()) {
                out.append(word);
                i = end;
                // The statement after a single-line If's Then or Else starts there.
                statementStart = EqualsNoCase(word, "then") || EqualsNoCase(word, "else");
                continue;
            }
            const size_t kind = static_cast<size_t>(found->second.kind);
            const std::string index = std::to_string(found->second.index);
            size_t next = end;
            while (next < code.size() && (code[next] == ' ' || code[next] == '\t'))
                ++next;
            const bool assigns = next < code.size() && code[next] == '=';
            if (statementStart && assigns && next == end) {
                out.append(kStoreCalls[kind]).append(index).append(",");
                i = end + 1;
            } else {
                if (statementStart && assigns) {
                    // Kept as a comparison whose result is dropped.
                    if (spaced)
                        spaced->push_back({std::string(word), line});
                    out.append("IsEmpty ");
                }
                out.append(kGetCalls[kind]).append(index).append(")");
                i = end;
            }
            statementStart = false;
            continue;
        }
        out += c;
        ++i;
        statementStart = false;
    }
    return out;
}

} // namespace quelix
