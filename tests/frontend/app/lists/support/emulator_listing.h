#pragma once
// The installed emulator's own listings ("-listfull", "-listclones"), the source of a full machine set
// for the list tests and benchmarks. The emulator runs from an argument list with a scratch HOME of
// its own, so it neither reads nor writes the user's settings.
#include <string>

namespace quelix::testing {

inline constexpr const char* kEmulatorPath = "/usr/games/mame";

// True when the emulator is installed and can be run.
bool EmulatorInstalled();
// What the emulator prints on standard output for this one option; empty when it cannot be run.
std::string EmulatorListing(const std::string& option);

} // namespace quelix::testing
