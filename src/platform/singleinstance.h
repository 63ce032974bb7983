#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// Keeps one running instance per user. The runtime folder (absolute, ending in "/", mode 0700)
// holds the socket "vlrokeydown" and the lock "vlrokeydown.lock" that guards who listens on it.
// A later start connects and hands over its key codes on one connection:
//   sender:   B104L105E\n
//   receiver: OK\n          then closes
// The receiver reads asynchronously, serves only the same user, and aborts a connection that is
// still incomplete at its deadline or longer than MaxMessageBytes, dropping its codes. It holds at
// most MaxConnections open at once: one arriving beyond that is closed at once, unread, so idle
// connections cannot pile up descriptors or buffers.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        First,  // this process listens
        Second, // another instance listens: hand the command line over and quit
        Alone,  // no socket here (folder unusable, or the lock holder never listened): run
                // without receiving hand-offs
    };

    static inline const QString SocketName = QStringLiteral("vlrokeydown");
    static inline const QString LockName = QStringLiteral("vlrokeydown.lock");
    // 65536 characters of up to seven digits and a terminator each, "B", "\n" and some slack.
    static constexpr qsizetype MaxMessageBytes = 65536 * 8 + 64;
    static constexpr int DefaultDeadlineMs = 5000;
    static constexpr int MaxConnections = 16;
    static constexpr int DefaultClaimWaitMs = 10000;

    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // Blocks: a start that finds the lock held by an instance that is not listening yet keeps
    // trying to reach it for up to waitMs. Later calls return the first answer.
    Role claim(const QString &runtimeDir, int waitMs = DefaultClaimWaitMs);
    std::optional<Role> role() const { return m_role; }
    bool isListening() const;
    // Connections being served now.
    int openConnections() const { return m_open; }

    // Time a connection gets, from accept to its "\n".
    void setConnectionDeadline(int ms) { m_deadlineMs = ms; }
    int connectionDeadline() const { return m_deadlineMs; }

    // Blocking sender for the short-lived second start. Sends codes plus "\n" and returns whether
    // the receiver acknowledged them within timeoutMs. codes must not contain "\n".
    static bool sendHandoff(const QString &runtimeDir, const QByteArray &codes,
                            int timeoutMs = 5000);

signals:
    // Once per connection, without the "\n", before the acknowledgement goes out.
    void codesReceived(const QByteArray &codes);

private:
    std::optional<Role> tryListen(const QString &runtimeDir);
    void acceptPending();
    void serve(QLocalSocket *socket);

    std::optional<Role> m_role;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    int m_deadlineMs = DefaultDeadlineMs;
    int m_open = 0;
};
