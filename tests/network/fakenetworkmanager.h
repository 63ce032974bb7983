#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private message bus: a dbus-daemon of its own in a temporary folder, and two connections to
// it, one for the service and one for the client.
class PrivateBus final
{
public:
    PrivateBus();
    ~PrivateBus();

    // False when dbus-daemon is missing or did not start; why() tells.
    bool isValid() const { return m_valid; }
    QString why() const { return m_why; }
    QDBusConnection service() const;
    QDBusConnection client() const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    bool m_valid = false;
    QString m_why;
};

// NetworkManager as much as the dial-up code asks of it: the active connections and their
// properties, the stored connections and their settings, activating and deactivating by path,
// and PropertiesChanged when the active ones change. With `silent` set, no call is answered.
class FakeNetworkManager final : public QDBusVirtualObject
{
public:
    struct Connection
    {
        QString path;
        QString id;
        QString type;
    };
    struct ActiveConnection
    {
        ActiveConnection(const QString &path, const QString &id, const QString &type,
                         uint state = 2, const QString &connection = {})
            : path(path), id(id), type(type), state(state), connection(connection)
        {
        }

        QString path;
        QString id;
        QString type;
        uint state; // 2: activated
        QString connection;
    };

    explicit FakeNetworkManager(QDBusConnection bus);
    ~FakeNetworkManager() override;

    bool registered() const { return m_registered; }

    QList<Connection> connections;
    QList<ActiveConnection> active;
    bool silent = false;
    // "ActivateConnection /org/freedesktop/NetworkManager/Settings/2" and the like.
    QStringList calls;

    // Announces a change of the active connections, as NetworkManager does.
    void announce();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    int m_nextActive = 100;
};
