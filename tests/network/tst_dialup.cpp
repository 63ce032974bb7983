/*
 * Checks DialUp against a FakeNetworkManager served on a private D-Bus. init builds both before
 * every test and cleanup destroys them, the fake first so it leaves the bus it is registered on.
 * Each test fills the fake's active or connections lists and builds a DialUp on the client side of
 * that bus. It then calls refresh, listEntries, activate or hangUp and waits for stateChanged or
 * for the fake's recorded calls. Cases with no NetworkManager, with no bus at all and with a call
 * that is never answered are covered, along with the static panel texts and the editor launcher.
 */
#include "network/dialup.h"

#include "fakenetworkmanager.h"
#include "fakeshellrunner.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Base object path of NetworkManager, used to build the paths the fake serves.
const QString Root = QStringLiteral("/org/freedesktop/NetworkManager");

// Object path of the n-th active connection. For example, activePath(7) gives Root followed by
// "/ActiveConnection/7".
QString activePath(int n)
{
    return Root + QStringLiteral("/ActiveConnection/") + QString::number(n);
}

// Object path of the n-th saved connection, which is the form activate takes.
QString settingsPath(int n)
{
    return Root + QStringLiteral("/Settings/") + QString::number(n);
}

} // namespace

class TestDialUp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void connectedFollowsTheType_data();
    void connectedFollowsTheType();
    void stateFollowsSignals();
    void listAndActivateByPath();
    void hangUpOnlyTheNamedOne();
    void noNetworkManager();
    void noBusAtAll();
    void callThatNeverAnswers();
    void editorTriesEachInstalledOne();

private:
    // Private bus made fresh for each test, so no state carries from one test to the next.
    std::unique_ptr<PrivateBus> m_bus;
    // Fake manager registered on m_bus; a test may reset it to take the service name off the bus.
    std::unique_ptr<FakeNetworkManager> m_nm;
};

void TestDialUp::init()
{
    m_bus = std::make_unique<PrivateBus>();
    // A bus that cannot start fails the test with the bus's own reason instead of timing out
    // later.
    if (!m_bus->isValid())
        QFAIL(qPrintable(m_bus->why()));
    m_nm = std::make_unique<FakeNetworkManager>(m_bus->service());
    QVERIFY(m_nm->registered());
}

void TestDialUp::cleanup()
{
    // The fake goes before the bus it is registered on.
    m_nm.reset();
    m_bus.reset();
}

void TestDialUp::connectedFollowsTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<uint>("state");
    QTest::addColumn<bool>("connected");

    // State values follow NetworkManager's active-connection states: 2 is activated and 1 is
    // activating. So the last row, a gsm link that is still activating, is expected to count as
    // not connected.
    QTest::newRow("gsm") << "gsm" << 2u << true;
    QTest::newRow("cdma") << "cdma" << 2u << true;
    QTest::newRow("pppoe") << "pppoe" << 2u << true;
    QTest::newRow("adsl") << "adsl" << 2u << true;
    QTest::newRow("bluetooth") << "bluetooth" << 2u << true;
    QTest::newRow("wired is no dial-up") << "802-3-ethernet" << 2u << false;
    QTest::newRow("wireless is no dial-up") << "802-11-wireless" << 2u << false;
    QTest::newRow("vpn is no dial-up") << "vpn" << 2u << false;
    QTest::newRow("gsm still activating") << "gsm" << 1u << false;
}

void TestDialUp::connectedFollowsTheType()
{
    QFETCH(QString, type);
    QFETCH(uint, state);
    QFETCH(bool, connected);

    // A wired connection is listed first, so the modem has to be picked out by its type, not by
    // its position.
    m_nm->active = {{activePath(1), QStringLiteral("Office LAN"), QStringLiteral("802-3-ethernet")},
                    {activePath(2), QStringLiteral("My Modem"), type, state}};
    DialUp dialUp(m_bus->client());
    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    dialUp.refresh();
    // refresh answers asynchronously; stateChanged marks the moment the reply has been applied.
    QVERIFY(changed.wait(3000));
    QVERIFY(dialUp.available());
    QCOMPARE(dialUp.isConnected(), connected);
    // The name is empty whenever nothing counts as connected.
    QCOMPARE(dialUp.connectionName(), connected ? QStringLiteral("My Modem") : QString());
}

