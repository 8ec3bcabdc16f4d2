// The real configuration manager under a virtual X server with no window manager, typed into with
// xdotool as a person would: a setting edited, the configuration saved under a new name and made the
// start-up configuration; then the real front end starts with it.
#include "formats/config/front_end_config.h"
#include "platform/disk_file_system.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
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


// The whole demo cabinet, however deep its folders go (its layout lives in layouts/Demo).
void CopyDemo(const QString& to) {
    const QDir demo(QStringLiteral(QUELIX_SOURCE_DIR "/demo"));
    QDirIterator files(demo.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString path = QDir(to).filePath(demo.relativeFilePath(from));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
        ASSERT_TRUE(QFile::copy(from, path)) << path.toStdString();
    }
}

TEST_F(BlackBox, EditsSavesAndTheFrontEndStartsWithTheEditedConfiguration) {
    ASSERT_NO_FATAL_FAILURE(CopyDemo(cabinet_.path()));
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
    const QString caption = QStringLiteral("Gestionnaire de configuration");
    WaitForWindow(caption);
    const QString window = Windows(caption).value(0);
    ASSERT_FALSE(window.isEmpty());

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
    Focus(window);
    Tool({"mousemove", "--window", window, "490", "457", "click", "1"});
    Tool({"key", "--delay", "80", "ctrl+a"});
    Tool({"type", "--delay", "80", "800"});
    Tool({"key", "--delay", "80", "Tab"});
    Tool({"type", "--delay", "80", "600"});
    QTest::qWait(300);
    // The bottom row's buttons keep to the window's bottom right corner, the active file's path taking
    // what room is left on their left, so they are found from that corner whatever the path.
    const QByteArray geometry = Tool({"getwindowgeometry", "--shell", window});
    const QRegularExpressionMatch width = QRegularExpression(QStringLiteral("WIDTH=(\\d+)")).match(QString::fromLatin1(geometry));
    const QRegularExpressionMatch height = QRegularExpression(QStringLiteral("HEIGHT=(\\d+)")).match(QString::fromLatin1(geometry));
    ASSERT_TRUE(width.hasMatch() && height.hasMatch()) << geometry.toStdString();
    const auto clickFromBottomRight = [&](int left, int up) {
        Tool({"mousemove", "--window", window, QString::number(width.captured(1).toInt() - left),
              QString::number(height.captured(1).toInt() - up), "click", "1"});
    };
    // "Sauver" under a new name: no file is replaced, so nothing asks.
    clickFromBottomRight(425, 32);
    const QString saveDialog = WaitForNewWindow(QStringLiteral("Sauver"), {});
    ASSERT_FALSE(saveDialog.isEmpty()) << "\"Sauver\" opened no dialog";
    Focus(saveDialog);
    Tool({"key", "--delay", "100", "ctrl+a"});
    Tool({"type", "--delay", "50", "Edited.cfg"});
    Tool({"key", "--delay", "100", "Return"});
    const QString edited = cabinet_.filePath(QStringLiteral("Edited.cfg"));
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return QFile::exists(edited); }, 30000));
    // "Ok!": a key sent before it is shown is lost, and while it is open it takes every click.
    const QString savedMessage = WaitForNewWindow(caption, {window});
    ASSERT_FALSE(savedMessage.isEmpty()) << "no \"Ok!\" after saving";
    Focus(savedMessage);
    Tool({"key", "Return"});
    ASSERT_TRUE(WaitUntilGone(caption, savedMessage));
    // "Definir comme Configuration de Demarrage", the row's last button, then its "Ok!". The full path
    // now shown did not widen the window, so the corner measured before still holds.
    clickFromBottomRight(60, 32);
    const auto pointer = [&] {
        QFile file(cabinet_.filePath(QStringLiteral("Config.Quelix")));
        if (!file.exists())
            file.setFileName(cabinet_.filePath(QStringLiteral("config.quelix")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray expected = "ConfigName=" + edited.toUtf8() + "\r\n";
    ASSERT_TRUE(quelix_test::WaitUntil([&] { return pointer() == expected; }, 30000)) << pointer().toStdString();
    program_.kill();
    program_.waitForFinished(5000);

    // The front end's reader sees the edit and the rest of the demo configuration.
    quelix::DiskFileSystem files(cabinet_.path().toStdString());
    quelix::FrontEndConfig config;
    quelix::ConfigReadContext context{files, nullptr, {}, {}};
    ASSERT_TRUE(quelix::LoadConfigFile(config, "Edited.cfg", context));
    EXPECT_EQ(config.RESOLUTIONX, 800);
    EXPECT_EQ(config.RESOLUTIONY, 600);
    // The rest as the demo's own configuration has it, which the manager was not asked to change.
    quelix::FrontEndConfig demo;
    ASSERT_TRUE(quelix::LoadConfigFile(demo, "Quelix.cfg", context));
    EXPECT_EQ(config.CONFIGNAME, "QuelixFE demo");
    EXPECT_EQ(config.MAMEEXE, demo.MAMEEXE);
    EXPECT_EQ(config.ROMDIR, demo.ROMDIR);
    EXPECT_EQ(config.TEMPLATEDIR, demo.TEMPLATEDIR);
    EXPECT_EQ(demo.RESOLUTIONX, 640) << "the demo's own resolution, unchanged on disk";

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
