#pragma once
// One window per tool and user: a second start asks the first to come to the front and ends. The
// first instance listens on a local socket named after the tool, in the user's runtime folder (or
// named with the user's id when there is none) and reachable by that user only.
#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

namespace quelix {

// The socket name for a tool: "$XDG_RUNTIME_DIR/quelix-<tool>.socket", or "quelix-<tool>-<uid>".
QString SingleInstanceName(const QString& toolName);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& socketName, QObject* parent = nullptr);
    // True when this process is the first: it listens from now on and emits RaiseRequested when a later
    // start knocks. False when another instance answered; it has been asked to come to the front.
    bool Claim();

signals:
    void RaiseRequested();

private:
    void OnConnection();
    QString name_;
    QLocalServer server_;
};

// Shows a window, raised and active, wherever it was (minimised or behind others).
void BringToFront(QWidget* window);

} // namespace quelix
