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
    {kLeftShift, "Left Shift"},
    {kRightShift, "Right Shift"},
    {kLeftControl, "Left Ctrl"},
    {kRightControl, "Right Ctrl"},
    {kLeftAlt, "Left Alt"},
    {kRightAlt, "Right Alt"},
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

// The one table of keys: the kernel's code, the USB HID keyboard usage (which is what SDL calls a
// scancode; SDL numbers the media keys it found on no usage page from 258 on), and the virtual-key
// code both give. 0 in a column means the key has no code of that kind.
struct KeyRow {
    uint32_t evdev;
    uint32_t usage;
    int32_t code;
};

constexpr KeyRow kKeys[] = {
    {KEY_ESC, 41, kEscape},
    {KEY_1, 30, '1'}, {KEY_2, 31, '2'}, {KEY_3, 32, '3'}, {KEY_4, 33, '4'}, {KEY_5, 34, '5'},
    {KEY_6, 35, '6'}, {KEY_7, 36, '7'}, {KEY_8, 37, '8'}, {KEY_9, 38, '9'}, {KEY_0, 39, '0'},
    {KEY_MINUS, 45, kMinus},
    {KEY_EQUAL, 46, kEquals},
    {KEY_BACKSPACE, 42, kBackspace},
    {KEY_TAB, 43, kTab},
    {KEY_Q, 20, 'Q'}, {KEY_W, 26, 'W'}, {KEY_E, 8, 'E'}, {KEY_R, 21, 'R'}, {KEY_T, 23, 'T'},
    {KEY_Y, 28, 'Y'}, {KEY_U, 24, 'U'}, {KEY_I, 12, 'I'}, {KEY_O, 18, 'O'}, {KEY_P, 19, 'P'},
    {KEY_LEFTBRACE, 47, kLeftBracket},
    {KEY_RIGHTBRACE, 48, kRightBracket},
    {KEY_ENTER, 40, kEnter},
    {KEY_LEFTCTRL, 224, kControl},
    {KEY_A, 4, 'A'}, {KEY_S, 22, 'S'}, {KEY_D, 7, 'D'}, {KEY_F, 9, 'F'}, {KEY_G, 10, 'G'},
    {KEY_H, 11, 'H'}, {KEY_J, 13, 'J'}, {KEY_K, 14, 'K'}, {KEY_L, 15, 'L'},
    {KEY_SEMICOLON, 51, kSemicolon},
    {KEY_APOSTROPHE, 52, kQuote},
    {KEY_GRAVE, 53, kBackquote},
    {KEY_LEFTSHIFT, 225, kShift},
    {KEY_BACKSLASH, 49, kBackslash},
    {0, 50, kBackslash}, // the ISO keyboard's key left of Enter, which the kernel calls backslash too
    {KEY_Z, 29, 'Z'}, {KEY_X, 27, 'X'}, {KEY_C, 6, 'C'}, {KEY_V, 25, 'V'}, {KEY_B, 5, 'B'},
    {KEY_N, 17, 'N'}, {KEY_M, 16, 'M'},
    {KEY_COMMA, 54, kComma},
    {KEY_DOT, 55, kPeriod},
    {KEY_SLASH, 56, kSlash},
    {KEY_RIGHTSHIFT, 229, kShift},
    {KEY_KPASTERISK, 85, kMultiply},
    {KEY_LEFTALT, 226, kAlt},
    {KEY_SPACE, 44, kSpace},
    {KEY_CAPSLOCK, 57, kCapsLock},
    {KEY_F1, 58, 112}, {KEY_F2, 59, 113}, {KEY_F3, 60, 114}, {KEY_F4, 61, 115}, {KEY_F5, 62, 116},
    {KEY_F6, 63, 117}, {KEY_F7, 64, 118}, {KEY_F8, 65, 119}, {KEY_F9, 66, 120}, {KEY_F10, 67, 121},
    {KEY_NUMLOCK, 83, kNumLock},
    {KEY_SCROLLLOCK, 71, kScrollLock},
    {KEY_KP7, 95, 103}, {KEY_KP8, 96, 104}, {KEY_KP9, 97, 105},
    {KEY_KPMINUS, 86, kSubtract},
    {KEY_KP4, 92, 100}, {KEY_KP5, 93, 101}, {KEY_KP6, 94, 102},
    {KEY_KPPLUS, 87, kAdd},
    {KEY_KP1, 89, 97}, {KEY_KP2, 90, 98}, {KEY_KP3, 91, 99}, {KEY_KP0, 98, 96},
    {KEY_KPDOT, 99, kDecimal},
    {KEY_102ND, 100, kIsoBackslash},
    {KEY_F11, 68, 122}, {KEY_F12, 69, 123},
    {KEY_KPENTER, 88, kEnter},
    {KEY_RIGHTCTRL, 228, kControl},
    {KEY_KPSLASH, 84, kDivide},
    {KEY_SYSRQ, 70, kPrintScreen},
    {KEY_RIGHTALT, 230, kAlt},
    {KEY_HOME, 74, kHome},
    {KEY_UP, 82, kUp},
    {KEY_PAGEUP, 75, kPageUp},
    {KEY_LEFT, 80, kLeft},
    {KEY_RIGHT, 79, kRight},
    {KEY_END, 77, kEnd},
    {KEY_DOWN, 81, kDown},
    {KEY_PAGEDOWN, 78, kPageDown},
    {KEY_INSERT, 73, kInsert},
    {KEY_DELETE, 76, kDelete},
    {KEY_MUTE, 127, kVolumeMute},
    {0, 262, kVolumeMute}, // the consumer page's mute, as SDL numbers it
    {KEY_VOLUMEDOWN, 129, kVolumeDown},
    {KEY_VOLUMEUP, 128, kVolumeUp},
    {KEY_PAUSE, 72, kPause},
    {KEY_LEFTMETA, 227, kLeftWindows},
    {KEY_RIGHTMETA, 231, kRightWindows},
    {KEY_COMPOSE, 101, kApplications},
    {KEY_SLEEP, 282, kSleep},
    {KEY_NEXTSONG, 258, kMediaNext},
    {KEY_PLAYPAUSE, 261, kMediaPlayPause},
    {KEY_PREVIOUSSONG, 259, kMediaPrevious},
    {KEY_STOPCD, 260, kMediaStop},
    {KEY_F13, 104, 124}, {KEY_F14, 105, 125}, {KEY_F15, 106, 126}, {KEY_F16, 107, 127},
    {KEY_F17, 108, 128}, {KEY_F18, 109, 129}, {KEY_F19, 110, 130}, {KEY_F20, 111, 131},
    {KEY_F21, 112, 132}, {KEY_F22, 113, 133}, {KEY_F23, 114, 134}, {KEY_F24, 115, 135},
};

