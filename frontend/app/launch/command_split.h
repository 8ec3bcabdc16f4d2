#pragma once
// Command lines as the cabinet's files write them (Windows quoting), taken apart into the argument
// list a process is started from, and put back together for the log. Nothing here ever reaches a
// shell: a value is one argument whatever characters it holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// Splits a command line by the rules Windows programs apply to their own (the program name first:
// quotes group, backslashes are plain; then for each further argument: blanks separate outside
// quotes, 2n backslashes before a quote give n and the quote toggles, 2n + 1 give n and a literal
// quote, "" inside quotes is a literal quote). Nothing when a quote is left open: a template with
// unbalanced quotes is a mistake to show, not a guess to run.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line);

// One argument as a Windows command line would carry it: as it is when it needs no quotes,
// otherwise in double quotes with its quotes and the backslashes before them escaped, so that
// SplitCommandLine gives it back unchanged.
std::string QuoteArgument(std::string_view argument);
// The arguments joined by single blanks, each through QuoteArgument.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

} // namespace quelix
