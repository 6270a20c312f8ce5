#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {
constexpr const char* kShowRequest = "show\n";
constexpr int kAskForMs = 5000;
} // namespace

QString SingleInstance::DefaultName() {
#if defined(Q_OS_UNIX)
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QString::fromLatin1(kGuid) + QLatin1Char('-') + user;
}

QString SingleInstance::DefaultFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

SingleInstance::SingleInstance(QString name, QString folder, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_path(QDir(folder).filePath(m_name)),
      m_lock(m_path + QStringLiteral(".lock")) {
    // The lock lives as long as the program; only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::Answer);
}

SingleInstance::~SingleInstance() {
    m_server.close();
    m_lock.unlock();
}

bool SingleInstance::Claim() {
    if (m_lock.tryLock(0)) {
        QLocalServer::removeServer(m_path); // a socket left behind by a crash
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        if (!m_server.listen(m_path)) {
            m_listenError = m_server.errorString();
        }
        return true;
    }
    // Another process holds the lock. It starts its server right after taking the lock, so keep asking
    // for a moment before giving up.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kAskForMs) {
        QLocalSocket socket;
        socket.connectToServer(m_path);
        if (socket.waitForConnected(500)) {
            socket.write(kShowRequest);
            socket.waitForBytesWritten(1000);
            socket.waitForReadyRead(1000); // its answer, or the end of the connection
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::Answer() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == "show") {
                    socket->write("ok\n");
                    socket->flush();
                    emit showRequested();
                }
            }
        });
    }
}
