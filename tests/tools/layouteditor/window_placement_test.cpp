// The editor's two windows start side by side: the palette never covers the main window (and the
// object list at its right edge) while the screen has room for both.
#include "tools/layouteditor/window_placement.h"

#include "platform/disk_file_system.h"
#include "tools/common/scripted_dialogs.h"
#include "tools/layouteditor/editor_window.h"
#include "tools/layouteditor/palette.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quelix {
namespace {

const QSize kMainWish(1180, 860);
const QSize kPaletteWish(480, 600);
const QSize kMainMinimum(600, 400);

TEST(PlaceSideBySideTest, ThePaletteStandsBesideTheMainWindowOnTheScreen) {
    struct Case {
        QRect screen;
        int mainWidth; // expected
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), 1180},                             // room to spare: the wished size
        {QRect(0, 0, 1600, 900), 1600 - 480 - kPaletteGap},           // narrowed so the palette fits
        {QRect(0, 0, 1280, 720), 1280 - 480 - kPaletteGap},
        {QRect(0, 0, 1200, 768), 1200 - 480 - kPaletteGap},
        {QRect(0, 0, 1024, 768), 600},                               // held at its minimum
        {QRect(1920, 40, 1600, 860), 1600 - 480 - kPaletteGap},      // a second screen, a top panel
        {QRect(0, 0, 1668, 900), 1180},                              // exactly wide enough
    };
    for (const Case& c : cases) {
        const SideBySide placed = PlaceSideBySide(c.screen, kMainWish, kMainMinimum, kPaletteWish);
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height() << "+" << c.screen.x());
        EXPECT_EQ(placed.main.width(), c.mainWidth);
        EXPECT_EQ(placed.palette.size(), kPaletteWish);
        EXPECT_LE(placed.main.height(), c.screen.height());
        EXPECT_EQ(placed.main.topLeft(), c.screen.topLeft());
        EXPECT_TRUE(c.screen.contains(placed.main));
        EXPECT_TRUE(c.screen.contains(placed.palette));
        if (placed.main.width() + kPaletteGap + kPaletteWish.width() <= c.screen.width()) {
            EXPECT_FALSE(placed.main.intersects(placed.palette));
            EXPECT_EQ(placed.palette.left(), placed.main.right() + 1 + kPaletteGap); // beside, not apart
            EXPECT_EQ(placed.palette.top(), placed.main.top());
        }
    }
}

// Too narrow even for the main window's minimum: the palette keeps to the screen rather than
// leaving it, and the main window keeps its minimum.
TEST(PlaceSideBySideTest, ATooNarrowScreenKeepsBothWindowsOnIt) {
    const QRect screen(0, 0, 800, 600);
    const SideBySide placed = PlaceSideBySide(screen, kMainWish, kMainMinimum, kPaletteWish);
    EXPECT_EQ(placed.main.width(), 600);
    EXPECT_TRUE(screen.contains(placed.main));
    EXPECT_TRUE(screen.contains(placed.palette));
    EXPECT_EQ(placed.palette.right(), screen.right());
}

// The palette keeps itself on the screen when shown; placed beside the main window it must stay
// there rather than be pushed back over the object list.
TEST(PlaceEditorWindowsTest, RealWindowsDoNotOverlapOnTheScreen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DiskFileSystem files(dir.path().toStdString());
    ScriptedDialogs dialogs;
    EditorWindow window(files, dialogs, dir.path());
    window.resize(1180, 860);
    window.show();
    ASSERT_NE(window.screen(), nullptr);
    const QRect screen = window.screen()->availableGeometry();
    PlaceEditorWindows(window, QSize(1180, 860), QSize(400, 600));
    window.PaletteWindow()->show();
    QCoreApplication::processEvents();
    const QRect main = window.frameGeometry();
    const QRect palette = window.PaletteWindow()->frameGeometry();
    EXPECT_FALSE(main.intersects(palette)) << "main " << main.x() << "+" << main.width() << ", palette "
                                           << palette.x() << "+" << palette.width();
    EXPECT_TRUE(screen.contains(main));
    EXPECT_TRUE(screen.contains(palette));
    // The palette is never squeezed below what its pages need.
    EXPECT_GE(palette.width(), window.PaletteWindow()->minimumSizeHint().width());
}

} // namespace
} // namespace quelix
