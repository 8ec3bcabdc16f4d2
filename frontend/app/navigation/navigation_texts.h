#pragma once
// The navigation's own log lines, word for word.
#include <string_view>

namespace quelix {

// A position memory file that exists but cannot be read.
inline constexpr std::string_view kPositionMemoryProblem = "Problem with .mem file\r\n";
// A position memory file that could not be written (followed by its path and "\r\n").
inline constexpr std::string_view kPositionMemoryNotWritten = "Cannot write ";

// The letter jump's counts in the log, each followed by its value.
inline constexpr std::string_view kNbToJump = "\r\n Nb to Jump :";
inline constexpr std::string_view kCurPos = "\r\n Cur pos :";
inline constexpr std::string_view kCount = "\r\n Count :";
inline constexpr std::string_view kLastLetter = "\r\n Last Letter :";
inline constexpr std::string_view kNextLetter = "\r\n Next Letter :";

// Sounds and the plug-in event of browsing.
inline constexpr std::string_view kNavigateSound = "navigate.wav";
inline constexpr std::string_view kNavigatePageSound = "navigatepage.wav";
inline constexpr std::string_view kAddToListSound = "AddToList.wav";
inline constexpr std::string_view kRemoveFromListSound = "RemoveFromList.wav";
inline constexpr std::string_view kEventChangeListItem = "PluginChangeListItem";

// The filter dialog's results.
inline constexpr std::string_view kGamesFound = " GAMES FOUND!";
inline constexpr std::string_view kNoGameMatches = "NO GAME MATCHES!";

// The run key on an empty list's placeholder entries.
inline constexpr std::string_view kNothingToRun = "No game to run\r\n";

} // namespace quelix
