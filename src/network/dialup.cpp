/*
 * Tracks NetworkManager's dial-up connections over D-Bus, with every call asynchronous and limited
 * by m_timeoutMs. refresh reads ActiveConnections, then sends one GetAll per path; when the last
 * answer arrives it keeps the activated dial-up ones, in path order. A generation counter drops
 * answers from a refresh that a newer one has replaced. NetworkManager's signals and owner changes
 * restart a 50 ms single-shot timer, so a burst of them leads to one refresh. setState emits
 * stateChanged only when the result differs. listEntries uses the same fan-out for stored
 * settings, and static helpers supply panel texts and start an external connection editor.
 */
#include "network/dialup.h"

#include "base/language.h"
#include "base/shellrunner.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Service = QStringLiteral("org.freedesktop.NetworkManager");
const QString RootPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString SettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString ManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString ActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString SettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString ConnectionInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// An answer never makes more work than this many calls.
constexpr int MaxObjects = 256;
// NM_ACTIVE_CONNECTION_STATE_ACTIVATED
constexpr uint Activated = 2;

using SettingsMap = QMap<QString, QVariantMap>;

// Properties calls return values wrapped in a D-Bus variant; this removes one level of wrapping
// and passes anything else through unchanged.
QVariant unwrap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

// The answer's first value when it has the expected D-Bus signature; an invalid argument else.
std::optional<QDBusArgument> argument(const QVariant &value, const char *signature)
{
    const QVariant plain = unwrap(value);
    if (plain.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    QDBusArgument arg = plain.value<QDBusArgument>();
    // The signature must match exactly, such as "ao" for a list of object paths; any other answer
    // gives nullopt, which callers treat as nothing found.
    if (arg.currentSignature() != QLatin1String(signature))
        return std::nullopt;
    return arg;
}

// Keeps the non-empty paths in order, up to MaxObjects of them; for example, 300 paths give the
// first 256. A wrong signature gives an empty list.
QStringList objectPaths(const QVariant &value)
{
    const auto arg = argument(value, "ao");
    if (!arg)
        return {};
    QStringList paths;
    const auto list = qdbus_cast<QList<QDBusObjectPath>>(*arg);
    for (const QDBusObjectPath &path : list) {
        if (paths.size() == MaxObjects)
            break;
        if (!path.path().isEmpty())
            paths.append(path.path());
    }
    return paths;
}

// An error reply, including a time-out, or a reply without arguments gives an invalid QVariant,
// which argument() then rejects.
QVariant firstValue(QDBusPendingCallWatcher *watcher)
{
    return watcher->isError() ? QVariant() : watcher->reply().arguments().value(0);
}

// The check that the path is still non-empty after constructing a QDBusObjectPath rejects strings
// it does not take as object paths.
bool validPath(const QString &path)
{
    return !path.isEmpty() && path.startsWith(QLatin1Char('/'))
           && !QDBusObjectPath(path).path().isEmpty();
}

} // namespace

// The timer coalesces refresh requests. Without a connected bus, no watcher or subscriptions are
// made, and the state stays unavailable.
DialUp::DialUp(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_debounce(new QTimer(this))
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(50);
    connect(m_debounce, &QTimer::timeout, this, &DialUp::refresh);
    if (!m_bus.isConnected())
        return;
    // NetworkManager starting, stopping or being replaced on the bus schedules a fresh reading.
    m_watcher = new QDBusServiceWatcher(Service, m_bus, QDBusServiceWatcher::WatchForOwnerChange,
                                        this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DialUp::scheduleRefresh);
    const char *slot = SLOT(onNetworkManagerSignal(QDBusMessage));
    const QString changed = QStringLiteral("PropertiesChanged");
    // An empty path subscribes to the signal from any object of the service; all four
    // subscriptions go to the same slot.
    m_bus.connect(Service, QString(), PropertiesInterface, changed, this, slot);
    m_bus.connect(Service, QString(), ManagerInterface, changed, this, slot);
    m_bus.connect(Service, QString(), ActiveInterface, changed, this, slot);
    m_bus.connect(Service, QString(), ActiveInterface, QStringLiteral("StateChanged"), this, slot);
}

QString DialUp::connectionName() const
{
    // Active connections keep the order of NetworkManager's ActiveConnections list.
    return m_active.isEmpty() ? QString() : m_active.first().name;
}

void DialUp::onNetworkManagerSignal(const QDBusMessage &message)
{
    (void)message;
    // The message's contents are not read; every signal only schedules a full re-read.
    scheduleRefresh();
}

void DialUp::scheduleRefresh()
{
    // Restarting a running single-shot timer pushes back its timeout; signals 10 ms apart
    // therefore give one refresh, 50 ms after the last one.
    m_debounce->start();
}

