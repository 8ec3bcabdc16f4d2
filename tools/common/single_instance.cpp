#include "tools/common/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace quelix {

namespace {
constexpr int kConnectTimeoutMs = 1000;
const char kRaiseMessage[] = "raise\n";
} // namespace

QString SingleInstanceName(const QString& toolName) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/quelix-") + toolName + QStringLiteral(".socket");
    return QStringLiteral("quelix-") + toolName + QLatin1Char('-') + QString::number(getuid());
}

SingleInstance::SingleInstance(const QString& socketName, QObject* parent) : QObject(parent), name_(socketName) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

bool SingleInstance::Claim() {
    {
        QLocalSocket socket;
        socket.connectToServer(name_);
        if (socket.waitForConnected(kConnectTimeoutMs)) {
            socket.write(kRaiseMessage);
            socket.waitForBytesWritten(kConnectTimeoutMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    // Nobody answered: a socket file left by an instance that crashed is in the way of listening.
    QLocalServer::removeServer(name_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // When listening fails anyway the tool still runs; it only cannot be raised by a second start.
    server_.listen(name_);
    return true;
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains('\n'))
                emit RaiseRequested();
        });
    }
}

void BringToFront(QWidget* window) {
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quelix
