/*
 * Implements the Windows-style splitting and quoting declared in the header. SplitCommandLine
 * makes one pass with a shared index: it skips leading blanks, reads the program name by its
 * simpler rules, then reads each further argument with backslash and quote escapes. A quote left
 * open in any token yields nothing. QuoteArgument builds one argument that the further-argument
 * rules read back unchanged, and JoinCommandLine applies it with single blanks.
 */
#include "frontend/app/launch/command_split.h"

namespace quelix {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    // An empty or blank-only line gives an empty list, not nothing; FromArguments then rejects it.
    if (i == n)
        return arguments;

    // The program name: a quote groups up to the next quote; backslashes are plain characters.
    {
        std::string program;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            // Quotes toggle grouping and are dropped, so a"b c"d reads as ab cd; a backslash here
            // is kept like any character.
            if (line[i] == '"')
                quoted = !quoted;
            else
                program.push_back(line[i]);
            ++i;
        }
        if (quoted)
            return std::nullopt;
        arguments.push_back(std::move(program));
    }

    while (true) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i == n)
            break;
        std::string argument;
        bool quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            if (line[i] == '\\') {
                // Only the run's length matters once a quote follows it; a run not before a quote
                // is kept whole, so a\\b stays a\\b.
                size_t backslashes = 0;
                while (i < n && line[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                // Three backslashes then a quote give one backslash and a literal quote; two give
                // one backslash, and the quote then toggles on the next pass.
                if (i < n && line[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument.push_back('"');
                        ++i;
                    }
                    // An even count leaves the quote to toggle below.
                } else {
                    argument.append(backslashes, '\\');
                }
                // The loop condition is re-tested first, so an even run followed by a closing
                // quote ends the token correctly.
                continue;
            }
            if (line[i] == '"') {
                // Inside quotes "" is a literal quote: "a""b" gives a"b, the pair consumed
                // together so it does not toggle.
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    argument.push_back('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument.push_back(line[i]);
            ++i;
        }
        if (quoted)
            return std::nullopt;
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

std::string QuoteArgument(std::string_view argument) {
    // An empty argument must be quoted as "" or it would vanish when split again.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(argument);
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // n backslashes before a quote become 2n + 1 plus the quote: a\"b is written "a\\\"b",
            // which splits back to a\"b.
            quoted.append(backslashes * 2 + 1, '\\');
            quoted.push_back('"');
        } else {
            // Backslashes not followed by a quote mean themselves and are copied as they are.
            quoted.append(backslashes, '\\');
            quoted.push_back(c);
        }
        backslashes = 0;
    }
    // Backslashes before the closing quote are doubled so that they stay backslashes.
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line.push_back(' ');
        line += QuoteArgument(arguments[i]);
    }
    return line;
}

} // namespace quelix
