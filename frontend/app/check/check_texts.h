#pragma once
// What "quelix --check" prints. Each problem is one line: the file it is about (as the cabinet's files
// name it), ": ", then one of these texts with its details filled in. Tests compare against the same
// constants.
#include <string_view>

namespace quelix::check_texts {

inline constexpr std::string_view kHeaderPrefix = "Checking the cabinet ";
inline constexpr std::string_view kNoProblem = "No problem found.";
inline constexpr std::string_view kOneProblem = "1 problem found.";
inline constexpr std::string_view kProblemsSuffix = " problems found.";

// Configuration.
inline constexpr std::string_view kConfigMissing = "the configuration file does not exist";
inline constexpr std::string_view kConfigUnreadable = "the configuration file cannot be read";
inline constexpr std::string_view kStopsHere = "nothing else can be checked without it";

// Game lists.
inline constexpr std::string_view kRomFolderMissing = "ROMDIR: the rom folder does not exist";
inline constexpr std::string_view kGameListMissing = "GAMELIST: the game list file does not exist";

// Emulator.
inline constexpr std::string_view kEmulatorNotSet = "MAMEEXE: no emulator is named";
inline constexpr std::string_view kEmulatorQuotes = "MAMEEXE: the quotes of the options do not balance";
inline constexpr std::string_view kEmulatorMissingPrefix = "MAMEEXE: the emulator is not found: ";
inline constexpr std::string_view kEmulatorNotExecutablePrefix = "MAMEEXE: the emulator is not executable: ";

// Layout.
inline constexpr std::string_view kLayoutMissing = "the layout file does not exist";
inline constexpr std::string_view kLayoutUnreadable = "the layout file cannot be read";
inline constexpr std::string_view kNotALayoutPrefix = "not a layout file: ";
inline constexpr std::string_view kPictureMissingPrefix = "the picture does not exist: ";
inline constexpr std::string_view kPictureUnreadablePrefix = "the picture cannot be read: ";

// Layout scripts and plug-ins.
inline constexpr std::string_view kScriptUnreadable = "the script cannot be read";
inline constexpr std::string_view kLinePrefix = "line ";
inline constexpr std::string_view kDoesNotCompile = " does not compile: ";
inline constexpr std::string_view kEndNotFoundPrefix = "end QuelixEvent not found for ";
inline constexpr std::string_view kCommonEndNotFound = "end QuelixDef not found for CommonFunctions";
// The script host's own words for a declaration it refuses.
inline constexpr std::string_view kMissingSemicolon = "Missing ';' at the end of a global variable declaration";
inline constexpr std::string_view kInvalidDeclarationPrefix = "Invalid declaration for ";
inline constexpr std::string_view kInvalidDeclarationSuffix = ". 'G_' prefix missing.";
inline constexpr std::string_view kMaxIntegers = "Max integer global variable definition reached.";
inline constexpr std::string_view kMaxStrings = "Max string global variable definition reached.";
inline constexpr std::string_view kMaxFloats = "Max float global variable definition reached.";
inline constexpr std::string_view kPluginMissingPrefix = "the plug-in does not exist: ";
inline constexpr std::string_view kPluginFolderMissing = "PLUGINDIR: the plug-in folder does not exist";

} // namespace quelix::check_texts
