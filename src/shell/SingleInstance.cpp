/*
 * Tries to reach a running program under the key and, only if none answers, listens there itself.
 * That order matters, because listen() may remove an existing socket of that name.
 */
#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key)
{
    if (tryNotifyRunning())
        return;
    listen();
    // Stays false when a running program was notified or when listening failed twice.
    primary_ = server_ != nullptr;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString& appFolder)
{
    const QByteArray user = qgetenv("USER").isEmpty() ? qgetenv("USERNAME") : qgetenv("USER");
    // The canonical path gives one key for a folder reached directly or through a link.
    const QByteArray folder = QDir(appFolder).canonicalPath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(user + '\n' + folder, QCryptographicHash::Sha1).toHex();
    // 16 hex digits keep 64 bits of the digest and a short socket name.
    return QStringLiteral("corvane-") + QString::fromLatin1(digest.left(16));
}

bool SingleInstance::tryNotifyRunning()
{
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(500))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::listen()
{
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(key_)) {
        // A socket file left by a program that died: nobody answered above, so take it over.
        QLocalServer::removeServer(key_);
        if (!server->listen(key_))
            return;
    }
    connect(server.get(), &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll().startsWith("activate"))
                    Q_EMIT activationRequested();
            });
        }
    });
    server_ = std::move(server);
}
