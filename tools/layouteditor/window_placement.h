#pragma once
// Where the editor's two top-level windows start: the palette stands beside the main window and
// neither covers the other (the object list sits at the main window's right edge, so a palette
// pushed back onto a narrow screen would hide it).
#include <QRect>
#include <QSize>

namespace quelix {

class EditorWindow;

inline constexpr int kPaletteGap = 8;

// Outer rectangles, window borders included.
struct SideBySide {
    QRect main;
    QRect palette;
};

// The main window starts at the top left of `screen` (the available area), the palette to its right.
// The main window keeps `mainWish` when both fit, else it narrows, never below `mainMinimum`; only
// when even that leaves no room does the palette keep to the screen's right edge over the main window.
SideBySide PlaceSideBySide(const QRect& screen, QSize mainWish, QSize mainMinimum, QSize paletteWish);

// Sizes and moves the window and its palette (client sizes wished) on `screen`, or on the available
// area of the screen the window is on when `screen` is empty.
void PlaceEditorWindows(EditorWindow& window, QSize mainWish, QSize paletteWish, const QRect& screen = {});

} // namespace quelix
