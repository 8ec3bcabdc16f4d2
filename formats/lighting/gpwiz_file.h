#pragma once
// "control.gpwiz": rom name "=" GP-Wiz49 mode, one game a line, written by the hardware manager.
#include <optional>
#include <string>
#include <string_view>

namespace quelix {

struct GpWizEntry {
    std::string key;   // the text before the first "=", lower-cased
    std::string value; // the text after it, as written
    int Mode() const;  // the low eight bits of the leading number of value
};

// The entry of one line; nothing for comments and lines without "=".
std::optional<GpWizEntry> ParseGpWizLine(std::string_view line);
// The first entry whose key is `romName` (compared lower-cased, as the key is).
std::optional<GpWizEntry> FindGpWizEntry(std::string_view text, std::string_view romName);
std::string FormatGpWizLine(std::string_view romName, int mode);

} // namespace quelix
