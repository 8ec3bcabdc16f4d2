#pragma once
// The emulator's command as it stands: the program with the rom name (and, for MAME, where the roms
// are), run from an argument list in the emulator's folder. The configuration's command templates,
// quoting switches and per-game command lines are not handled here yet.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

struct FrontEndConfig;
class FileSystem;

// The emulator's program and arguments for a rom; empty when the configuration names no emulator.
std::vector<std::string> EmulatorArguments(const FrontEndConfig& config, FileSystem& files,
                                           std::string_view romName);
// The folder the emulator runs in (host path; empty: the front end's own).
std::string EmulatorFolder(const FrontEndConfig& config, FileSystem& files);
// The arguments as one line for the log, those with spaces in double quotes.
std::string CommandLineText(const std::vector<std::string>& arguments);

} // namespace quelix
