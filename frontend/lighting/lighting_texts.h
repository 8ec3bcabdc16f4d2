/*
 * The file names, the GP-Wiz mode program's name and the texts written by the lighting subsystem:
 * check-point lines pushed into the front end state, GP-Wiz unit statuses and errors, the device
 * overlay lines and the lines written to the debug output.
 */
#pragma once
// The fixed texts of the lighting: check-point lines, GP-Wiz49 records, the device log overlay and
// the debugger output lines.
#include <string_view>

namespace quelix::texts {

// Read when the game's own lighting file cannot be read.
inline constexpr std::string_view kDefaultLightingFile = "_Default.led";
inline constexpr std::string_view kLightingFileExtension = ".led";
inline constexpr std::string_view kGpWizFile = "control.gpwiz";
inline constexpr std::string_view kGpWizProgram = "GP49Mode.exe";

inline constexpr std::string_view kCheckPoint1 = "#CHECK POINT 1";
inline constexpr std::string_view kCheckPoint3 = "#CHECK POINT 3";
inline constexpr std::string_view kCheckPoint4 = "#CHECK POINT 4";
inline constexpr std::string_view kCheckPoint5 = "#CHECK POINT 5";
inline constexpr std::string_view kCheckPoint8 = "#CHECK POINT 8";
inline constexpr std::string_view kFileNamePrefix = "FileName:";
inline constexpr std::string_view kCurrentDirPrefix = "Current Dir:";
// Pushed with check point 3 when the GP-Wiz file cannot be read; the front-end mode is set then.
inline constexpr std::string_view kGpWizFileNotFound = "FILE NOT FOUND!!! Stay in FE mode!";
inline constexpr std::string_view kLookingForPrefix = "Looking for :";
// Placed between the entry's key and its value.
inline constexpr std::string_view kFoundValue = " FOUND! Value : ";
// Followed by the clock ticks.
inline constexpr std::string_view kTimeStampPrefix = "Time Stamp:";

inline constexpr std::string_view kStatusSuccess = "Success";
inline constexpr std::string_view kStatusError = "Error";
inline constexpr std::string_view kGpWizTimedOut = "timed out";
inline constexpr std::string_view kGpWizNotFound = "unit not found";
inline constexpr std::string_view kGpWizWriteFailed = "the unit did not take the mode";
inline constexpr std::string_view kRunError = "Run Error:";

// The activation count goes between this and the suffix: "Screen has been activated :2 times".
inline constexpr std::string_view kActivatedPrefix = "Screen has been activated :";
inline constexpr std::string_view kActivatedSuffix = " times";
inline constexpr std::string_view kGpWizPrefix = "GPWIZ49 #";
inline constexpr std::string_view kLedWizPrefix = "LED-WIZ #";
// Followed by the id in hex and ")".
inline constexpr std::string_view kFoundOpen = " Found! (0x";
inline constexpr std::string_view kNotFoundOpen = " NOT Found! (0x";
inline constexpr std::string_view kPreviousCommand = " previous command :";
inline constexpr std::string_view kLastCommand = " last command :";
inline constexpr std::string_view kLastStatus = " last status : ";

// Debugger output.
// Says what to do: a board that is plugged in but cannot be opened lacks the udev rule's permission.
inline constexpr std::string_view kNoBoardFound =
    "LED-Wiz: no board found, lighting calls do nothing (a board that is plugged in needs the udev rule "
    "70-quelix-ledwiz.rules and a user at the seat or in the group \"plugdev\"; see the README)\r\n";
// Followed by the path, ": " and the number of lines.
inline constexpr std::string_view kLightingLinesIgnoredPrefix = "LED-Wiz: lines not understood in ";
inline constexpr std::string_view kAnimationStillRunning = "LED-Wiz: the animation did not end in time\r\n";

} // namespace quelix::texts
