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

#include <cstdlib>

namespace {

constexpr int kSkipped = 77;

QByteArray RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

class BlackBox : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        import_ = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (xvfb_.isEmpty() || xdotool_.isEmpty() || import_.isEmpty()) {
            std::fprintf(stderr, "Xvfb, xdotool or import (imagemagick) missing: skipped\n");
            std::exit(kSkipped);
        }
        ASSERT_TRUE(cabinet_.isValid() && work_.isValid() && layout_.isValid());
        server_.setProgram(xvfb_);
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        server_.start();
        ASSERT_TRUE(server_.waitForStarted(10000));
        QByteArray display;
        while (!display.contains('\n') && server_.waitForReadyRead(10000))
            display += server_.readAllStandardOutput();
        ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display";
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), work_.path());
    }
    void TearDown() override {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(5000);
        }
        server_.terminate();
        server_.waitForFinished(5000);
    }
    QByteArray Tool(const QStringList& arguments) { return RunProgram(xdotool_, arguments, environment_); }
    QString WaitForWindow(const QString& name) {
        const QList<QByteArray> ids = Tool({"search", "--sync", "--onlyvisible", "--name", name}).trimmed().split('\n');
        return QString::fromLatin1(ids.last());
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
    QImage Screenshot() {
        const QString path = work_.filePath(QStringLiteral("screen.png"));
        RunProgram(import_, {QStringLiteral("-window"), QStringLiteral("root"), path}, environment_);
        return QImage(path);
    }

    QString xvfb_, xdotool_, import_;
    QTemporaryDir cabinet_, work_, layout_;
    QProcess server_, program_;
    QProcessEnvironment environment_;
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
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 10000);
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