// Both kinds of code fit below 512; flat tables answer in one step.
constexpr uint32_t kEvdevTableSize = 256;
constexpr uint32_t kScancodeTableSize = 512;
template <uint32_t Size, uint32_t KeyRow::*Column>
constexpr std::array<int16_t, Size> BuildLookup() {
    std::array<int16_t, Size> table{};
    for (const KeyRow& key : kKeys) {
        if (key.*Column != 0)
            table[key.*Column] = static_cast<int16_t>(key.code);
    }
    return table;
}
constexpr std::array<int16_t, kEvdevTableSize> kEvdevTable = BuildLookup<kEvdevTableSize, &KeyRow::evdev>();
constexpr std::array<int16_t, kScancodeTableSize> kScancodeTable =
    BuildLookup<kScancodeTableSize, &KeyRow::usage>();

// A key symbol with this bit is a key that types no character: the rest is its scancode.
constexpr int32_t kSymbolIsScancode = 1 << 30;

struct SymbolKey {
    int32_t symbol;
    int32_t code;
};
// Symbols that are characters other than letters and digits.
constexpr SymbolKey kSymbols[] = {
    {'\r', kEnter},      {'\x1B', kEscape},     {'\b', kBackspace},     {'\t', kTab},
    {' ', kSpace},        {';', kSemicolon},     {'=', kEquals},         {',', kComma},
    {'-', kMinus},        {'.', kPeriod},        {'/', kSlash},          {'`', kBackquote},
    {'[', kLeftBracket},  {'\\', kBackslash},    {']', kRightBracket},   {'\'', kQuote},
    {'\x7F', kDelete},
};

// The USB usages of the digit row, "1" to "9" then "0".
constexpr uint32_t kUsageDigit1 = 30;
constexpr uint32_t kUsageDigit0 = 39;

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

std::optional<int32_t> VirtualKeyFromScancode(uint32_t scancode) {
    if (scancode >= kScancodeTableSize || kScancodeTable[scancode] == 0)
        return std::nullopt;
    return kScancodeTable[scancode];
}

std::optional<int32_t> VirtualKeyFromKeySymbol(int32_t symbol, uint32_t scancode) {
    if (symbol >= 'a' && symbol <= 'z')
        return 'A' + (symbol - 'a');
    if (symbol >= 'A' && symbol <= 'Z')
        return symbol;
    if (symbol >= '0' && symbol <= '9')
        return symbol;
    // The digit row by place: a French keyboard types "&" on the key where Windows still says "1".
    if (scancode >= kUsageDigit1 && scancode <= kUsageDigit0)
        return scancode == kUsageDigit0 ? '0' : static_cast<int32_t>('1' + (scancode - kUsageDigit1));
    if ((symbol & kSymbolIsScancode) != 0) {
        if (std::optional<int32_t> code = VirtualKeyFromScancode(static_cast<uint32_t>(symbol & ~kSymbolIsScancode)))
            return code;
    }
    for (const SymbolKey& key : kSymbols) {
        if (key.symbol == symbol)
            return key.code;
    }
    // Anything else (a letter no US keyboard has, a dead key) by where the key sits.
    return VirtualKeyFromScancode(scancode);
}

std::vector<uint32_t> ScancodesOfVirtualKey(int32_t code) {
    struct Side {
        int32_t code;
        uint32_t usage;
    };
    static constexpr Side kSides[] = {{kLeftShift, 225}, {kRightShift, 229}, {kLeftControl, 224},
                                      {kRightControl, 228}, {kLeftAlt, 226}, {kRightAlt, 230}};
    std::vector<uint32_t> scancodes;
    for (const Side& side : kSides) {
        if (side.code == code)
            scancodes.push_back(side.usage);
    }
    for (const KeyRow& key : kKeys) {
        if (key.code == code && key.usage != 0)
            scancodes.push_back(key.usage);
    }
    return scancodes;
}

std::optional<int32_t> VirtualKeyFromX11Keycode(uint32_t keycode) {
    if (keycode < kX11KeycodeOffset)
        return std::nullopt;
    return VirtualKeyFromEvdev(keycode - kX11KeycodeOffset);
}

} // namespace quelix
