/*
 * Starts a dbus-daemon of its own in a temporary folder and answers NetworkManager's D-Bus calls
 * on it from lists that a test fills in. PrivateBus writes a bus configuration, starts the daemon,
 * reads the address the daemon prints, and opens two named connections to it: one for the service
 * side and one for the client side. FakeNetworkManager is built on the service connection. It
 * registers one virtual object over the whole NetworkManager path tree, so every method call under
 * that tree reaches handleMessage. handleMessage replies from `connections` and `active`, records
 * activation calls in `calls`, and sends PropertiesChanged through announce whenever `active`
 * changes.
 */
#include "fakenetworkmanager.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>

namespace {

// The well-known name claimed on the private bus; announce also sends it as the interface name of
// PropertiesChanged.
const QString Service = QStringLiteral("org.freedesktop.NetworkManager");
// Registered with SubPath, so the settings and active-connection paths beneath it reach
// handleMessage as well.
const QString Root = QStringLiteral("/org/freedesktop/NetworkManager");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");

using SettingsMap = QMap<QString, QVariantMap>;

// A session-type bus that listens on a unix socket whose path is put in for @SOCKET@ when the file
// is written. The default policy lets any connection own any name and send anywhere, so the
// service can claim the NetworkManager name without a system policy.
const char Config[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=@SOCKET@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Converts strings to QDBusObjectPath values so the list goes on the wire as an array of object
// paths, not as an array of strings.
QList<QDBusObjectPath> objectPaths(const QStringList &paths)
{
    QList<QDBusObjectPath> list;
    for (const QString &path : paths)
        list.append(QDBusObjectPath(path));
    return list;
}

} // namespace

PrivateBus::PrivateBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // An empty result means dbus-daemon is not on PATH, and an invalid m_dir means the temporary
    // folder could not be made; both cases leave m_valid false and share one reason text.
    if (daemon.isEmpty() || !m_dir.isValid()) {
        m_why = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    // The socket sits inside the temporary folder, so it goes away with the folder.
    const QString socket = m_dir.filePath(QStringLiteral("bus"));
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    // write returns -1 on failure. The file is closed at the next step so its bytes are on disk
    // before the daemon reads them.
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QByteArray(Config).replace("@SOCKET@", socket.toUtf8())) < 0) {
        m_why = QStringLiteral("cannot write the bus configuration");
        return;
    }
    config.close();
    // --nofork keeps the daemon as this QProcess, so the destructor's terminate and kill reach it.
    // --print-address=1 writes the bus address to standard output, where it is read below.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config.fileName(),
                            QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // waitForReadyRead waits for that printed address; each of the two waits is allowed up to 5 s.
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
        m_why = QStringLiteral("dbus-daemon did not start");
        return;
    }
    // Only the first line is read, and trimming drops its line end.
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // Opening both named connections here checks the address and creates the connections; later
    // calls to service() and client() return them again under the same names.
    m_valid = service().isConnected() && client().isConnected();
    if (!m_valid)
        m_why = QStringLiteral("cannot connect to the private bus");
}

PrivateBus::~PrivateBus()
{
    // Closes the named connections before the daemon is stopped.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-nm-service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-nm-client"));
    // The daemon may never have started if the constructor returned early. terminate is tried
    // first, and kill is used only after 3 s without an exit.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
    }
}

// Meaningful only after the constructor has set m_address; every call returns the same named
// connection.
QDBusConnection PrivateBus::service() const
{
    return QDBusConnection::connectToBus(m_address, QStringLiteral("fake-nm-service"));
}

QDBusConnection PrivateBus::client() const
{
    return QDBusConnection::connectToBus(m_address, QStringLiteral("fake-nm-client"));
}

FakeNetworkManager::FakeNetworkManager(QDBusConnection bus)
    : m_bus(bus)
{
    // Registers the nested-map type so the GetSettings reply marshals as a dictionary of
    // dictionaries.
    qDBusRegisterMetaType<SettingsMap>();
    // Because && short-circuits, the name is claimed only after the object tree registers;
    // m_registered is true only when both steps succeed.
    m_registered = m_bus.registerVirtualObject(Root, this, QDBusConnection::SubPath)
                   && m_bus.registerService(Service);
}

FakeNetworkManager::~FakeNetworkManager()
{
    // Releases the name and the whole registered tree on the bus this object was given.
    m_bus.unregisterService(Service);
    m_bus.unregisterObject(Root, QDBusConnection::UnregisterTree);
}

