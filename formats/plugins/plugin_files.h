#pragma once
// The plug-in files around a ".qlxplug": a configuration's activation list (".plugin.load": one
// plug-in file name per line, in load order) and a plug-in's settings file (".plugcfg": key "="
// value lines that the plug-in reads itself).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quelix {

inline constexpr std::string_view kPluginExtension = ".qlxplug";
inline constexpr std::string_view kActivationListSuffix = ".plugin.load";
inline constexpr std::string_view kPluginSettingsExtension = ".plugcfg";

// The names of an activation list, in order: lines as written (LF or CR LF), blank lines skipped.
std::vector<std::string> ParseActivationList(std::string_view text);
// The list as the front end reads it back: one name a line, CR LF after each.
std::string FormatActivationList(const std::vector<std::string>& names);

// The activation list of a configuration: plugin folder + "\" (unless the folder ends with one) + the
// configuration path's part after its last "\" + ".plugin.load".
std::string ActivationListPath(std::string_view pluginFolder, std::string_view configurationPath);

// A plug-in's settings file, for the front end (which hands the name to the plug-in) and the
// configuration manager (which edits the file) alike: the plug-in's file name cut at its last "."
// (its extension), with ".plugcfg" appended, case kept ("Demo.qlxplug" -> "Demo.plugcfg"). A name
// without "." keeps it whole. Replacing the first "qlxplug" of the name instead could name another
// plug-in's file ("qlxplugTool.qlxplug").
std::string PluginSettingsFileName(std::string_view pluginFileName);

// A plug-in settings file: key "=" value lines split at the first "=", keys as written; lines
// without "=" and "//" comment lines are skipped.
std::vector<std::pair<std::string, std::string>> ParsePluginSettings(std::string_view text);
std::string FormatPluginSettings(const std::vector<std::pair<std::string, std::string>>& settings);

// Whether a folder entry's name is a plug-in file (its extension compared without regard to case).
bool IsPluginFileName(std::string_view name);
// Orders plug-in file names alphabetically without regard to case (ties by bytes).
bool PluginNameLess(std::string_view a, std::string_view b);

} // namespace quelix
