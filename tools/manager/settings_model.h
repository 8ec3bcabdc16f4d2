#pragma once
// The configuration being edited, independent of any widget: the value of each setting exactly as the
// file wrote it (or as the user set it), the lines the manager does not know (kept and written back
// in their order) and the extension list. A value is kept as raw text until the user changes it, so
// loading and saving a file never changes what a setting means to the front end: "yes", "12ms" or an
// out-of-range number go back as they came.
#include "tools/manager/settings_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelix {

class ManagerSettings {
public:
    // Whether the loaded file had the key or the user set it.
    bool Present(std::string_view key) const;
    // The value as written: the file's or the user's text, else the setting's default.
    std::string Value(std::string_view key) const;
    void Set(std::string_view key, std::string_view value);
    void SetFlag(std::string_view key, bool on) { Set(key, on ? "YES" : "NO"); }
    // A flag as the front end reads it (exactly "YES", or anything but "NO" for the few it reads so).
    bool IsOn(std::string_view key) const;
    // A number as the front end reads it (a leading decimal integer).
    int32_t Number(std::string_view key) const;

    // Lines that are no setting of the manager (per-game command lines, keys the front end reads but
    // the manager has no control for, comments): written back unchanged, in their order.
    std::vector<std::string> otherLines;
    // The EXT lines, in order.
    std::vector<std::string> extensions;
    // Later lines of a key the front end keeps as a custom entry (it answers the first, which the
    // manager shows): written back unchanged after the key's own line, so the file means the same.
    std::unordered_map<std::string, std::vector<std::string>> repeatedLines; // upper-cased key -> lines

private:
    std::unordered_map<std::string, std::string> values_; // upper-cased key -> text
};

// The screen saver's mode radios, in their order. They have no key of their own: a load derives the
// mode from the flags and the folders (the video saver first, as the front end runs it when both
// flags are on), and the person's choice then stays until the next load.
enum class SaverMode { Snapshots, Folder, RandomGame, Video };
SaverMode SaverModeOf(const ManagerSettings& settings);

// Reads a configuration text whole into a new model (the caller applies it only when it was read
// whole). notes receives what the person should know: values outside a control's bounds or not
// numbers (kept as they are until changed), a file that holds no setting at all.
ManagerSettings ParseConfiguration(std::string_view text, std::vector<std::string>* notes = nullptr);
// Whether a save writes the setting's line (see WriteRule).
bool WritesSetting(const ManagerSettings& settings, const SettingInfo& info);
// The file as a save writes it: the settings in table order, the other lines after the resolution,
// each line ended by CR LF. CR or LF inside a value are taken out (*strippedLineBreaks says so).
std::string FormatConfiguration(const ManagerSettings& settings, bool* strippedLineBreaks = nullptr);

} // namespace quelix
