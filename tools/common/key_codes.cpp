#include "tools/common/key_codes.h"

#include "formats/input/virtual_keys.h"

#include <QGuiApplication>

namespace quelix {

namespace {

using namespace VirtualKey;

struct QtKey {
    int qt;
    int32_t code;
    int32_t keypadCode; // when the event has the keypad modifier; 0 when the same
};

const QtKey kQtKeys[] = {
    {Qt::Key_Escape, kEscape, 0},
    {Qt::Key_Tab, kTab, 0},
    {Qt::Key_Backtab, kTab, 0},
    {Qt::Key_Backspace, kBackspace, 0},
    {Qt::Key_Return, kEnter, 0},
    {Qt::Key_Enter, kEnter, 0},
    {Qt::Key_Insert, kInsert, 0},
    {Qt::Key_Delete, kDelete, kDecimal},
    {Qt::Key_Pause, kPause, 0},
    {Qt::Key_Print, kPrintScreen, 0},
    {Qt::Key_Home, kHome, 0},
    {Qt::Key_End, kEnd, 0},
    {Qt::Key_Left, kLeft, 0},
    {Qt::Key_Up, kUp, 0},
    {Qt::Key_Right, kRight, 0},
    {Qt::Key_Down, kDown, 0},
    {Qt::Key_PageUp, kPageUp, 0},
    {Qt::Key_PageDown, kPageDown, 0},
    {Qt::Key_Shift, kShift, 0},
    {Qt::Key_Control, kControl, 0},
    {Qt::Key_Meta, kLeftWindows, 0},
    {Qt::Key_Super_L, kLeftWindows, 0},
    {Qt::Key_Super_R, kRightWindows, 0},
    {Qt::Key_Alt, kAlt, 0},
    {Qt::Key_AltGr, kAlt, 0},
    {Qt::Key_CapsLock, kCapsLock, 0},
    {Qt::Key_NumLock, kNumLock, 0},
    {Qt::Key_ScrollLock, kScrollLock, 0},
    {Qt::Key_Menu, kApplications, 0},
    {Qt::Key_Space, kSpace, 0},
    {Qt::Key_Asterisk, kMultiply, kMultiply},
    {Qt::Key_Plus, kEquals, kAdd},
    {Qt::Key_Comma, kComma, 0},
    {Qt::Key_Minus, kMinus, kSubtract},
    {Qt::Key_Period, kPeriod, kDecimal},
    {Qt::Key_Slash, kSlash, kDivide},
    {Qt::Key_Semicolon, kSemicolon, 0},
    {Qt::Key_Equal, kEquals, 0},
    {Qt::Key_Apostrophe, kQuote, 0},
    {Qt::Key_QuoteLeft, kBackquote, 0},
    {Qt::Key_BracketLeft, kLeftBracket, 0},
    {Qt::Key_Backslash, kBackslash, 0},
    {Qt::Key_BracketRight, kRightBracket, 0},
    {Qt::Key_Less, kIsoBackslash, 0},
    {Qt::Key_VolumeMute, kVolumeMute, 0},
    {Qt::Key_VolumeDown, kVolumeDown, 0},
    {Qt::Key_VolumeUp, kVolumeUp, 0},
    {Qt::Key_MediaNext, kMediaNext, 0},
    {Qt::Key_MediaPrevious, kMediaPrevious, 0},
    {Qt::Key_MediaStop, kMediaStop, 0},
    {Qt::Key_MediaTogglePlayPause, kMediaPlayPause, 0},
    {Qt::Key_Sleep, kSleep, 0},
};

} // namespace

std::optional<int32_t> VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt's letters are their upper-case ASCII codes, as the Windows codes are
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? kNumpad0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return kF1 + (qtKey - Qt::Key_F1);
    for (const QtKey& key : kQtKeys) {
        if (key.qt == qtKey)
            return keypad && key.keypadCode ? key.keypadCode : key.code;
    }
    return std::nullopt;
}

std::optional<int32_t> VirtualKeyOfEvent(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (std::optional<int32_t> code = VirtualKeyFromX11Keycode(event.nativeScanCode()))
            return code;
    }
    return VirtualKeyFromQtKey(event.key(), event.modifiers());
}

} // namespace quelix
