#pragma once
// The layout-dump command: reads a layout file as the front end does and prints the layout-wide
// values, the 39 records and the draw list.
#include <string>
#include <vector>

namespace quelix {

// args: the arguments after the program name. Writes the dump to out and problems to err; returns
// the exit code (0 done, 1 file missing, 2 usage).
int RunLayoutDump(const std::vector<std::string>& args, std::string& out, std::string& err);

} // namespace quelix
