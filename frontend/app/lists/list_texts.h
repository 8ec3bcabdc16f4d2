#pragma once
// The log lines of list building, as the system has always written them (each followed by "\r\n").
#include <string_view>

namespace quelix {

inline constexpr std::string_view kNoRomFoundLog = "No Rom found.";
// Written for the rom folder and, as it always was, for the front end's folder of configurations.
inline constexpr std::string_view kErrorBrowsingRomDirLog = "Error Browsing ROM Dir";
inline constexpr std::string_view kNoPngFoundLog = "No png found.";
inline constexpr std::string_view kErrorBrowsingPnpDirLog = "Error Browsing pnp Dir";
inline constexpr std::string_view kNoCfgFoundLog = "No Cfg found.";
inline constexpr std::string_view kNoDatFoundLog = "No DAT found.";
inline constexpr std::string_view kErrorBrowsingDatDirLog = "Error Browsing DAT Dir";

// Our own lines, beside the system's.
// A rom file whose name cannot stand on a line of the list cache (an empty name such as ".zip", or a
// CR or LF in it) is left out of the list; this line, then the name, says so.
inline constexpr std::string_view kRomFileSkippedLog = "Rom file left out (no usable name): ";
// Written when a game list cache was cut short or does not match its folder, before the scan.
inline constexpr std::string_view kCacheRebuiltLog = "Game list cache incomplete, rebuilt: ";

} // namespace quelix
