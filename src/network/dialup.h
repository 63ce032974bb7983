#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QTimer;
class ShellRunner;

// Dial-up connections as NetworkManager keeps them: the modem kinds (gsm, cdma, pppoe, adsl,
// bluetooth). The state follows NetworkManager's signals; connections are activated and
// deactivated by object path. Every call is asynchronous with a time-out; without
// NetworkManager on the bus, nothing is connected and the commands have no dialer.
class DialUp final : public QObject
{
    Q_OBJECT
public:
    static constexpr int CallTimeoutMs = 5000;

    // A stored connection the dialer lists.
    struct Entry
    {
        QString name;
        QString path; // its settings object
    };
    // An active dial-up connection.
    struct Active
    {
        QString name;
        QString path; // its active-connection object
    };

    // The system bus in the program; a private bus in tests.
    explicit DialUp(const QDBusConnection &bus, QObject *parent = nullptr);

    void setCallTimeout(int ms) { m_timeoutMs = ms; }

    // NetworkManager answered the last reading of the state.
    bool available() const { return m_available; }
    // IsDialConnected: an active dial-up connection is up.
    bool isConnected() const { return !m_active.isEmpty(); }
    // The picture of a connection, up or not (a resource path), for the "dial" panel and the
    // dialer's list.
    static QString picture(bool connected);
    // The first one's name; empty when none.
    QString connectionName() const;
    const QList<Active> &activeConnections() const { return m_active; }

    // Reads the state anew; stateChanged follows when it differs.
    void refresh();
    // The stored dial-up connections, in NetworkManager's order; empty without NetworkManager.
    void listEntries(std::function<void(const QList<Entry> &)> done);
    void activate(const QString &settingsPath);
    // Deactivates the active connections whose name, trimmed, is this one, trimmed.
    void hangUp(const QString &name);

    static bool isDialUpType(const QString &type);

    // The "dial" panel.
    static QString panelText(bool connected, int language);
    static QString panelToolTip(bool connected, const QString &name, int language);
    // The hang-up question, and what the commands say without NetworkManager or editor.
    static QString hangUpQuestion(const QString &name);
    static QString noDialerMessage(int language);
    static QString noEditorMessage(int language);

    // Starts the installed connection editor: for a new dial-up connection, or its settings.
    // False when none could be started.
    static bool runEditor(ShellRunner &runner, bool create);

signals:
    void stateChanged();

private slots:
    void onNetworkManagerSignal(const QDBusMessage &message);

private:
    QDBusPendingCallWatcher *call(const QString &path, const QString &interface,
                                  const QString &method, const QVariantList &arguments = {});
    void scheduleRefresh();
    void setState(bool available, const QList<Active> &active);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    QTimer *m_debounce;
    int m_timeoutMs = CallTimeoutMs;
    quint64 m_generation = 0;
    bool m_available = false;
    QList<Active> m_active;
};