void TestDialUp::stateFollowsSignals()
{
    DialUp dialUp(m_bus->client());
    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    dialUp.refresh();
    QVERIFY(changed.wait(3000));
    QVERIFY(dialUp.available());
    QVERIFY(!dialUp.isConnected());

    // No polling: only NetworkManager's signal brings the change.
    m_nm->active = {{activePath(7), QStringLiteral("China Mobile"), QStringLiteral("gsm")}};
    // announce stands in for NetworkManager's change signal; the only new state DialUp sees comes
    // from it.
    m_nm->announce();
    QVERIFY(changed.wait(3000));
    QVERIFY(dialUp.isConnected());
    QCOMPARE(dialUp.connectionName(), QStringLiteral("China Mobile"));
    // Language 1 selects the Chinese panel text; language 0 gives English, as in noBusAtAll.
    QCOMPARE(DialUp::panelText(true, 1), QStringLiteral("已连接"));
    QCOMPARE(DialUp::panelToolTip(true, dialUp.connectionName(), 0),
             QStringLiteral("Double click disconnect dial up China Mobile"));

    m_nm->active.clear();
    m_nm->announce();
    QVERIFY(changed.wait(3000));
    QVERIFY(!dialUp.isConnected());
}

void TestDialUp::listAndActivateByPath()
{
    // The wireless entry is expected to be filtered out. The gsm entry has a name with shell
    // characters, which must come back unchanged as plain data.
    m_nm->connections = {{settingsPath(1), QStringLiteral("Home Wi-Fi"), QStringLiteral("802-11-wireless")},
                         {settingsPath(2), QStringLiteral("Modem; rm -rf /"), QStringLiteral("gsm")},
                         {settingsPath(3), QStringLiteral("DSL"), QStringLiteral("pppoe")}};
    DialUp dialUp(m_bus->client());
    QList<DialUp::Entry> entries;
    bool listed = false;
    dialUp.listEntries([&](const QList<DialUp::Entry> &found) {
        entries = found;
        listed = true;
    });
    QTRY_VERIFY(listed);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].name, QStringLiteral("Modem; rm -rf /"));
    QCOMPARE(entries[0].path, settingsPath(2));
    QCOMPARE(entries[1].name, QStringLiteral("DSL"));

    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    // Activation goes by the settings path. The fake records it as "ActivateConnection <path>".
    dialUp.activate(entries[0].path);
    QTRY_COMPARE(m_nm->calls, QStringList{QStringLiteral("ActivateConnection ") + settingsPath(2)});
    QTRY_VERIFY(dialUp.isConnected());
    QCOMPARE(dialUp.connectionName(), QStringLiteral("Modem; rm -rf /"));

    // A path that is no object path goes nowhere.
    dialUp.activate(QStringLiteral("Modem; rm -rf /"));
    QTest::qWait(100);
    QCOMPARE(m_nm->calls.size(), 1);
}

void TestDialUp::hangUpOnlyTheNamedOne()
{
    // Two connections share the name "Home DSL". Only the pppoe one is dial-up, so
    // activeConnections is expected to hold 2 of the 3.
    m_nm->active = {{activePath(1), QStringLiteral("Work Modem"), QStringLiteral("gsm")},
                    {activePath(2), QStringLiteral("Home DSL"), QStringLiteral("pppoe")},
                    {activePath(3), QStringLiteral("Home DSL"), QStringLiteral("802-3-ethernet")}};
    DialUp dialUp(m_bus->client());
    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    dialUp.refresh();
    QVERIFY(changed.wait(3000));
    QCOMPARE(dialUp.activeConnections().size(), 2);

    // The surrounding spaces in the name are expected to be ignored. Only the dial-up match,
    // activePath(2), is deactivated, and the wired connection with the same name is left alone.
    dialUp.hangUp(QStringLiteral(" Home DSL "));
    QTRY_COMPARE(m_nm->calls, QStringList{QStringLiteral("DeactivateConnection ") + activePath(2)});
    QTRY_COMPARE(dialUp.activeConnections().size(), 1);
    QCOMPARE(dialUp.connectionName(), QStringLiteral("Work Modem"));
}

