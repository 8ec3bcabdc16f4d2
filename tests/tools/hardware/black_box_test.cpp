// The real program under a virtual X server with no window manager: the emulator's listing turned into
// every game's lighting file by keyboard alone, as a person would, the files compared byte for byte,
// and a screenshot checked for the window.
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
    void Put(const QString& name, const QByteArray& bytes) {
        QFile file(cabinet_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Get(const QString& name) {
        QFile file(cabinet_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

};

TEST_F(BlackBox, GeneratesEveryGamesLightingFromTheListingByKeyboard) {
    QDir(cabinet_.path()).mkdir(QStringLiteral("leds"));
    QDir(cabinet_.path()).mkdir(QStringLiteral("mame"));
    Put(QStringLiteral("quelixhardware.wizcfg"),
        (cabinet_.filePath(QStringLiteral("leds")) + "\r\n" + cabinet_.filePath(QStringLiteral("mame/mame")) + "\r\n").toUtf8());
    // Two controls wired: the game page offers exactly two boxes before its buttons.
    Put(QStringLiteral("leds/LedWiz1.conf"), "1/1:PLAYER 1 BUTTON 1,48;2\r\n1/2:PLAYER 1 JOYLEFT,30;2\r\n");
    Put(QStringLiteral("mame/QuelixMame.Xml"),
        "<mame><machine name=\"pong\"><input players=\"2\" coins=\"1\"><control type=\"paddle\" player=\"1\"/></input>"
        "</machine><machine name=\"tank\"><input players=\"1\" coins=\"1\"><control type=\"joy\" player=\"1\" "
        "buttons=\"1\" ways=\"8\"/></input></machine></mame>\n");

    program_.setProcessEnvironment(environment_);
    program_.setWorkingDirectory(cabinet_.path());
    program_.start(QStringLiteral(QUELIX_HARDWARE_PROGRAM), {QStringLiteral("--cabinet"), cabinet_.path()});
    ASSERT_TRUE(program_.waitForStarted(10000));
    const QString window = WaitForWindow(QStringLiteral("QuelixFE Hardware Manager"));

    ASSERT_TRUE(quelix_test::WaitUntil([&] { return !Screenshot().isNull(); }, 10000));
    const QImage screen = Screenshot();
    int light = 0;
    for (int y = 0; y < 700; y += 10)
        for (int x = 0; x < 990; x += 10)
            light += qGray(screen.pixel(x, y)) > 200;
    EXPECT_GT(light, 3000) << "the window is not on the screen";

    // The tab bar has the focus: two pages on is the game page; then the list, the two offered boxes,
    // "Save", "Load user Game List", and "Autogenerate from MAME".
    Tool({"mousemove", "--window", window, "40", "10"});
    Tool({"click", "1"});
    Tool({"key", "--delay", "150", "Right", "Right"});
    QTest::qWait(500);
    Tool({"key", "--delay", "120", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space"});
    // "Confirm Autogeneration from :" ... " ?": OK.
    QTest::qWait(500);
    Tool({"key", "Return"});
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return !Get(QStringLiteral("leds/tank.led")).isEmpty(); }, 10000));
    EXPECT_EQ(Get(QStringLiteral("leds/pong.led")),
              "PLAYER 1 JOYLEFT/PB:1,2;30\r\nPLAYER 1 JOYLEFT/SB:1,2\r\n");
    EXPECT_EQ(Get(QStringLiteral("leds/tank.led")),
              "PLAYER 1 BUTTON 1/PB:1,1;48\r\nPLAYER 1 BUTTON 1/SB:1,1\r\nPLAYER 1 JOYLEFT/PB:1,2;30\r\n"
              "PLAYER 1 JOYLEFT/SB:1,2\r\n");
    QTest::qWait(300);
    Screenshot().save(QStringLiteral(QUELIX_SCREENSHOT_DIR "/hardware_black_box.png"));
    QStringList files = QDir(cabinet_.filePath(QStringLiteral("leds"))).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{"LedWiz1.conf", "pong.led", "tank.led"})) << "no temporary file is left";
}

} // namespace