QDBusPendingCallWatcher *DialUp::call(const QString &path, const QString &interface,
                                      const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(arguments);
    // The watcher is parented to this object, so it is freed with DialUp even if it never
    // finishes; each finished handler also calls deleteLater on it.
    return new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_timeoutMs), this);
}

void DialUp::refresh()
{
    // The counter advances on every refresh, including when the bus is down. For example, refresh
    // A takes generation 1; if refresh B then takes 2 before A's answers arrive, those answers see
    // 2 ≠ 1 and are dropped.
    const quint64 generation = ++m_generation;
    if (!m_bus.isConnected()) {
        setState(false, {});
        return;
    }
    QDBusPendingCallWatcher *watcher = call(RootPath, PropertiesInterface, QStringLiteral("Get"),
                                            {ManagerInterface, QStringLiteral("ActiveConnections")});
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher *reply) {
        reply->deleteLater();
        if (generation != m_generation)
            return;
        // NetworkManager absent, failing or timed out: unavailable, with no active connections.
        if (reply->isError()) {
            setState(false, {});
            return;
        }
        const QStringList paths = objectPaths(firstValue(reply));
        // No active connections, or an answer of the wrong shape: available, with none active.
        if (paths.isEmpty()) {
            setState(true, {});
            return;
        }
        // State shared by the per-path handlers: a countdown, and one slot per path index, so the
        // result follows path order whatever order the replies come in.
        struct Pending
        {
            int left = 0;
            std::vector<std::optional<Active>> found;
        };
        auto pending = std::make_shared<Pending>();
        pending->left = int(paths.size());
        pending->found.resize(paths.size());
        for (int i = 0; i < paths.size(); ++i) {
            QDBusPendingCallWatcher *one = call(paths[i], PropertiesInterface,
                                                QStringLiteral("GetAll"), {ActiveInterface});
            connect(one, &QDBusPendingCallWatcher::finished, this,
                    [this, generation, pending, i, path = paths[i]](QDBusPendingCallWatcher *r) {
                r->deleteLater();
                if (generation != m_generation)
                    return;
                // Only activated connections of a dial-up type fill their slot. A failed or
                // malformed reply leaves its slot empty but still counts down, so the final
                // setState still happens.
                if (const auto arg = argument(firstValue(r), "a{sv}")) {
                    const QVariantMap values = qdbus_cast<QVariantMap>(*arg);
                    const QString type = unwrap(values.value(QStringLiteral("Type"))).toString();
                    const QVariant state = unwrap(values.value(QStringLiteral("State")));
                    if (isDialUpType(type) && state.toUInt() == Activated)
                        pending->found[i] = Active{
                            unwrap(values.value(QStringLiteral("Id"))).toString(), path};
                }
                // For example, with 3 paths and replies arriving as 2, 0, 1, left goes 3→2→1→0;
                // the last reply then collects slots 0 to 2 in path order.
                if (--pending->left > 0)
                    return;
                QList<Active> active;
                for (const auto &entry : pending->found) {
                    if (entry)
                        active.append(*entry);
                }
                setState(true, active);
            });
        }
    });
}

void DialUp::setState(bool available, const QList<Active> &active)
{
    // Lists are equal only with the same names and paths in the same order; a reordering counts as
    // a change.
    const auto same = [](const QList<Active> &a, const QList<Active> &b) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (a[i].name != b[i].name || a[i].path != b[i].path)
                return false;
        }
        return true;
    };
    if (available == m_available && same(active, m_active))
        return;
    m_available = available;
    m_active = active;
    emit stateChanged();
}

void DialUp::listEntries(std::function<void(const QList<Entry> &)> done)
{
    if (!m_bus.isConnected()) {
        // Answered later all the same, as over the bus.
        QTimer::singleShot(0, this, [done] { done({}); });
        return;
    }
    QDBusPendingCallWatcher *watcher = call(SettingsPath, SettingsInterface,
                                            QStringLiteral("ListConnections"));
    // There is no generation check here; each call answers its own callback. An error reply gives
    // an empty list.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, done](QDBusPendingCallWatcher *reply) {
        reply->deleteLater();
        const QStringList paths = objectPaths(firstValue(reply));
        if (paths.isEmpty()) {
            done({});
            return;
        }
        struct Pending
        {
            int left = 0;
            std::vector<std::optional<Entry>> found;
        };
        auto pending = std::make_shared<Pending>();
        pending->left = int(paths.size());
        pending->found.resize(paths.size());
        for (int i = 0; i < paths.size(); ++i) {
            QDBusPendingCallWatcher *one = call(paths[i], ConnectionInterface,
                                                QStringLiteral("GetSettings"));
            connect(one, &QDBusPendingCallWatcher::finished, this,
                    [done, pending, i, path = paths[i]](QDBusPendingCallWatcher *r) {
                r->deleteLater();
                if (const auto arg = argument(firstValue(r), "a{sa{sv}}")) {
                    const QVariantMap connection =
                        qdbus_cast<SettingsMap>(*arg).value(QStringLiteral("connection"));
                    const QString type = unwrap(connection.value(QStringLiteral("type"))).toString();
                    const QString id = unwrap(connection.value(QStringLiteral("id"))).toString();
                    // An entry needs a dial-up type and a non-empty id; settings of other kinds
                    // fill no slot.
                    if (isDialUpType(type) && !id.isEmpty())
                        pending->found[i] = Entry{id, path};
                }
                if (--pending->left > 0)
                    return;
                QList<Entry> entries;
                for (const auto &entry : pending->found) {
                    if (entry)
                        entries.append(*entry);
                }
                done(entries);
            });
        }
    });
}

