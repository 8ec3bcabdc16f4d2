/*
 * Reads and writes the lines of a rom-to-mode table. FindGpWizEntry scans the text line by line
 * through ParseGpWizLine and keeps the first match.
 */
#include "formats/lighting/gpwiz_file.h"

#include "platform/text.h"

namespace quelix {

int GpWizEntry::Mode() const {
    // The leading number is masked to its low byte, so 258 gives mode 2 and -1 gives 255.
    return static_cast<int>(static_cast<uint32_t>(ParseLeadingInt(value)) & 0xFF);
}

std::optional<GpWizEntry> ParseGpWizLine(std::string_view line) {
    if (IsCommentLine(line))
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Only the key is lower-cased; any further "=" stays part of the value.
    return GpWizEntry{LowerCase1252(line.substr(0, equals)), std::string(line.substr(equals + 1))};
}

std::optional<GpWizEntry> FindGpWizEntry(std::string_view text, std::string_view romName) {
    const std::string wanted = LowerCase1252(romName);
    std::optional<GpWizEntry> found;
    ForEachLine(text, [&](std::string_view line) {
        // Once a match is found, later lines are skipped, so a duplicate rom name further down
        // never replaces the first.
        if (found)
            return;
        auto entry = ParseGpWizLine(line);
        if (entry && entry->key == wanted)
            found = std::move(entry);
    });
    return found;
}

std::string FormatGpWizLine(std::string_view romName, int mode) {
    return std::string(romName) + "=" + std::to_string(mode);
}

} // namespace quelix
