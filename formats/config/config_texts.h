#pragma once
// The fixed texts of the configuration readers: file names the front end looks for and the words of
// the message shown for a missing configuration. Tests compare against these same constants.
#include <string_view>

namespace quelix {

// The main configuration, activated when no pointer file names another one.
inline constexpr const char* kMainConfigName = "Quelix.cfg";
// The start-up pointer file; its CONFIGNAME line names the configuration to activate.
inline constexpr const char* kConfigPointerName = "config.quelix";
// The pointer file's one key.
inline constexpr std::string_view kConfigPointerKey = "CONFIGNAME";

// A configuration that cannot be read: the current folder, "\", the path, then this.
inline constexpr std::string_view kMissingConfigFileSuffix = " does not exist. \r\n Use QuelixManager.exe.";
// The title of the front end's message boxes.
inline constexpr const char* kMessageBoxTitle = "QuelixFE";

} // namespace quelix