void DialUp::activate(const QString &settingsPath)
{
    if (!m_bus.isConnected() || !validPath(settingsPath))
        return;
    // The "/" path for both the device and the specific object leaves their choice to
    // NetworkManager.
    const QDBusObjectPath none(QStringLiteral("/"));
    QDBusPendingCallWatcher *watcher =
        call(RootPath, ManagerInterface, QStringLiteral("ActivateConnection"),
             {QVariant::fromValue(QDBusObjectPath(settingsPath)), QVariant::fromValue(none),
              QVariant::fromValue(none)});
    // The reply itself is not inspected; the refresh it schedules picks up whatever state results.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *r) {
        r->deleteLater();
        scheduleRefresh();
    });
}

void DialUp::hangUp(const QString &name)
{
    // Works from the last reading in m_active, and deactivates every match; for example, " Modem "
    // matches an active "Modem".
    for (const Active &active : std::as_const(m_active)) {
        if (active.name.trimmed() != name.trimmed() || !validPath(active.path))
            continue;
        QDBusPendingCallWatcher *watcher =
            call(RootPath, ManagerInterface, QStringLiteral("DeactivateConnection"),
                 {QVariant::fromValue(QDBusObjectPath(active.path))});
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *r) {
            r->deleteLater();
            scheduleRefresh();
        });
    }
}

bool DialUp::isDialUpType(const QString &type)
{
    static const QStringList Types = {QStringLiteral("gsm"), QStringLiteral("cdma"),
                                      QStringLiteral("pppoe"), QStringLiteral("adsl"),
                                      QStringLiteral("bluetooth")};
    // The match is exact and case-sensitive.
    return Types.contains(type);
}

QString DialUp::panelText(bool connected, int language)
{
    return connected ? Language::pick(language, "Connected", "已连接")
                     : Language::pick(language, "No Connected", "未连接");
}

QString DialUp::panelToolTip(bool connected, const QString &name, int language)
{
    return connected
               ? Language::pick(language, "Double click disconnect dial up ", "双击断开拨号连接 ")
                     + name
               : Language::pick(language, "Double click dial up", "双击进行拨号连接");
}

QString DialUp::hangUpQuestion(const QString &name)
{
    return QStringLiteral("您确信要断开拨号连接 ") + name + QStringLiteral("？");
}

QString DialUp::noDialerMessage(int language)
{
    return Language::pick(language, "No dialer is available: NetworkManager is not running.",
                          "没有可用的拨号程序：NetworkManager 没有运行。");
}

QString DialUp::noEditorMessage(int language)
{
    return Language::pick(language, "No network connection editor is installed.",
                          "没有安装网络连接编辑程序。");
}

// Tries the editors in order and stops at the first that starts. Only the first one gets the
// arguments for creating a new connection; the others open their general network settings either
// way.
bool DialUp::runEditor(ShellRunner &runner, bool create)
{
    struct Command
    {
        const char *program;
        QStringList arguments;
    };
    const Command editors[] = {
        {"nm-connection-editor",
         create ? QStringList{QStringLiteral("--create"), QStringLiteral("--type=gsm")}
                : QStringList{}},
        {"gnome-control-center", {QStringLiteral("network")}},
        {"kcmshell6", {QStringLiteral("kcm_networkmanagement")}},
        {"kcmshell5", {QStringLiteral("kcm_networkmanagement")}},
    };
    for (const Command &editor : editors) {
        if (runner.startProgram(QString::fromLatin1(editor.program), editor.arguments))
            return true;
    }
    return false;
}

QString DialUp::picture(bool connected)
{
    // Qt resource paths; the dialer uses the same path for the row's data and its icon.
    return connected ? QStringLiteral(":/icons/dial-connected.svg")
                     : QStringLiteral(":/icons/dial-disconnected.svg");
}
