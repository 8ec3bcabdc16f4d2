#include "tools/hardware/listing_maker.h"

#include "tools/hardware/core/hardware_texts.h"
#include "tools/hardware/hardware_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

namespace quelix {

namespace ht = hardware_texts;

QString FindListingScript(const QString& startFolder) {
    for (const QString& folder : {QCoreApplication::applicationDirPath(), startFolder}) {
        const QString path = QDir(folder).filePath(Q(ht::kListingScript));
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QStandardPaths::findExecutable(Q(ht::kListingScript));
}

ListingMaker::ListingMaker(QString startFolder, QLabel* label, QObject* parent)
    : QObject(parent), startFolder_(std::move(startFolder)), label_(label) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &ListingMaker::Tick);
    connect(&process_, &QProcess::finished, this, &ListingMaker::ScriptEnded);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            Finish(false, process_.errorString());
    });
    // The script and the emulator it starts share a process group of their own, so Cancel reaches
    // both (the emulator ignores SIGTERM: they are killed).
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
}

ListingMaker::~ListingMaker() {
    if (running_) {
        KillGroup();
        process_.waitForFinished(2000);
    }
}

QString ListingMaker::MarkerPath() const {
    return QDir(startFolder_).filePath(Q(ht::kMarkerFile));
}

void ListingMaker::Start(const QString& script, const QString& emulator) {
    running_ = true;
    label_->setText(Q(ht::kPleaseWait));
    label_->show();
    process_.setWorkingDirectory(startFolder_);
    process_.setProgram(script);
    process_.setArguments({emulator});
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardOutputFile(QProcess::nullDevice());
    timer_.start();
    process_.start();
}

void ListingMaker::Tick() {
    if (!running_)
        return;
    label_->setVisible(!label_->isVisible());
    if (QFileInfo::exists(MarkerPath()))
        Finish(true, {});
}

void ListingMaker::ScriptEnded() {
    if (!running_)
        return;
    if (QFileInfo::exists(MarkerPath())) {
        Finish(true, {});
        return;
    }
    QString reason = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
    if (reason.isEmpty())
        reason = QStringLiteral("the script ended with code %1").arg(process_.exitCode());
    Finish(false, Q(ht::kListingFailed) + reason);
}

void ListingMaker::Cancel() {
    if (!running_)
        return;
    KillGroup();
    Finish(false, {});
}

void ListingMaker::KillGroup() {
    const qint64 pid = process_.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

void ListingMaker::Finish(bool ok, const QString& message) {
    running_ = false;
    timer_.stop();
    label_->hide();
    if (ok)
        QFile::remove(MarkerPath());
    emit Finished(ok, message);
}

} // namespace quelix
