#pragma once
// The Windows virtual-key code of a Qt key event (formats/input/virtual_keys.h). On X11 the event's
// native scan code is the X keycode, which names the physical key whatever the layout; events made by
// Qt itself (tests, input methods) carry none and are mapped from their Qt::Key.
#include <QKeyEvent>

#include <cstdint>
#include <optional>

namespace quelix {

std::optional<int32_t> VirtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
std::optional<int32_t> VirtualKeyOfEvent(const QKeyEvent& event);
// X11 repeats a held key as release and press pairs: those are no presses of their own.
inline bool IsRepeat(const QKeyEvent& event) {
    return event.isAutoRepeat();
}

} // namespace quelix
