#pragma once
// The navigation's own log lines, word for word.
#include <string_view>

namespace quelix {

// A position memory file that exists but cannot be read.
inline constexpr std::string_view kPositionMemoryProblem = "Problem with .mem file\r\n";
// A position memory file that could not be written (followed by its path and "\r\n").
inline constexpr std::string_view kPositionMemoryNotWritten = "Cannot write ";

} // namespace quelix
