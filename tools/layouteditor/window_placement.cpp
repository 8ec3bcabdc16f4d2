#include "tools/layouteditor/window_placement.h"

#include "tools/layouteditor/editor_window.h"
#include "tools/layouteditor/palette.h"

#include <QMargins>
#include <QScreen>

#include <algorithm>

namespace quelix {

SideBySide PlaceSideBySide(const QRect& screen, QSize mainWish, QSize mainMinimum, QSize paletteWish) {
    const int paletteWidth = std::min(paletteWish.width(), screen.width());
    const int paletteHeight = std::min(paletteWish.height(), screen.height());
    const int room = screen.width() - paletteWidth - kPaletteGap;
    const int mainWidth =
        std::min(std::max(std::min(mainWish.width(), room), mainMinimum.width()), screen.width());
    const int mainHeight = std::min(mainWish.height(), screen.height());
    const bool fits = mainWidth + kPaletteGap + paletteWidth <= screen.width();
    const int paletteLeft = fits ? screen.left() + mainWidth + kPaletteGap : screen.right() + 1 - paletteWidth;
    return {QRect(screen.topLeft(), QSize(mainWidth, mainHeight)),
            QRect(paletteLeft, screen.top(), paletteWidth, paletteHeight)};
}

void PlaceEditorWindows(EditorWindow& window, QSize mainWish, QSize paletteWish, const QRect& screen) {
    QWidget* palette = window.PaletteWindow();
    QRect area = screen;
    if (area.isEmpty() && window.screen())
        area = window.screen()->availableGeometry();
    // The window manager's borders are known only once the main window is shown; the palette is
    // taken to have the same.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    const QMargins borders(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QSize extra(borders.left() + borders.right(), borders.top() + borders.bottom());
    // The palette is never squeezed below what its pages need.
    const QSize paletteSize = paletteWish.expandedTo(palette->minimumSizeHint());
    const SideBySide placed = PlaceSideBySide(area, mainWish + extra, window.minimumSizeHint() + extra,
                                              paletteSize + extra);
    window.resize(placed.main.size() - extra);
    window.move(placed.main.topLeft());
    palette->resize(placed.palette.size() - extra);
    palette->move(placed.palette.topLeft());
}

} // namespace quelix
