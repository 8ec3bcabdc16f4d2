#pragma once
// The controls' own texts: the event names that announce an action to the plug-ins and the layout
// script, and the log lines of the input devices. Tests compare against these same constants.
#include <string_view>

namespace quelix::texts {

inline constexpr std::string_view kEventPlayer1Button1 = "PLAYER1_BUTTON1";
inline constexpr std::string_view kEventPlayer1Button2 = "PLAYER1_BUTTON2";
inline constexpr std::string_view kEventPlayer1Down = "PLAYER1_DOWN";
inline constexpr std::string_view kEventPlayer1Up = "PLAYER1_UP";
inline constexpr std::string_view kEventPlayer1Right = "PLAYER1_RIGHT";
inline constexpr std::string_view kEventPlayer1Left = "PLAYER1_LEFT";
inline constexpr std::string_view kEventPlayer2Start = "PLAYER2_START";
inline constexpr std::string_view kEventPlayer1Start = "PLAYER1_START";
inline constexpr std::string_view kEventCredit5 = "CREDIT5";
inline constexpr std::string_view kEventCredit6 = "CREDIT6";

// A joystick whose axes report no range (minimum = maximum) is not read; said once.
inline constexpr std::string_view kJoystickNoRange = "Joystick ignored: an axis reports no range\r\n";
// The maintenance key while the exit password guards leaving and has not been entered.
inline constexpr std::string_view kMaintenanceNeedsPassword =
    "Maintenance program not started: the exit password has not been entered\r\n";
inline constexpr std::string_view kMaintenanceNotStarted = "Maintenance program could not be started: ";

} // namespace quelix::texts
