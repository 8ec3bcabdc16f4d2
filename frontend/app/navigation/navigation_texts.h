#pragma once
// The navigation's own log lines, word for word.
#include <cstdint>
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

// The pictures of the front end's own folder that the selectors, the filter and the waits show.
inline constexpr std::string_view kSelectConfPicture = "systemlayout\\selectconf.png";
inline constexpr std::string_view kSelectorBarPicture = "systemLayout\\ConfListSelection.png";
inline constexpr std::string_view kSelectorBackgroundPicture = "systemLayout\\ConfListBkGround.png";
inline constexpr std::string_view kFilterDialogPicture = "systemlayout\\filterdialog.png";
inline constexpr std::string_view kFilterSelectionPicture = "systemlayout\\filterselection.png";
inline constexpr std::string_view kPleaseWaitPicture = "systemlayout\\pleasewait.png";
inline constexpr std::string_view kSelectorFace = "Courier";
inline constexpr uint32_t kSelectorColour = 16711680;

// The names of the controls stored for the plug-ins before a direction or start key's action.
inline constexpr std::string_view kControlDown = "PLAYER1_DOWN";
inline constexpr std::string_view kControlUp = "PLAYER1_UP";
inline constexpr std::string_view kControlRight = "PLAYER1_RIGHT";
inline constexpr std::string_view kControlLeft = "PLAYER1_LEFT";
inline constexpr std::string_view kControlPlayer2Start = "PLAYER2_START";
inline constexpr std::string_view kControlPlayer1Start = "PLAYER1_START";

// The run key on a jukebox or video list: the file played, then "\r\n".
inline constexpr std::string_view kMediaFileMissing = "Media file not found: ";

} // namespace quelix
