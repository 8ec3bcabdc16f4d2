// The real program under a virtual X server with no window manager: typed into with xdotool as a
// person would, its written file compared byte for byte, and a screenshot checked for its window.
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

};

TEST_F(BlackBox, TypesANewKeyAndSavesTheExactFile) {
    {
        QFile keys(cabinet_.filePath(QStringLiteral("Quelixfe.key")));
        ASSERT_TRUE(keys.open(QIODevice::WriteOnly));
        keys.write("UP=38\r\nDOWN=40\r\n// kept\r\nF11=122\r\n");
    }
    program_.setProcessEnvironment(environment_);
    program_.setWorkingDirectory(cabinet_.path());
    program_.start(QStringLiteral(QUELIX_KEYS_PROGRAM), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
    const QString window = WaitForWindow(QStringLiteral("Quelix Keys Manager"));

    // The screen shows the window: the list's white and its selected line's highlight at the top left,
    // where a server without a window manager puts it, and the bare black root beside it.
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return !Screenshot().isNull(); }, 10000));
    QImage screen = Screenshot();
    int light = 0, black = 0;
    for (int y = 0; y < 500; y += 10) {
        for (int x = 0; x < 600; x += 10)
            light += qGray(screen.pixel(x, y)) > 200;
    }
    for (int y = 600; y < 760; y += 10) {
        for (int x = 700; x < 1020; x += 10)
            black += screen.pixel(x, y) == qRgb(0, 0, 0);
    }
    EXPECT_GT(light, 1500) << "the window is not on the screen";
    EXPECT_EQ(black, 16 * 32) << "something else is on the screen";

    // Give DOWN the key "W": the keyboard only (the list has the focus and its first line is current).
    Tool({"mousemove", "--window", window, "300", "300"});
    Tool({"key", "--delay", "100", "Down", "Return"});
    WaitForWindow(QStringLiteral("Quelix Keys"));
    Tool({"key", "w"});
    QTest::qWait(300); // the X server delivers on its own time
    // "Save and Exit", then "Ok".
    Tool({"key", "--delay", "100", "Tab", "space"});
    const auto written = [&] {
        QFile file(cabinet_.filePath(QStringLiteral("Quelixfe.key")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return written() == QByteArray("UP=38\r\nDOWN=87\r\n// kept\r\nF11=122\r\n"); }, 10000)) << written().toStdString();
    const QString message = WaitForWindow(QStringLiteral("Quelix Keys Manager"));
    Tool({"mousemove", "--window", message, "5", "5"});
    Tool({"key", "Return"});
    EXPECT_TRUE(program_.waitForFinished(10000));
    EXPECT_EQ(QDir(cabinet_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quelixfe.key")});
}

} // namespace