void TestDialUp::noNetworkManager()
{
    // With the fake gone, nobody owns NetworkManager's name on the bus.
    m_nm.reset(); // nobody owns the name
    DialUp dialUp(m_bus->client());
    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    dialUp.refresh();
    // No stateChanged is awaited here, so a fixed wait lets any reply or error arrive.
    QTest::qWait(300);
    QVERIFY(!dialUp.available());
    QVERIFY(!dialUp.isConnected());
    bool listed = false;
    dialUp.listEntries([&](const QList<DialUp::Entry> &entries) {
        QVERIFY(entries.isEmpty());
        listed = true;
    });
    QTRY_VERIFY(listed);

    // NetworkManager starting later is noticed.
    m_nm = std::make_unique<FakeNetworkManager>(m_bus->service());
    QTRY_VERIFY(dialUp.available());
}

void TestDialUp::noBusAtAll()
{
    // A connection name that was never opened gives a disconnected QDBusConnection.
    DialUp dialUp(QDBusConnection(QStringLiteral("no such bus")));
    dialUp.refresh();
    bool listed = false;
    dialUp.listEntries([&](const QList<DialUp::Entry> &entries) {
        QVERIFY(entries.isEmpty());
        listed = true;
    });
    QTRY_VERIFY(listed);
    QVERIFY(!dialUp.available());
    QVERIFY(!dialUp.isConnected());
    QCOMPARE(DialUp::panelText(dialUp.isConnected(), 0), QStringLiteral("No Connected"));
    QCOMPARE(DialUp::panelToolTip(false, {}, 1), QStringLiteral("双击进行拨号连接"));
}

void TestDialUp::callThatNeverAnswers()
{
    m_nm->active = {{activePath(1), QStringLiteral("Modem"), QStringLiteral("gsm")}};
    DialUp dialUp(m_bus->client());
    // Calls are given up after 400 ms.
    dialUp.setCallTimeout(400);
    QSignalSpy changed(&dialUp, &DialUp::stateChanged);
    dialUp.refresh();
    QVERIFY(changed.wait(3000));
    QVERIFY(dialUp.isConnected());

    // A silent fake receives calls but never replies.
    m_nm->silent = true;
    QElapsedTimer clock;
    clock.start();
    changed.clear();
    dialUp.refresh();
    // The call does not wait for its answer: the state is still the one before.
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialUp.available());
    QVERIFY(changed.wait(3000));
    // 350 rather than 400 leaves slack for timer granularity. A call that timed out is then
    // treated as having no manager.
    QVERIFY(clock.elapsed() >= 350);
    QVERIFY(!dialUp.available());
    QVERIFY(!dialUp.isConnected());
}

void TestDialUp::editorTriesEachInstalledOne()
{
    FakeShellRunner shell;
    shell.succeeds = true;
    // One successful launch stops the search. The fake shell writes the optional create and gsm
    // arguments in brackets.
    QVERIFY(DialUp::runEditor(shell, true));
    QCOMPARE(shell.calls, QStringList{QStringLiteral("start nm-connection-editor [--create] [--type=gsm]")});
    shell.calls.clear();
    shell.succeeds = false;
    // When every launch fails, all four candidates are tried and false is returned, starting with
    // nm-connection-editor.
    QVERIFY(!DialUp::runEditor(shell, false));
    QCOMPARE(shell.calls.size(), 4);
    QCOMPARE(shell.calls.first(), QStringLiteral("start nm-connection-editor"));
}

QTEST_GUILESS_MAIN(TestDialUp)
#include "tst_dialup.moc"
