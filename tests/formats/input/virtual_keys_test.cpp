#include "formats/input/virtual_keys.h"

#include <linux/input-event-codes.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quelix {
namespace {

struct ScanCase {
    const char* what;
    uint32_t evdev;
    int32_t code;
};

// The keys a cabinet's encoder sends most, and those whose two sides or keypad twin must agree with
// what a Windows key message reports.
const ScanCase kScanCases[] = {
    {"A", KEY_A, 65},
    {"Z", KEY_Z, 90},
    {"Q", KEY_Q, 81},
    {"1", KEY_1, 49},
    {"0", KEY_0, 48},
    {"5 (coin 1)", KEY_5, 53},
    {"Escape", KEY_ESC, 27},
    {"Enter", KEY_ENTER, 13},
    {"keypad Enter", KEY_KPENTER, 13},
    {"left Ctrl", KEY_LEFTCTRL, 17},
    {"right Ctrl", KEY_RIGHTCTRL, 17},
    {"left Alt", KEY_LEFTALT, 18},
    {"right Alt", KEY_RIGHTALT, 18},
    {"left Shift", KEY_LEFTSHIFT, 16},
    {"right Shift", KEY_RIGHTSHIFT, 16},
    {"Space", KEY_SPACE, 32},
    {"Backspace", KEY_BACKSPACE, 8},
    {"Left", KEY_LEFT, 37},
    {"Up", KEY_UP, 38},
    {"Right", KEY_RIGHT, 39},
    {"Down", KEY_DOWN, 40},
    {"F1", KEY_F1, 112},
    {"F10", KEY_F10, 121},
    {"F11 (not next to F10 in evdev)", KEY_F11, 122},
    {"F12", KEY_F12, 123},
    {"F13", KEY_F13, 124},
    {"keypad 0", KEY_KP0, 96},
    {"keypad 9", KEY_KP9, 105},
    {"keypad +", KEY_KPPLUS, 107},
    {"keypad /", KEY_KPSLASH, 111},
    {"minus", KEY_MINUS, 189},
    {"ISO key beside Shift", KEY_102ND, 226},
};

TEST(VirtualKeys, ScanCodesGiveWindowsCodes) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VirtualKeyFromEvdev(c.evdev), c.code);
        // An X server with evdev keycodes reports the same key 8 higher.
        EXPECT_EQ(VirtualKeyFromX11Keycode(c.evdev + 8), c.code);
    }
}

TEST(VirtualKeys, KeysWithoutACodeGiveNothing) {
    EXPECT_EQ(VirtualKeyFromEvdev(KEY_RESERVED), std::nullopt);
    EXPECT_EQ(VirtualKeyFromEvdev(KEY_MAX), std::nullopt);
    EXPECT_EQ(VirtualKeyFromEvdev(0xFFFFFFFFu), std::nullopt);
    EXPECT_EQ(VirtualKeyFromX11Keycode(0), std::nullopt); // below the X server's offset
    EXPECT_EQ(VirtualKeyFromX11Keycode(7), std::nullopt);
    EXPECT_EQ(VirtualKeyFromX11Keycode(8), std::nullopt); // evdev 0, no key
}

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
    for (uint32_t evdev = 0; evdev < 1024; ++evdev) {
        if (std::optional<int32_t> code = VirtualKeyFromEvdev(evdev)) {
            EXPECT_TRUE(codes.count(*code)) << "evdev " << evdev << " gives unnamed " << *code;
        }
    }
    EXPECT_STREQ(VirtualKeyName(17), "Ctrl");
    EXPECT_STREQ(VirtualKeyName(122), "F11");
    EXPECT_EQ(VirtualKeyName(0), nullptr);
    EXPECT_EQ(VirtualKeyName(300), nullptr);
}

} // namespace
} // namespace quelix
