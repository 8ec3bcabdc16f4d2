#pragma once
// Launching's own texts, word for word: what the screen shows and the log says around a game.
#include <cstdint>
#include <string_view>

namespace quelix::texts {

// The screen shown when a program could not be started, above the command line.
inline constexpr std::string_view kRunError = "Run Error:";
inline constexpr uint32_t kRunErrorMs = 2000;
// The loading screen.
inline constexpr std::string_view kLoadingScreenNotFound = "Loading Screen not found:";
inline constexpr std::string_view kLoadingDelayExpired = "Loading delay expired. Invalid Rom ?";
inline constexpr uint32_t kLoadingDelayMs = 40000;
inline constexpr uint32_t kLoadingWarningMs = kLoadingDelayMs - 2000;
// LOADINGSCREEN "NONE": the built-in loading picture stands for this text.
inline constexpr std::string_view kBuiltInLoading = "LOADING";
inline constexpr std::string_view kLoadingScreenNone = "NONE";
// USETRANSFILE "YES" and no translation: nothing is started (followed by the rom name and "\r\n").
inline constexpr std::string_view kNoTranslation = "No translation for ";
// A template or command line whose quotes do not balance (followed by it and "\r\n").
inline constexpr std::string_view kUnbalancedQuotes = "Unbalanced quotes in ";

// A multi-emulator entry whose configuration file cannot be read: nothing is started (followed by
// the file's path and "\r\n").
inline constexpr std::string_view kGameConfigurationMissing = "Cannot read the game's configuration ";

// Plug-in events and sounds around a game.
inline constexpr std::string_view kEventRunGame = "PluginRunGame";
inline constexpr std::string_view kEventBackToQuelix = "PluginBackToQuelix";
inline constexpr std::string_view kGameLaunchSound = "gamelaunch.wav";
inline constexpr std::string_view kGameExitSound = "gameexit.wav";
inline constexpr std::string_view kCheckPoint1 = "#CHECK POINT 1";
inline constexpr std::string_view kTimeStamp = "Time Stamp:";

} // namespace quelix::texts
