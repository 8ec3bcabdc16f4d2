#pragma once
// A Windows command line cut into arguments by the rules Windows programs use (spaces separate,
// double quotes group, backslashes escape a quote only when they precede one), so that a script's
// command line starts a program from an argument list and never passes through a shell.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

} // namespace quelix
