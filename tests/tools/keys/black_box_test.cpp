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
    // Exact names: "Quelix Keys" alone would also match the main window.
    const QString caption = QStringLiteral("^Quelix Keys Manager$");
    const QString captureCaption = QStringLiteral("^Quelix Keys$");
    WaitForWindow(caption);
    const QString window = Windows(caption).value(0);
    ASSERT_FALSE(window.isEmpty());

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

    // The comment line draws a warning on opening; its "Ok" first.
    const QString notes = WaitForNewWindow(caption, {window});
    ASSERT_FALSE(notes.isEmpty()) << "no warning about the comment line";
    Focus(notes);
    Tool({"key", "Return"});
    ASSERT_TRUE(WaitUntilGone(caption, notes));

    // Give DOWN the key "W": the keyboard only (the list has the focus and its first line is current).
    Focus(window);
    Tool({"key", "--delay", "100", "Down", "Return"});
    const QString capture = WaitForNewWindow(captureCaption, {});
    ASSERT_FALSE(capture.isEmpty()) << "Enter on a line did not open the key dialog";
    Focus(capture);
    Tool({"key", "w"});
    ASSERT_TRUE(WaitUntilGone(captureCaption, capture)) << "the key dialog did not take the key";
    // "Save and Exit", then "Ok".
    Focus(window);
    Tool({"key", "--delay", "100", "Tab", "space"});
    const auto written = [&] {
        QFile file(cabinet_.filePath(QStringLiteral("Quelixfe.key")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return written() == QByteArray("UP=38\r\nDOWN=87\r\n// kept\r\nF11=122\r\n"); }, 30000)) << written().toStdString();
    const QString message = WaitForNewWindow(caption, {window});
    ASSERT_FALSE(message.isEmpty()) << "no message after saving";
    Focus(message);
    Tool({"key", "Return"});
    EXPECT_TRUE(program_.waitForFinished(30000));
    EXPECT_EQ(QDir(cabinet_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Quelixfe.key")});
}

} // namespace
