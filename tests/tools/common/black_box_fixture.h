#pragma once
// What every desktop tool's black-box test stands on: a virtual X server with no window manager,
// xdotool to act on it as a person would, and screenshots of the X screen itself. A machine without
// Xvfb, xdotool or import skips the test (exit status 77) instead of failing it.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "wait_until.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quelix_black_box {

inline constexpr int kSkipped = 77;

// Runs a program to its end and returns its standard output.
inline QByteArray RunProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return process.readAllStandardOutput();
}

class ToolBlackBox : public ::testing::Test {
protected:
    explicit ToolBlackBox(QString screen = QStringLiteral("1024x768x24")) : screen_(std::move(screen)) {}

    void SetUp() override {
        xvfb_ = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        xdotool_ = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        import_ = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (xvfb_.isEmpty() || xdotool_.isEmpty() || import_.isEmpty()) {
            std::fprintf(stderr, "Xvfb, xdotool or import (imagemagick) missing: skipped\n");
            std::exit(kSkipped);
        }
        ASSERT_TRUE(cabinet_.isValid() && work_.isValid());
        // -displayfd: the server picks a free display and says which.
        server_.setProgram(xvfb_);
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), screen_, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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
    // The newest window with that name, once it is shown.
    QString WaitForWindow(const QString& name) {
        const QList<QByteArray> ids = Tool({"search", "--sync", "--onlyvisible", "--name", name}).trimmed().split('\n');
        return QString::fromLatin1(ids.last());
    }
    // The windows with that name on the screen now, oldest first (X hands out rising ids).
    QStringList Windows(const QString& name) {
        QList<qulonglong> ids;
        for (const QByteArray& id : Tool({"search", "--onlyvisible", "--name", name}).trimmed().split('\n')) {
            bool number = false;
            const qulonglong value = id.trimmed().toULongLong(&number);
            if (number)
                ids.append(value);
        }
        std::sort(ids.begin(), ids.end());
        QStringList windows;
        for (qulonglong id : ids)
            windows.append(QString::number(id));
        return windows;
    }
    // A window with that name that is none of those already known, once it is shown; empty if none came.
    QString WaitForNewWindow(const QString& name, const QStringList& known, int timeoutMs = 30000) {
        QString found;
        const bool came = quelix_test::WaitUntil([&] {
            for (const QString& window : Windows(name)) {
                if (!known.contains(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        return came ? found : QString();
    }
    bool WaitUntilGone(const QString& name, const QString& window, int timeoutMs = 30000) {
        return quelix_test::WaitUntil([&] { return !Windows(name).contains(window); }, timeoutMs);
    }
    // Gives a window the keyboard as a window manager would. With none, a closed dialog leaves the X
    // focus on the bare root and the next keys are lost.
    void Focus(const QString& window) { Tool({"windowfocus", "--sync", window}); }
    QImage Screenshot() {
        const QString path = work_.filePath(QStringLiteral("screen.png"));
        RunProgram(import_, {QStringLiteral("-window"), QStringLiteral("root"), path}, environment_);
        return QImage(path);
    }

    QString screen_;
    QString xvfb_, xdotool_, import_;
    QTemporaryDir cabinet_, work_;
    QProcess server_, program_;
    QProcessEnvironment environment_;
};

} // namespace quelix_black_box
