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

// The settings file a plug-in asks for: its file name lower-cased and cut before its first
// ".qlxplug", with ".plugcfg" appended (a name without ".qlxplug" gives ".plugcfg" alone).
std::string PluginSettingsName(std::string_view pluginFileName);

// A plug-in settings file: key "=" value lines split at the first "=", keys as written; lines
// without "=" and "//" comment lines are skipped.
std::vector<std::pair<std::string, std::string>> ParsePluginSettings(std::string_view text);
std::string FormatPluginSettings(const std::vector<std::pair<std::string, std::string>>& settings);

// Whether a folder entry's name is a plug-in file (its extension compared without regard to case).
bool IsPluginFileName(std::string_view name);
// Orders plug-in file names alphabetically without regard to case (ties by bytes).
bool PluginNameLess(std::string_view a, std::string_view b);

} // namespace quelix
