// The real editor under a virtual X server with no window manager, driven with xdotool as a person
// would: a new 1920 by 1080 layout in an empty folder, the snap switched on, saved; the front end's
// layout-dump then reads the file back with the values set.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "../common/black_box_fixture.h"
#include "../common/wait_until.h"

#include <cstdlib>

namespace {

using namespace quelix_black_box;

class BlackBox : public ToolBlackBox {
protected:
    BlackBox() : ToolBlackBox(QStringLiteral("1280x900x24")) {}
    void SetUp() override {
        ToolBlackBox::SetUp();
        ASSERT_TRUE(layout_.isValid());
    }
    // Without a window manager nothing gives a new window the keyboard: give it.
    void Focus(const QString& window) {
        Tool({"windowfocus", "--sync", window});
        QTest::qWait(200);
    }
    void Click(int x, int y) {
        Tool({"mousemove", QString::number(x), QString::number(y), "click", "1"});
        QTest::qWait(400);
    }

    QTemporaryDir layout_;
};

TEST_F(BlackBox, MakesALayoutThatTheFrontEndReadsBack) {
    program_.setProcessEnvironment(environment_);
    program_.setWorkingDirectory(cabinet_.path());
    program_.start(QStringLiteral(QUELIX_LAYOUTEDITOR_PROGRAM), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
    const QString main = WaitForWindow(QStringLiteral("Layout Editor v0.19"));
    QTest::qWait(500);

    Click(33, 33); // tool bar: "New"
    const QString dialog = WaitForWindow(QStringLiteral("New Layout"));
    Focus(dialog);
    Tool({"key", "--delay", "100", "Tab", "space"}); // "..." opens the folder browser
    const QString browser = WaitForWindow(QStringLiteral("Select a folder"));
    Focus(browser);
    Tool({"type", "--delay", "20", layout_.path()});
    Tool({"key", "Return"});
    QTest::qWait(500);
    Focus(dialog);
    Tool({"key", "--delay", "100", "Tab", "ctrl+a"});
    Tool({"type", "1920"});
    Tool({"key", "--delay", "100", "Tab", "ctrl+a"});
    Tool({"type", "1080"});
    Tool({"key", "Return"});
    QTest::qWait(800);

    Click(87, 8);   // menu "Objects"
    Click(103, 29); // "Snap"

    // The canvas shows the black screen area with the snap's "not defined" box at its top left.
    const QImage screen = Screenshot();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen.pixel(400, 400), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(40, 140), qRgb(192, 220, 192));

    Click(125, 33); // tool bar: "Save"
    Focus(WaitForWindow(QStringLiteral("Layout Editor v0.19")));
    Tool({"key", "Return"}); // OK to "Save ...\layout.cfg?"
    QTest::qWait(800);
    Focus(WaitForWindow(QStringLiteral("Layout Editor v0.19")));
    Tool({"key", "Return"}); // "Done!"

    const QString file = QDir(layout_.path()).filePath(QStringLiteral("layout.cfg"));
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return QFile::exists(file); }, 10000));
    QProcess dump;
    dump.start(QStringLiteral(QUELIX_LAYOUT_DUMP_PROGRAM), {file});
    ASSERT_TRUE(dump.waitForFinished(20000));
    const QByteArray text = dump.readAllStandardOutput();
    EXPECT_TRUE(text.contains("kind=object\n")) << text.left(300).constData();
    EXPECT_TRUE(text.contains("\nresolutionx=1920\n"));
    EXPECT_TRUE(text.contains("\nresolutiony=1080\n"));
    EXPECT_TRUE(text.contains("\nsnap_visible=-1\n"));
    EXPECT_TRUE(text.contains("\nsnap_width=100\n"));
    EXPECT_TRUE(text.contains("\nlayout_width=640\n"));
    EXPECT_TRUE(text.contains("\nlisttxt_visible=0\n"));
    (void)main;
}

} // namespace
