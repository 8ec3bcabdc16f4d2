#pragma once
// The system's text is Windows-1252 bytes with CR LF line ends. Everything inside the programs keeps
// those bytes as they are; conversion to UTF-8 happens only at the edge (display, file names on disk).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// Splits at CR LF, LF or a lone CR. A last line without line end is kept; a final line end does not
// make an extra empty line.
std::vector<std::string> SplitLines(std::string_view text);

// Calls visit(line) for each line, with the same rules as SplitLines but without copying.
template <typename Visit> void ForEachLine(std::string_view text, Visit&& visit) {
    size_t start = 0;
    const size_t size = text.size();
    while (start < size) {
        size_t end = start;
        while (end < size && text[end] != '\n' && text[end] != '\r')
            ++end;
        visit(text.substr(start, end - start));
        if (end < size && text[end] == '\r' && end + 1 < size && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

// A comment line of the system's text files: its first two characters are "//".
inline bool IsCommentLine(std::string_view line) {
    return line.size() >= 2 && line[0] == '/' && line[1] == '/';
}

// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

std::string Cp1252ToUtf8(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string Utf8ToCp1252(std::string_view text);

// Case mapping of Windows-1252 letters (ASCII and the accented Latin-1 letters).
char UpperChar1252(char c);
char LowerChar1252(char c);
std::string UpperCase1252(std::string_view text);
std::string LowerCase1252(std::string_view text);
bool EqualsIgnoreCase1252(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, ignoring case.
int CompareIgnoreCase1252(std::string_view a, std::string_view b);

// A leading decimal integer as the C runtime's atoi reads it: blanks skipped, optional sign, digits up
// to the first other character, 0 without digits. Out-of-range values saturate at the 32-bit limits.
int32_t ParseLeadingInt(std::string_view text);

// "*" and "?" wildcards, compared ignoring case, as the system's file searches match names.
bool MatchWildcard(std::string_view pattern, std::string_view name);

} // namespace quelix