// Sends the current list of active paths as PropertiesChanged on the root path. It runs after each
// activation and deactivation, and a test can call it after editing `active` directly.
void FakeNetworkManager::announce()
{
    QStringList paths;
    for (const ActiveConnection &a : std::as_const(active))
        paths.append(a.path);
    QDBusMessage signal = QDBusMessage::createSignal(Root, Properties,
                                                     QStringLiteral("PropertiesChanged"));
    QVariantMap changed;
    changed.insert(QStringLiteral("ActiveConnections"), QVariant::fromValue(objectPaths(paths)));
    // The signal arguments are the interface, the map of changed values and an empty list of
    // invalidated names.
    signal.setArguments({Service, changed, QStringList()});
    m_bus.send(signal);
}

// No introspection data is offered; calls are matched by name and path alone.
QString FakeNetworkManager::introspect(const QString &path) const
{
    (void)path;
    return {};
}

// Returns true for every method call, answered or not, so the bus layer sends no reply of its own;
// other message types return false.
bool FakeNetworkManager::handleMessage(const QDBusMessage &message,
                                       const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString method = message.member();
    const QString path = message.path();
    const QVariantList args = message.arguments();
    // In silent mode the call is recorded and left without a reply, so the caller runs into its
    // own timeout.
    if (silent) {
        calls.append(method + QStringLiteral(" (unanswered)"));
        return true;
    }
    // Sends the reply and returns true, so each branch can end with `return reply(...)`.
    auto reply = [&](const QVariantList &values) {
        connection.send(message.createReply(values));
        return true;
    };

    // Properties.Get takes the interface and the property name, so index 1 is the name. Any other
    // Get falls through to the error at the end. Get returns a variant, which is why the path list
    // is wrapped in QDBusVariant.
    if (method == QLatin1String("Get") && path == Root
        && args.value(1).toString() == QLatin1String("ActiveConnections")) {
        QStringList paths;
        for (const ActiveConnection &a : std::as_const(active))
            paths.append(a.path);
        return reply({QVariant::fromValue(QDBusVariant(QVariant::fromValue(objectPaths(paths))))});
    }
    // GetAll ignores the interface argument and answers only for an active-connection path. Any
    // other path falls through to the error reply.
    if (method == QLatin1String("GetAll")) {
        for (const ActiveConnection &a : std::as_const(active)) {
            if (a.path != path)
                continue;
            QVariantMap values;
            values.insert(QStringLiteral("Id"), a.id);
            values.insert(QStringLiteral("Type"), a.type);
            values.insert(QStringLiteral("State"), a.state);
            // An object path cannot be empty, so an entry with no stored connection reports the
            // root path instead.
            values.insert(QStringLiteral("Connection"),
                          QVariant::fromValue(QDBusObjectPath(a.connection.isEmpty() ? Root
                                                                                     : a.connection)));
            return reply({values});
        }
    }
    // The path is ignored, and every stored connection is listed.
    if (method == QLatin1String("ListConnections")) {
        QStringList paths;
        for (const Connection &c : std::as_const(connections))
            paths.append(c.path);
        return reply({QVariant::fromValue(objectPaths(paths))});
    }
    // Only the "connection" group, holding id and type, is returned for a matching stored path.
    if (method == QLatin1String("GetSettings")) {
        for (const Connection &c : std::as_const(connections)) {
            if (c.path != path)
                continue;
            SettingsMap settings;
            settings[QStringLiteral("connection")] = QVariantMap{
                {QStringLiteral("id"), c.id}, {QStringLiteral("type"), c.type}};
            return reply({QVariant::fromValue(settings)});
        }
    }
    // The call is recorded before the lookup, so an unknown path still appears in `calls`. The
    // further arguments are ignored. The new active path uses a counter that starts at 100: the
    // first activation gives .../ActiveConnection/100 with state 2. The reply goes out before
    // announce, so the caller has the path before the signal arrives.
    if (method == QLatin1String("ActivateConnection")) {
        const QString target = args.value(0).value<QDBusObjectPath>().path();
        calls.append(QStringLiteral("ActivateConnection ") + target);
        for (const Connection &c : std::as_const(connections)) {
            if (c.path != target)
                continue;
            const QString activePath =
                Root + QStringLiteral("/ActiveConnection/") + QString::number(m_nextActive++);
            active.append({activePath, c.id, c.type, 2, c.path});
            reply({QVariant::fromValue(QDBusObjectPath(activePath))});
            announce();
            return true;
        }
    }
    // Removes the first active entry with that path, replies with no values and then announces. An
    // unknown path is recorded and gets the error reply.
    if (method == QLatin1String("DeactivateConnection")) {
        const QString target = args.value(0).value<QDBusObjectPath>().path();
        calls.append(QStringLiteral("DeactivateConnection ") + target);
        for (int i = 0; i < active.size(); ++i) {
            if (active[i].path != target)
                continue;
            active.removeAt(i);
            reply({});
            announce();
            return true;
        }
    }
    // Any method, path or argument left unmatched gets this error. The function returns true
    // because the call has been answered.
    connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.NetworkManager.UnknownConnection"),
                                             QStringLiteral("no such object or method")));
    return true;
}
