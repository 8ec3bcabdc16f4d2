#include "formats/input/virtual_keys.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>

namespace quelix {

namespace {

using namespace VirtualKey;

const VirtualKeyInfo kNames[] = {
    {kBackspace, "Backspace"},
    {kTab, "Tab"},
    {kEnter, "Enter"},
    {kShift, "Shift"},
    {kControl, "Ctrl"},
    {kAlt, "Alt"},
    {kPause, "Pause"},
    {kCapsLock, "Caps Lock"},
    {kEscape, "Escape"},
    {kSpace, "Space"},
    {kPageUp, "Page Up"},
    {kPageDown, "Page Down"},
    {kEnd, "End"},
    {kHome, "Home"},
    {kLeft, "Left"},
    {kUp, "Up"},
    {kRight, "Right"},
    {kDown, "Down"},
    {kPrintScreen, "Print Screen"},
    {kInsert, "Insert"},
    {kDelete, "Delete"},
    {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"},
    {53, "5"}, {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"},
    {65, "A"}, {66, "B"}, {67, "C"}, {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"},
    {72, "H"}, {73, "I"}, {74, "J"}, {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"},
    {79, "O"}, {80, "P"}, {81, "Q"}, {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"},
    {86, "V"}, {87, "W"}, {88, "X"}, {89, "Y"}, {90, "Z"},
    {kLeftWindows, "Left Windows"},
    {kRightWindows, "Right Windows"},
    {kApplications, "Menu"},
    {kSleep, "Sleep"},
    {96, "Numpad 0"}, {97, "Numpad 1"}, {98, "Numpad 2"}, {99, "Numpad 3"}, {100, "Numpad 4"},
    {101, "Numpad 5"}, {102, "Numpad 6"}, {103, "Numpad 7"}, {104, "Numpad 8"}, {105, "Numpad 9"},
    {kMultiply, "Numpad *"},
    {kAdd, "Numpad +"},
    {kSubtract, "Numpad -"},
    {kDecimal, "Numpad ."},
    {kDivide, "Numpad /"},
    {112, "F1"}, {113, "F2"}, {114, "F3"}, {115, "F4"}, {116, "F5"}, {117, "F6"},
    {118, "F7"}, {119, "F8"}, {120, "F9"}, {121, "F10"}, {122, "F11"}, {123, "F12"},
    {124, "F13"}, {125, "F14"}, {126, "F15"}, {127, "F16"}, {128, "F17"}, {129, "F18"},
    {130, "F19"}, {131, "F20"}, {132, "F21"}, {133, "F22"}, {134, "F23"}, {135, "F24"},
    {kNumLock, "Num Lock"},
    {kScrollLock, "Scroll Lock"},
    {kVolumeMute, "Mute"},
    {kVolumeDown, "Volume Down"},
    {kVolumeUp, "Volume Up"},
    {kMediaNext, "Next Track"},
    {kMediaPrevious, "Previous Track"},
    {kMediaStop, "Stop"},
    {kMediaPlayPause, "Play/Pause"},
    {kSemicolon, ";"},
    {kEquals, "="},
    {kComma, ","},
    {kMinus, "-"},
    {kPeriod, "."},
    {kSlash, "/"},
    {kBackquote, "`"},
    {kLeftBracket, "["},
    {kBackslash, "\\"},
    {kRightBracket, "]"},
    {kQuote, "'"},
    {kIsoBackslash, "<>"},
};

struct EvdevKey {
    uint32_t evdev;
    int32_t code;
};

const EvdevKey kEvdev[] = {
    {KEY_ESC, kEscape},
    {KEY_1, '1'}, {KEY_2, '2'}, {KEY_3, '3'}, {KEY_4, '4'}, {KEY_5, '5'},
    {KEY_6, '6'}, {KEY_7, '7'}, {KEY_8, '8'}, {KEY_9, '9'}, {KEY_0, '0'},
    {KEY_MINUS, kMinus},
    {KEY_EQUAL, kEquals},
    {KEY_BACKSPACE, kBackspace},
    {KEY_TAB, kTab},
    {KEY_Q, 'Q'}, {KEY_W, 'W'}, {KEY_E, 'E'}, {KEY_R, 'R'}, {KEY_T, 'T'},
    {KEY_Y, 'Y'}, {KEY_U, 'U'}, {KEY_I, 'I'}, {KEY_O, 'O'}, {KEY_P, 'P'},
    {KEY_LEFTBRACE, kLeftBracket},
    {KEY_RIGHTBRACE, kRightBracket},
    {KEY_ENTER, kEnter},
    {KEY_LEFTCTRL, kControl},
    {KEY_A, 'A'}, {KEY_S, 'S'}, {KEY_D, 'D'}, {KEY_F, 'F'}, {KEY_G, 'G'},
    {KEY_H, 'H'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'},
    {KEY_SEMICOLON, kSemicolon},
    {KEY_APOSTROPHE, kQuote},
    {KEY_GRAVE, kBackquote},
    {KEY_LEFTSHIFT, kShift},
    {KEY_BACKSLASH, kBackslash},
    {KEY_Z, 'Z'}, {KEY_X, 'X'}, {KEY_C, 'C'}, {KEY_V, 'V'}, {KEY_B, 'B'},
    {KEY_N, 'N'}, {KEY_M, 'M'},
    {KEY_COMMA, kComma},
    {KEY_DOT, kPeriod},
    {KEY_SLASH, kSlash},
    {KEY_RIGHTSHIFT, kShift},
    {KEY_KPASTERISK, kMultiply},
    {KEY_LEFTALT, kAlt},
    {KEY_SPACE, kSpace},
    {KEY_CAPSLOCK, kCapsLock},
    {KEY_F1, 112}, {KEY_F2, 113}, {KEY_F3, 114}, {KEY_F4, 115}, {KEY_F5, 116},
    {KEY_F6, 117}, {KEY_F7, 118}, {KEY_F8, 119}, {KEY_F9, 120}, {KEY_F10, 121},
    {KEY_NUMLOCK, kNumLock},
    {KEY_SCROLLLOCK, kScrollLock},
    {KEY_KP7, 103}, {KEY_KP8, 104}, {KEY_KP9, 105},
    {KEY_KPMINUS, kSubtract},
    {KEY_KP4, 100}, {KEY_KP5, 101}, {KEY_KP6, 102},
    {KEY_KPPLUS, kAdd},
    {KEY_KP1, 97}, {KEY_KP2, 98}, {KEY_KP3, 99}, {KEY_KP0, 96},
    {KEY_KPDOT, kDecimal},
    {KEY_102ND, kIsoBackslash},
    {KEY_F11, 122}, {KEY_F12, 123},
    {KEY_KPENTER, kEnter},
    {KEY_RIGHTCTRL, kControl},
    {KEY_KPSLASH, kDivide},
    {KEY_SYSRQ, kPrintScreen},
    {KEY_RIGHTALT, kAlt},
    {KEY_HOME, kHome},
    {KEY_UP, kUp},
    {KEY_PAGEUP, kPageUp},
    {KEY_LEFT, kLeft},
    {KEY_RIGHT, kRight},
    {KEY_END, kEnd},
    {KEY_DOWN, kDown},
    {KEY_PAGEDOWN, kPageDown},
    {KEY_INSERT, kInsert},
    {KEY_DELETE, kDelete},
    {KEY_MUTE, kVolumeMute},
    {KEY_VOLUMEDOWN, kVolumeDown},
    {KEY_VOLUMEUP, kVolumeUp},
    {KEY_PAUSE, kPause},
    {KEY_LEFTMETA, kLeftWindows},
    {KEY_RIGHTMETA, kRightWindows},
    {KEY_COMPOSE, kApplications},
    {KEY_SLEEP, kSleep},
    {KEY_NEXTSONG, kMediaNext},
    {KEY_PLAYPAUSE, kMediaPlayPause},
    {KEY_PREVIOUSSONG, kMediaPrevious},
    {KEY_STOPCD, kMediaStop},
    {KEY_F13, 124}, {KEY_F14, 125}, {KEY_F15, 126}, {KEY_F16, 127}, {KEY_F17, 128}, {KEY_F18, 129},
    {KEY_F19, 130}, {KEY_F20, 131}, {KEY_F21, 132}, {KEY_F22, 133}, {KEY_F23, 134}, {KEY_F24, 135},
};

// The evdev codes above all fit below 256; a flat table answers in one step.
constexpr uint32_t kEvdevTableSize = 256;
constexpr std::array<int16_t, kEvdevTableSize> BuildEvdevTable() {
    std::array<int16_t, kEvdevTableSize> table{};
    for (const EvdevKey& key : kEvdev)
        table[key.evdev] = static_cast<int16_t>(key.code);
    return table;
}
constexpr std::array<int16_t, kEvdevTableSize> kEvdevTable = BuildEvdevTable();

// The X server adds this to every evdev code (keycodes below 8 do not exist in X11).
constexpr uint32_t kX11KeycodeOffset = 8;

} // namespace

std::span<const VirtualKeyInfo> VirtualKeyTable() {
    return kNames;
}

const char* VirtualKeyName(int32_t code) {
    const auto it = std::lower_bound(std::begin(kNames), std::end(kNames), code,
                                     [](const VirtualKeyInfo& info, int32_t c) { return info.code < c; });
    return it != std::end(kNames) && it->code == code ? it->name : nullptr;
}

std::optional<int32_t> VirtualKeyFromEvdev(uint32_t evdevCode) {
    if (evdevCode >= kEvdevTableSize || kEvdevTable[evdevCode] == 0)
        return std::nullopt;
    return kEvdevTable[evdevCode];
}

std::optional<int32_t> VirtualKeyFromX11Keycode(uint32_t keycode) {
    if (keycode < kX11KeycodeOffset)
        return std::nullopt;
    return VirtualKeyFromEvdev(keycode - kX11KeycodeOffset);
}

} // namespace quelix
