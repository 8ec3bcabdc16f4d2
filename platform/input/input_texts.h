#pragma once
// Fixed texts of the keyboard hook's input reading, so that tests compare against the same words.
#include <string_view>

namespace quelix {

// Why no keyboard is read; each is followed by the folder (normally /dev/input) and the common end.
inline constexpr std::string_view kHookNoFolder = "Keyboard hook: there is no input device folder ";
inline constexpr std::string_view kHookNoDevice = "Keyboard hook: no input device in ";
inline constexpr std::string_view kHookNoPermission =
    "Keyboard hook: no permission to read the input devices (the user needs to be in the \"input\" "
    "group) in ";
inline constexpr std::string_view kHookNoKeyboard = "Keyboard hook: no keyboard with coin or Escape keys in ";
inline constexpr std::string_view kHookUnreadable = "Keyboard hook: the input devices cannot be read in ";
inline constexpr std::string_view kHookNotSeen = "; coin and Escape keys are not seen while a game runs.\r\n";

} // namespace quelix
