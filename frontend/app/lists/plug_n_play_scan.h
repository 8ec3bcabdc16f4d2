#pragma once
// The plug'n play modules: the "*.pnp" files of the front end's "PLUGNPLAY" folder. Their presence at
// start-up chooses the plug'n play configuration, and their names make its menu.
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class DebugOutput;
class FileSystem;

inline constexpr std::string_view kPlugNPlayFolder = "PLUGNPLAY";
inline constexpr std::string_view kPlugNPlayExtension = "pnp";

// The module names (file names without their last "." part), ordered by name without regard to case
// so that the menu does not depend on the folder's order on disk. None: "No png found." is logged.
// A folder that cannot be listed logs "Error Browsing pnp Dir" and the reason.
std::vector<std::string> ScanPlugNPlayModules(FileSystem& fileSystem, DebugOutput& log);

} // namespace quelix
