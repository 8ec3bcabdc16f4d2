#pragma once
// The numbered modes of the configuration's integer keys. The fields stay plain integers: a file may
// hold any number, and a number no mode names is kept and simply does nothing. These names let the
// code say which mode it means (`config.MOUSETYPE == MouseType::Trackball`).
#include <cstdint>

namespace quelix {

// MOUSETYPE: what the system mouse is on the cabinet.
struct MouseType {
    enum : int32_t {
        KeyboardJoystickOrWheel = 0, // no relative device: keys, a joystick or the wheel
        Spinner = 1,
        Trackball = 2,
        LightGun = 4, // a light gun or a touch screen: absolute positions
    };
};

// LAYOUTORIENTATION (1 to 3) and AUTOROTATEORIENTATION (2 or 3): which way the menu is turned.
struct LayoutOrientation {
    enum : int32_t {
        Horizontal = 1,
        Right = 2, // "Vertical -->"
        Left = 3,  // "Vertical <--"
    };
};

// SCREENSAVERVIDEOMODE: how the video screen saver lays its videos out.
struct ScreenSaverVideoMode {
    enum : int32_t {
        SimpleSlideShow = 0, // "Simple Slide Show"
        MoveEveryWhere = 1,  // "Move EveryWhere"
        VideoWall = 2,       // "Video Wall"
    };
};

// LEDWIZMODESELECT, LEDWIZMODESCREENSAVER, LEDWIZMODEJEU: the lighting of the lamp outputs. Not every
// key acts on every mode; GameLighting is the only one the menu itself applies.
struct LightingMode {
    enum : int32_t {
        AllOn = 1,
        AllOff = 2,
        BlinkPattern1 = 3, // 3 to 6: blink patterns 1 to 4
        BlinkPattern4 = 6,
        GameLighting = 7,   // only the game's own controls, from its lighting file
        RandomBlinking = 8, // screen saver only
        SequenceLoop = 9,   // screen saver only: LEDWIZMODESCREENSAVERSCRIPT loops
    };
};

} // namespace quelix
