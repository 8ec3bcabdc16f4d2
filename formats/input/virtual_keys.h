#pragma once
// Windows virtual-key codes: the numbers the keys file stores and the front end compares with (65 for
// "A", 27 Escape, 17 Ctrl, 112 to 123 F1 to F12). This table turns the key events of the Linux side
// into those codes: kernel (evdev) key codes, and X11 keycodes, which are evdev codes + 8. Keys are
// taken by their place on a US keyboard, as a keyboard encoder's scan codes are, so the code does not
// depend on the desktop's layout. Both sides of a modifier give the one code a Windows key message
// reports (Ctrl 17, Shift 16, Alt 18); the keypad's Enter is Enter (13); keypad digits are the
// NumLock-on codes (96 to 105). SDL's scancodes (USB HID keyboard usages) and key symbols are read
// here too, by their numbers, so no SDL header is needed; the Qt mapping lives with the tools.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quelix {

namespace VirtualKey {
inline constexpr int32_t kBackspace = 8;
inline constexpr int32_t kTab = 9;
inline constexpr int32_t kEnter = 13;
inline constexpr int32_t kShift = 16;
inline constexpr int32_t kControl = 17;
inline constexpr int32_t kAlt = 18;
inline constexpr int32_t kPause = 19;
inline constexpr int32_t kCapsLock = 20;
inline constexpr int32_t kEscape = 27;
inline constexpr int32_t kSpace = 32;
inline constexpr int32_t kPageUp = 33;
inline constexpr int32_t kPageDown = 34;
inline constexpr int32_t kEnd = 35;
inline constexpr int32_t kHome = 36;
inline constexpr int32_t kLeft = 37;
inline constexpr int32_t kUp = 38;
inline constexpr int32_t kRight = 39;
inline constexpr int32_t kDown = 40;
inline constexpr int32_t kPrintScreen = 44;
inline constexpr int32_t kInsert = 45;
inline constexpr int32_t kDelete = 46;
inline constexpr int32_t kDigit0 = 48;  // "0" to "9": 48 to 57
inline constexpr int32_t kLetterA = 65; // "A" to "Z": 65 to 90
inline constexpr int32_t kLeftWindows = 91;
inline constexpr int32_t kRightWindows = 92;
inline constexpr int32_t kApplications = 93;
inline constexpr int32_t kSleep = 95;
inline constexpr int32_t kNumpad0 = 96; // to 105
inline constexpr int32_t kMultiply = 106;
inline constexpr int32_t kAdd = 107;
inline constexpr int32_t kSubtract = 109;
inline constexpr int32_t kDecimal = 110;
inline constexpr int32_t kDivide = 111;
inline constexpr int32_t kF1 = 112; // F1 to F24: 112 to 135
inline constexpr int32_t kNumLock = 144;
inline constexpr int32_t kScrollLock = 145;
// The sides of the modifiers: key messages report 16 to 18 for both sides, asking whether a key is
// held can name a side.
inline constexpr int32_t kLeftShift = 160;
inline constexpr int32_t kRightShift = 161;
inline constexpr int32_t kLeftControl = 162;
inline constexpr int32_t kRightControl = 163;
inline constexpr int32_t kLeftAlt = 164;
inline constexpr int32_t kRightAlt = 165;
inline constexpr int32_t kVolumeMute = 173;
inline constexpr int32_t kVolumeDown = 174;
inline constexpr int32_t kVolumeUp = 175;
inline constexpr int32_t kMediaNext = 176;
inline constexpr int32_t kMediaPrevious = 177;
inline constexpr int32_t kMediaStop = 178;
inline constexpr int32_t kMediaPlayPause = 179;
inline constexpr int32_t kSemicolon = 186; // ";:" on a US keyboard
inline constexpr int32_t kEquals = 187;    // "=+"
inline constexpr int32_t kComma = 188;
inline constexpr int32_t kMinus = 189;
inline constexpr int32_t kPeriod = 190;
inline constexpr int32_t kSlash = 191;     // "/?"
inline constexpr int32_t kBackquote = 192; // "`~"
inline constexpr int32_t kLeftBracket = 219;
inline constexpr int32_t kBackslash = 220;
inline constexpr int32_t kRightBracket = 221;
inline constexpr int32_t kQuote = 222;
inline constexpr int32_t kIsoBackslash = 226; // the extra key beside left Shift on ISO keyboards
// The largest code a key message can carry.
inline constexpr int32_t kMaxCode = 255;
} // namespace VirtualKey

struct VirtualKeyInfo {
    int32_t code;
    const char* name; // printable, for people: "Ctrl", "F11", "A", "Numpad 0"
};

// Every key this system knows by name, in code order.
std::span<const VirtualKeyInfo> VirtualKeyTable();
// The printable name of a code, or nullptr when the table has none.
const char* VirtualKeyName(int32_t code);

// The code of a kernel key code (linux/input-event-codes.h), or nothing for keys without one.
std::optional<int32_t> VirtualKeyFromEvdev(uint32_t evdevCode);
// The code of an SDL scancode, which is the key's USB HID keyboard usage (SDL's own numbers from 258
// for the media keys), or nothing.
std::optional<int32_t> VirtualKeyFromScancode(uint32_t scancode);
// The code of an SDL key symbol (the character a key types, or its scancode with bit 30 set) and its
// scancode: letters and digits follow the layout, as Windows key messages do; the digit row and keys
// that type no letter of a US keyboard are taken by place.
std::optional<int32_t> VirtualKeyFromKeySymbol(int32_t symbol, uint32_t scancode);
// The SDL scancodes (USB usages) of the keys that give a code, for asking whether it is held: both
// sides for 16 to 18, one side for 160 to 165. Empty for a code no key gives.
std::vector<uint32_t> ScancodesOfVirtualKey(int32_t code);
// The code of an X11 keycode as an X server with the evdev keycodes reports it (evdev + 8).
std::optional<int32_t> VirtualKeyFromX11Keycode(uint32_t keycode);

} // namespace quelix
