// The real configuration manager under a virtual X server with no window manager, typed into with
// xdotool as a person would: a setting edited, the configuration saved under a new name and made the
// start-up configuration; then the real front end starts with it.
#include "formats/config/front_end_config.h"
#include "platform/disk_file_system.h"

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


void CopyDemo(const QString& to) {
    const QDir demo(QStringLiteral(QUELIX_SOURCE_DIR "/demo"));
    for (const QString& name : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(name), QDir(to).filePath(name));
    for (const QString& folder : demo.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir(to).mkpath(folder);
        const QDir sub(demo.filePath(folder));
        for (const QString& name : sub.entryList(QDir::Files))
            QFile::copy(sub.filePath(name), QDir(to).filePath(folder + QLatin1Char('/') + name));
    }
}

TEST_F(BlackBox, EditsSavesAndTheFrontEndStartsWithTheEditedConfiguration) {
    CopyDemo(cabinet_.path());
    {
        // The built-in French, without the language dialog.
        QFile language(cabinet_.filePath(QStringLiteral("QUELIXMANAGER.LANG")));
        ASSERT_TRUE(language.open(QIODevice::WriteOnly));
        language.write("\r\n");
    }
    program_.setProcessEnvironment(environment_);
    program_.setWorkingDirectory(cabinet_.path());
    program_.start(QStringLiteral(QUELIX_MANAGER_PROGRAM), {});
    ASSERT_TRUE(program_.waitForStarted(10000));
    const QString window = WaitForWindow(QStringLiteral("Gestionnaire de configuration"));
    QTest::qWait(500);

    // The window is on the screen at the top left: its pages' light grey, the black root beside it.
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return !Screenshot().isNull(); }, 10000));
    const QImage screen = Screenshot();
    int light = 0;
    for (int y = 0; y < 600; y += 10) {
        for (int x = 0; x < 800; x += 10)
            light += qGray(screen.pixel(x, y)) > 200;
    }
    EXPECT_GT(light, 3000) << "the window is not on the screen";
    EXPECT_EQ(screen.pixel(1000, 740), qRgb(0, 0, 0)) << "something else is on the screen";

    // The resolution fields of the "General" page: 800 by 600.
    Tool({"mousemove", "--window", window, "490", "457", "click", "1"});
    Tool({"key", "--delay", "80", "ctrl+a"});
    Tool({"type", "--delay", "80", "800"});
    Tool({"key", "--delay", "80", "Tab"});
    Tool({"type", "--delay", "80", "600"});
    QTest::qWait(300);
    // "Sauver" under a new name: no file is replaced, so nothing asks.
    Tool({"mousemove", "--window", window, "476", "648", "click", "1"});
    const QString saveDialog = WaitForWindow(QStringLiteral("Sauver"));
    Tool({"key", "--delay", "100", "ctrl+a"});
    Tool({"type", "--delay", "50", "Edited.cfg"});
    Tool({"key", "--delay", "100", "Return"});
    const QString edited = cabinet_.filePath(QStringLiteral("Edited.cfg"));
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return QFile::exists(edited); }, 10000));
    QTest::qWait(500);
    Tool({"key", "--delay", "100", "Return"}); // "Ok!"
    QTest::qWait(300);
    // "Definir comme Configuration de Demarrage", then its "Ok!".
    Tool({"mousemove", "--window", window, "744", "648", "click", "1"});
    const auto pointer = [&] {
        QFile file(cabinet_.filePath(QStringLiteral("Config.Quelix")));
        if (!file.exists())
            file.setFileName(cabinet_.filePath(QStringLiteral("config.quelix")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray expected = "ConfigName=" + edited.toUtf8() + "\r\n";
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return pointer() == expected; }, 10000)) << pointer().toStdString();
    program_.kill();
    program_.waitForFinished(5000);

    // The front end's reader sees the edit and the rest of the demo configuration.
    quelix::DiskFileSystem files(cabinet_.path().toStdString());
    quelix::FrontEndConfig config;
    quelix::ConfigReadContext context{files};
    ASSERT_TRUE(quelix::LoadConfigFile(config, "Edited.cfg", context));
    EXPECT_EQ(config.RESOLUTIONX, 800);
    EXPECT_EQ(config.RESOLUTIONY, 600);
    EXPECT_EQ(config.CONFIGNAME, "QuelixFE demo");
    EXPECT_EQ(config.MAMEEXE, "/usr/games/mame");

    // The real front end starts on the pointer, that is with the edited configuration.
    QProcess frontEnd;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SDL_VIDEODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    frontEnd.setProcessEnvironment(environment);
    const QString log = work_.filePath(QStringLiteral("front-end.log"));
    frontEnd.start(QStringLiteral(QUELIX_FRONT_END_PROGRAM),
                   {QStringLiteral("--cabinet"), cabinet_.path(), QStringLiteral("--log"), log,
                    QStringLiteral("--screenshots"), work_.filePath(QStringLiteral("shots")),
                    QStringLiteral("--run-for"), QStringLiteral("1500")});
    ASSERT_TRUE(frontEnd.waitForFinished(30000));
    EXPECT_EQ(frontEnd.exitCode(), 0) << frontEnd.readAllStandardError().toStdString();
    QFile logFile(log);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QByteArray logText = logFile.readAll();
    EXPECT_TRUE(logText.contains("Load:" + edited.toUtf8())) << logText.toStdString();
    EXPECT_TRUE(logText.contains("FIRST FRAME")) << logText.toStdString();
}

} // namespace
