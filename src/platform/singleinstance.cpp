#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr int ProbeTimeoutMs = 1000;
constexpr int ClaimRetryMs = 50;
constexpr qint64 ReadChunkBytes = 64 * 1024;
const QByteArray Acknowledgement = QByteArrayLiteral("OK\n");

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

// The folder is private already; this also keeps out a process that was handed the descriptor.
bool peerIsSameUser(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials)) {
        return false;
    }
    return credentials.uid == ::getuid();
}

bool instanceAnswers(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (!probe.waitForConnected(ProbeTimeoutMs))
        return false;
    const bool ours = peerIsSameUser(probe.socketDescriptor());
    probe.abort();
    return ours;
}

// One incoming hand-off, owned by its socket: collects bytes up to "\n", hands them on, answers
// and closes. Anything late, too long or cut off is dropped with the socket.
class Connection final : public QObject
{
public:
    Connection(QLocalSocket *socket, int deadlineMs,
               std::function<void(const QByteArray &)> deliver)
        : QObject(socket)
        , m_socket(socket)
        , m_deliver(std::move(deliver))
    {
        // Bounds what one read can pull in; the byte cap is checked on every read.
        m_socket->setReadBufferSize(ReadChunkBytes);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, &Connection::abort);
        connect(m_socket, &QLocalSocket::readyRead, this, &Connection::read);
        m_deadline.start(deadlineMs);
    }

private:
    void read()
    {
        if (m_done)
            return;
        const qsizetype searchFrom = m_received.size();
        m_received += m_socket->read(SingleInstance::MaxMessageBytes + 1 - m_received.size());
        const qsizetype newline = m_received.indexOf('\n', searchFrom);
        const qsizetype length = newline < 0 ? m_received.size() : newline + 1;
        if (length > SingleInstance::MaxMessageBytes) {
            abort();
            return;
        }
        if (newline < 0)
            return;

        m_done = true;
        const QByteArray codes = m_received.left(newline);
        m_received = QByteArray();
        QPointer<QLocalSocket> alive(m_socket);
        m_deliver(codes);
        if (!alive)
            return;
        // The deadline stays armed in case the peer never lets the close finish.
        m_socket->write(Acknowledgement);
        m_socket->flush();
        m_socket->disconnectFromServer();
    }

    void abort()
    {
        m_done = true;
        m_received = QByteArray();
        m_socket->abort();
        m_socket->deleteLater();
    }

    QLocalSocket *m_socket;
    std::function<void(const QByteArray &)> m_deliver;
    QTimer m_deadline;
    QByteArray m_received;
    bool m_done = false;
};

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    // The socket file goes before the lock, or a start taking the lock could lose its new socket
    // to our close.
    delete m_server;
    m_server = nullptr;
    m_lock.reset();
}

SingleInstance::Role SingleInstance::claim(const QString &runtimeDir, int waitMs)
{
    if (m_role)
        return *m_role;

    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (instanceAnswers(runtimeDir + SocketName)) {
            m_role = Role::Second;
            break;
        }
        if (const std::optional<Role> role = tryListen(runtimeDir)) {
            m_role = role;
            break;
        }
        // The lock holder is alive but not listening yet: it started at the same moment.
        if (deadline.hasExpired()) {
            m_role = Role::Alone;
            break;
        }
        QThread::msleep(ClaimRetryMs);
    }
    return *m_role;
}

std::optional<SingleInstance::Role> SingleInstance::tryListen(const QString &runtimeDir)
{
    auto lock = std::make_unique<QLockFile>(runtimeDir + LockName);
    // The holder's lock never ages out; only a dead holder's lock is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return std::nullopt;
        return Role::Alone;
    }

    const QString socketPath = runtimeDir + SocketName;
    QLocalServer::removeServer(socketPath);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath)) {
        qWarning("Cannot listen on %ls: %ls", qUtf16Printable(socketPath),
                 qUtf16Printable(server->errorString()));
        return Role::Alone;
    }

    m_lock = std::move(lock);
    m_server = server.release();
    m_server->setParent(this);
    // Connections the system holds before they are taken stay few as well.
    m_server->setMaxPendingConnections(MaxConnections);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptPending);
    return Role::First;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::acceptPending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection())
        serve(socket);
}

void SingleInstance::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (m_open >= MaxConnections || !peerIsSameUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    new Connection(socket, m_deadlineMs,
                   [this](const QByteArray &codes) { emit codesReceived(codes); });
}

bool SingleInstance::sendHandoff(const QString &runtimeDir, const QByteArray &codes, int timeoutMs)
{
    if (codes.contains('\n') || codes.size() + 1 > MaxMessageBytes)
        return false;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(runtimeDir + SocketName);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return false;
    if (!peerIsSameUser(socket.socketDescriptor()))
        return false;

    socket.write(codes + '\n');
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }

    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() < Acknowledgement.size()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            return false;
        reply += socket.read(Acknowledgement.size() - reply.size());
    }
    return reply == Acknowledgement;
}
