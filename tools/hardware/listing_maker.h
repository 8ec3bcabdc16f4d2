#pragma once
// Runs the shipped "make-listing" script for the chosen emulator (an argument list, no shell) and
// waits for the marker it leaves in the start folder, blinking its label once a second. Cancel ends
// the script and everything it started; a script that ends without the marker is a failure, with
// the script's own words.
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

class QLabel;

namespace quelix {

class ListingMaker : public QObject {
    Q_OBJECT
public:
    // label blinks while the listing is made.
    ListingMaker(QString startFolder, QLabel* label, QObject* parent = nullptr);
    ~ListingMaker() override;

    // script: the path of make-listing; false (and Finished at once) when it cannot be started.
    void Start(const QString& script, const QString& emulator);
    void Cancel();
    bool Running() const { return running_; }
    QString MarkerPath() const;

signals:
    // ok: the marker came (it has been deleted). Otherwise message says why; empty after Cancel.
    void Finished(bool ok, const QString& message);

private:
    void Tick();
    void ScriptEnded();
    void Finish(bool ok, const QString& message);
    void KillGroup();

    QString startFolder_;
    QLabel* label_;
    QProcess process_;
    QTimer timer_;
    bool running_ = false;
};

// make-listing beside the program, else in the start folder, else on PATH; empty when none.
QString FindListingScript(const QString& startFolder);

} // namespace quelix
