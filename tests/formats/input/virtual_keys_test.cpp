/*
 * Tests the translation of keys into Windows virtual-key codes from four sources: Linux evdev
 * codes, X11 keycodes, SDL scancodes (USB HID usages) and SDL key symbols. It also tests the
 * reverse lookup from a code to every scancode that yields it. One table of cases drives all four
 * forward lookups, so the paths cannot drift apart unnoticed. Further tests check that unknown or
 * out-of-range input gives std::nullopt. They also check that VirtualKeyTable is sorted, unique
 * and bounded by kMaxCode, and that it names every code any lookup can return.
 */
#include "formats/input/virtual_keys.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

namespace quelix {
namespace {

// One physical key as each source numbers it: evdev from the kernel header, usage as SDL reports
// it, and code as the expected virtual key.
struct ScanCase {
    const char* what;
    uint32_t evdev;
    uint32_t usage; // USB HID keyboard usage: SDL's scancode
    int32_t code;
};

// The keys a cabinet's encoder sends most, and those whose two sides or keypad twin must agree with
// what a Windows key message reports.
const ScanCase kScanCases[] = {
    {"A", KEY_A, 4, 65},
    {"Z", KEY_Z, 29, 90},
    {"Q", KEY_Q, 20, 81},
    {"1", KEY_1, 30, 49},
    {"0", KEY_0, 39, 48},
    {"5 (coin 1)", KEY_5, 34, 53},
    {"Escape", KEY_ESC, 41, 27},
    {"Enter", KEY_ENTER, 40, 13},
    {"keypad Enter", KEY_KPENTER, 88, 13},
    {"left Ctrl", KEY_LEFTCTRL, 224, 17},
    {"right Ctrl", KEY_RIGHTCTRL, 228, 17},
    {"left Alt", KEY_LEFTALT, 226, 18},
    {"right Alt", KEY_RIGHTALT, 230, 18},
    {"left Shift", KEY_LEFTSHIFT, 225, 16},
    {"right Shift", KEY_RIGHTSHIFT, 229, 16},
    {"Space", KEY_SPACE, 44, 32},
    {"Backspace", KEY_BACKSPACE, 42, 8},
    {"Left", KEY_LEFT, 80, 37},
    {"Up", KEY_UP, 82, 38},
    {"Right", KEY_RIGHT, 79, 39},
    {"Down", KEY_DOWN, 81, 40},
    {"F1", KEY_F1, 58, 112},
    {"F10", KEY_F10, 67, 121},
    {"F11 (not next to F10 in evdev)", KEY_F11, 68, 122},
    {"F12", KEY_F12, 69, 123},
    {"F13", KEY_F13, 104, 124},
    {"keypad 0", KEY_KP0, 98, 96},
    {"keypad 9", KEY_KP9, 97, 105},
    {"keypad +", KEY_KPPLUS, 87, 107},
    {"keypad /", KEY_KPSLASH, 84, 111},
    {"minus", KEY_MINUS, 45, 189},
    {"ISO key beside Shift", KEY_102ND, 100, 226},
};

// Both sides of Ctrl, Alt and Shift map to the generic codes 17, 18 and 16 on these paths, and
// keypad Enter shares 13 with Enter, so the code alone cannot tell left from right.
TEST(VirtualKeys, ScanCodesGiveWindowsCodes) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VirtualKeyFromEvdev(c.evdev), c.code);
        // An X server with evdev keycodes reports the same key 8 higher.
        EXPECT_EQ(VirtualKeyFromX11Keycode(c.evdev + 8), c.code);
        EXPECT_EQ(VirtualKeyFromScancode(c.usage), c.code);
        // A key that types no character comes as its scancode with bit 30 set.
        EXPECT_EQ(VirtualKeyFromKeySymbol(static_cast<int32_t>(c.usage) | (1 << 30), c.usage), c.code);
    }
}

