#pragma once
// The plug-in files the configuration manager writes: the activation list of a configuration
// (PLUGINDIR + "\" + configuration file name + ".plugin.load") and a plug-in's settings file.
#include "formats/plugins/plugin_files.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelix {

// The most plug-ins the manager puts in an activation list.
inline constexpr size_t kMostActivePlugins = 30;

// "Quelix.cfg.plugin.load" for "C:\Cab\Quelix.cfg" (the part after the last "\" or "/").
std::string ActivationListName(std::string_view configurationPath);
// The settings file of a plug-in is PluginSettingsFileName of formats/plugins/plugin_files.h, the
// name the front end hands the plug-in.

// How the value of a plug-in setting is entered, by its key (compared without regard to case).
struct PluginKeyEntry {
    bool keyCode = false;  // contains "KEYCODE": captured by pressing the key
    bool folder = false;   // its first "DIR" ends it: a folder picker
    bool file = false;     // contains "FILE": an open dialog
    std::string fileFilter; // E + " File|*." + E, E the rest of the key after "FILE", trimmed, or "*"
};
PluginKeyEntry PluginKeyEntryOf(std::string_view key);

} // namespace quelix
