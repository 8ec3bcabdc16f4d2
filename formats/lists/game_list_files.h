#pragma once
// The plain game list files: the multi-emulator (enhanced) list, the predefined list, the exclusion
// list, the user list and the vertical list. One entry per line; lines are read without their line
// ends, whatever they are, and written with CR LF. Empty lines name no game and are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelix {

class FileSystem;

// One line of the multi-emulator list: title "[:]" configuration "[/]" reserved "[;]" rom file.
struct EnhancedListEntry {
    std::string title;
    std::string configuration; // the configuration file that runs this game
    std::string reserved;      // "futureuse" as the configuration manager writes it
    std::string fileName;      // rom file name with its extension
};

inline constexpr std::string_view kEnhancedTitleSeparator = "[:]";
inline constexpr std::string_view kEnhancedConfigurationSeparator = "[/]";
inline constexpr std::string_view kEnhancedReservedSeparator = "[;]";
inline constexpr std::string_view kReservedFieldText = "futureuse";

// Each separator counts at its first occurrence. A missing one ends the field before it at the line's
// end and leaves the field after it empty; a separator found before the previous one is looked for
// again after it, so the four fields never overlap.
EnhancedListEntry ParseEnhancedListLine(std::string_view line);
std::string FormatEnhancedListLine(const EnhancedListEntry& entry);
std::vector<EnhancedListEntry> ParseEnhancedList(std::string_view text);
std::string FormatEnhancedList(const std::vector<EnhancedListEntry>& entries);

// The non-empty lines of a text, in order (predefined, exclusion and user lists: rom file names).
std::vector<std::string> ParseNameLines(std::string_view text);
// Each name followed by CR LF.
std::string FormatNameLines(const std::vector<std::string>& names);
// The file's non-empty lines, or nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadNameLines(FileSystem& fileSystem, std::string_view path);

// The user list: rom names with their extensions, each line split at its last ".".
struct UserListEntry {
    std::string romName;
    std::string extension;
};
std::vector<UserListEntry> ParseUserList(std::string_view text);
// Lines rom name "." extension; the "." is always written so that a.b with no extension reads back.
std::string FormatUserList(const std::vector<UserListEntry>& entries);

// The vertical list: each line upper-cased whole, not trimmed.
std::vector<std::string> ParseVerticalList(std::string_view text);

} // namespace quelix