// Letters take their code from the symbol, so the a typed on the French keyboard's Q place still
// gives 'A'. Digits and punctuation take it from the usage, so '&' on usage 30 gives '1'. DEL
// typed by usage 76 gives 46, not 127, so that key is also placed by usage.
TEST(VirtualKeys, KeySymbolsFollowTheLayoutForLettersAndThePlaceForTheRest) {
    struct Case {
        const char* what;
        int32_t symbol;
        uint32_t usage;
        int32_t code;
    } cases[] = {
        {"a on a US keyboard", 'a', 4, 'A'},
        {"a where a US keyboard has Q (French)", 'a', 20, 'A'},
        {"& on the 1 key (French)", '&', 30, '1'},
        {"0 on the 0 key", '0', 39, '0'},
        {"Enter types CR", '\r', 40, 13},
        {"Escape", 0x1B, 41, 27},
        {"Backspace", '\b', 42, 8},
        {"Space", ' ', 44, 32},
        {"semicolon", ';', 51, 186},
        {"Delete types DEL", 0x7F, 76, 46},
        {"a dead key by its place", '^', 47, 219},
        {"a letter no US keyboard has, by its place", 0xF9, 52, 222},
        {"nothing known", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // value_or(0) lets the last case, symbol 0 on usage 0, stand for no code at all.
        EXPECT_EQ(VirtualKeyFromKeySymbol(c.symbol, c.usage).value_or(0), c.code);
    }
    EXPECT_EQ(VirtualKeyFromScancode(0), std::nullopt);
    EXPECT_EQ(VirtualKeyFromScancode(0xFFFFFFFFu), std::nullopt);
    // A usage past the keyboard range, such as 262, still resolves when it is the number SDL uses
    // for a media key.
    EXPECT_EQ(VirtualKeyFromScancode(262), VirtualKey::kVolumeMute); // SDL's own number for a media key
}

// The reverse lookup lists every scancode that yields a code, in the order shown. The generic Ctrl
// code gives both 224 and 228, while the sided kLeftControl gives only 224. Codes that no key
// yields, such as zero, 300 or a negative value, give an empty list.
TEST(VirtualKeys, EveryKeyThatGivesACodeIsAskedForWhenTheCodeIsHeld) {
    struct Case {
        int32_t code;
        std::vector<uint32_t> scancodes;
    } cases[] = {
        {'A', {4}},
        {VirtualKey::kControl, {224, 228}},
        {VirtualKey::kLeftControl, {224}},
        {VirtualKey::kRightAlt, {230}},
        {VirtualKey::kEnter, {40, 88}},
        {VirtualKey::kBackslash, {49, 50}},
        {0, {}},
        {300, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScancodesOfVirtualKey(c.code), c.scancodes) << c.code;
    // Every key of the table is found again from its code.
    for (uint32_t scancode = 0; scancode < 512; ++scancode) {
        if (std::optional<int32_t> code = VirtualKeyFromScancode(scancode)) {
            const std::vector<uint32_t> back = ScancodesOfVirtualKey(*code);
            EXPECT_NE(std::find(back.begin(), back.end(), scancode), back.end()) << scancode;
        }
    }
}

// KEY_RESERVED, KEY_MAX itself and the largest uint32_t all give no code.
TEST(VirtualKeys, KeysWithoutACodeGiveNothing) {
    EXPECT_EQ(VirtualKeyFromEvdev(KEY_RESERVED), std::nullopt);
    EXPECT_EQ(VirtualKeyFromEvdev(KEY_MAX), std::nullopt);
    EXPECT_EQ(VirtualKeyFromEvdev(0xFFFFFFFFu), std::nullopt);
    EXPECT_EQ(VirtualKeyFromX11Keycode(0), std::nullopt); // below the X server's offset
    EXPECT_EQ(VirtualKeyFromX11Keycode(7), std::nullopt);
    EXPECT_EQ(VirtualKeyFromX11Keycode(8), std::nullopt); // evdev 0, no key
}

// The table must rise strictly by code, stay within kMaxCode and hold each name once, and
// VirtualKeyName must return exactly the table's name for each code.
TEST(VirtualKeys, EveryCodeHasOneNameAndEveryMappedKeyIsNamed) {
    std::set<int32_t> codes;
    std::set<std::string> names;
    int32_t previous = 0;
    for (const VirtualKeyInfo& info : VirtualKeyTable()) {
        EXPECT_GT(info.code, previous) << info.name; // sorted and unique: lookups search it
        previous = info.code;
        EXPECT_LE(info.code, VirtualKey::kMaxCode);
        EXPECT_TRUE(names.insert(info.name).second) << info.name;
        EXPECT_STREQ(VirtualKeyName(info.code), info.name);
        codes.insert(info.code);
    }
    // Both forward lookups are swept over 0 to 1023, so that no code they return lacks a name in
    // the table.
    for (uint32_t evdev = 0; evdev < 1024; ++evdev) {
        if (std::optional<int32_t> code = VirtualKeyFromEvdev(evdev)) {
            EXPECT_TRUE(codes.count(*code)) << "evdev " << evdev << " gives unnamed " << *code;
        }
        if (std::optional<int32_t> code = VirtualKeyFromScancode(evdev)) {
            EXPECT_TRUE(codes.count(*code)) << "scancode " << evdev << " gives unnamed " << *code;
        }
    }
    EXPECT_STREQ(VirtualKeyName(VirtualKey::kLeftShift), "Left Shift");
    // 17 is the generic Ctrl code and is named without a side, while the sided kLeftShift has its
    // own name.
    EXPECT_STREQ(VirtualKeyName(17), "Ctrl");
    EXPECT_STREQ(VirtualKeyName(122), "F11");
    // Codes absent from the table, whether zero or above it, give nullptr rather than an empty
    // string.
    EXPECT_EQ(VirtualKeyName(0), nullptr);
    EXPECT_EQ(VirtualKeyName(300), nullptr);
}

} // namespace
} // namespace quelix
