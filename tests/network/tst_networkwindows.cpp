/*
 * Exercises the network windows with real widgets. These are ComponentUpdateWindow over a
 * LoopbackServer serving signed pages, VersionCheckDialog, DialerWindow over a private bus,
 * AddressQueryWindow, and a NetworkFeature built over a FeatureFixture whose bus cannot be
 * reached. Widgets are found by object name through child, which aborts the run when a name is
 * missing. Outcomes are read from the FakePrompter's messages, the FakeShellRunner's calls, the
 * server's recorded requests and the files under the TestEnv's app folder. The update tests step
 * through the window's pages with its Command2 button, and the feature tests trigger registered
 * actions by name.
 */
#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "network/clientaddress.h"
#include "network/componentupdate.h"
#include "network/dialup.h"
#include "network/versioncheckdialog.h"
#include "network/addressquerywindow.h"
#include "network/dialerwindow.h"
#include "network/componentupdatewindow.h"
#include "network/networkfeature.h"
#include "network/versioncheck.h"

#include "fakenetworkmanager.h"
#include "fakeprompter.h"
#include "fakeshellrunner.h"
#include "featurefixture.h"
#include "loopbackserver.h"
#include "testenv.h"
#include "testsigner.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Page = BarPages::Page;

namespace {

// Builds a page of the given line count with the marker as its first and last line and numbered
// paragraphs between them, joined and ended by CRLF. For example, component(150) gives the marker,
// the paragraphs 2 to 149 (148 lines) and the marker again. The tests expect 150 and 160 lines to
// install, while 60 is rejected as NotComponent.
QByteArray component(int lines)
{
    const QByteArray marker(BarPages::ComponentMarker);
    QByteArrayList all{marker};
    for (int i = 2; i < lines; ++i)
        all.append("<p>" + QByteArray::number(i) + "</p>");
    all.append(marker);
    return all.join("\r\n") + "\r\n";
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing file reads as "<missing>", so comparisons against any page content fail instead of
    // matching an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Finds a named descendant of the given type. A missing name ends the whole run through qFatal,
// since every later step would act on null.
template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The update window over a loopback server holding both pages.
struct UpdateFixture
{
    // Holds the app folder where the old pages are written and the installed ones land.
    TestEnv env;
    LoopbackServer server;
    FakePrompter prompter;
    // Signs the served pages; its public key is the only key the updater is given.
    TestSigner signer{'u'};
    std::unique_ptr<ComponentUpdater> updater;

    UpdateFixture()
    {
        env.writeFile(QStringLiteral("app/data/html/search.htm"), "old search\n");
        env.writeFile(QStringLiteral("app/data/html/email.htm"), "old mail\n");
        server.listen();
        setPage(QStringLiteral("search.htm"), 200, component(150));
        setPage(QStringLiteral("email.htm"), 200, component(160));
        // The updater works on the test's app folder, and the trusted keys are set right after it
        // is built.
        updater = std::make_unique<ComponentUpdater>(env.appPath(), [] { return false; });
        updater->setKeys({signer.publicKey()});
    }
    // The page and its signature.
    void setPage(const QString &file, int status, const QByteArray &body, int delayMs = 0)
    {
        LoopbackServer::Response r;
        r.status = status;
        r.body = body;
        r.delayMs = delayMs;
        server.setRoute(QStringLiteral("/update/vlro/") + file, r);
        r.body = signer.sign(body);
        r.delayMs = 0;
        server.setRoute(QStringLiteral("/update/vlro/") + file + QStringLiteral(".sig"), r);
    }
    // The pages asked for, without their signatures.
    QStringList requested() const
    {
        QStringList paths;
        for (const auto &request : server.requests()) {
            if (!request.path().endsWith(QLatin1String(".sig")))
                paths.append(request.path().section(QLatin1Char('/'), -1));
        }
        return paths;
    }
};

} // namespace

class TestNetworkWindows : public QObject
{
    Q_OBJECT
private slots:
    void updateBothPagesStepByStep();
    void updateOnlyTheCheckedPage();
    void updateFailureReturnsToTheFirstPage();
    void updateSingleMode();
    void updateCancelEndsTheDownload();
    void updateWithoutServer();
    void updateWithoutKey_data();
    void updateWithoutKey();
    void updateRestoresShippedPages();
    void versionWindow_data();
    void versionWindow();
    void dialerListsAndDials();
    void dialerWithoutEntries();
    void featureWithoutNetworkManager();
    void featureAddressSwitch();
    void featureAddressTool();
    void addressQueryWindow_data();
    void addressQueryWindow();
    void addressQueryWithoutNetwork();
    void addressQueryClosesOnEscape();
    void dialPanelPicture();
    void barUpdateLinksReachTheUpdate_data();
    void barUpdateLinksReachTheUpdate();
};

void TestNetworkWindows::updateBothPagesStepByStep()
{
    UpdateFixture f;
    QSignalSpy installed(f.updater.get(), &ComponentUpdater::installed);
    // Request::all offers both pages; the server root is the base that the /update/vlro/ paths
    // hang from.
    ComponentUpdateWindow dialog(ComponentUpdate::Request::all(), f.server.url(QStringLiteral("/")),
                     *f.updater, f.prompter);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("更新 搜索/邮件 组件"));
    auto *start = child<QPushButton>(dialog, "Command2");
    auto *components = child<QTreeWidget>(dialog, "LV2");
    // The first page shows a single item; the page list appears only after the first click.
    QCOMPARE(child<QTreeWidget>(dialog, "LV1")->topLevelItemCount(), 1);
    QCOMPARE(start->text(), QStringLiteral("下一步(&N) >"));

    // The first click moves to the page choice and turns the button into the start button.
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(start->text(), QStringLiteral("开始更新"));
    QVERIFY(components->isVisible());
    QCOMPARE(components->topLevelItemCount(), 2);
    // Both pages start checked and are listed Mail first, matching the tree's row order.
    QCOMPARE(dialog.chosen(), (QList<Page>{Page::Mail, Page::Search}));

    QTest::mouseClick(start, Qt::LeftButton);
    // The button stays disabled while the downloads run, so a second click cannot start them
    // twice.
    QVERIFY(!start->isEnabled());
    QTRY_COMPARE(f.prompter.messages, QStringList{ComponentUpdate::successMessage()});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    // Mail is fetched before Search, following chosen(). installed fires once for each page
    // written.
    QCOMPARE(f.requested(), (QStringList{QStringLiteral("email.htm"), QStringLiteral("search.htm")}));
    QCOMPARE(installed.size(), 2);
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Search)), component(150));
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Mail)), component(160));
}

void TestNetworkWindows::updateOnlyTheCheckedPage()
{
    UpdateFixture f;
    ComponentUpdateWindow dialog(ComponentUpdate::Request::all(), f.server.url(QStringLiteral("/")),
                     *f.updater, f.prompter);
    dialog.show();
    auto *start = child<QPushButton>(dialog, "Command2");
    auto *components = child<QTreeWidget>(dialog, "LV2");
    QTest::mouseClick(start, Qt::LeftButton);
    // Row 0 is Mail and row 1 is Search; unchecking both leaves nothing to fetch.
    components->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    components->topLevelItem(1)->setCheckState(0, Qt::Unchecked);

    // Nothing chosen: the message, and no download.
    QTest::mouseClick(start, Qt::LeftButton);
    // With nothing chosen, a message is shown, no request is sent and the window stays open for
    // another choice.
    QCOMPARE(f.prompter.messages, QStringList{ComponentUpdate::nothingChosenMessage()});
    QVERIFY(f.server.requests().isEmpty());
    QVERIFY(dialog.isVisible());

    // Re-checking row 1 selects only the search page, so the mail file must stay as it was.
    components->topLevelItem(1)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(f.prompter.messages.size(), 2);
    QCOMPARE(f.prompter.messages.last(), ComponentUpdate::successMessage());
    QCOMPARE(f.requested(), QStringList{QStringLiteral("search.htm")});
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Mail)), QByteArray("old mail\n"));
}

void TestNetworkWindows::updateFailureReturnsToTheFirstPage()
{
    UpdateFixture f;
    // Replaces the mail page with a 60-line body that the updater is expected to reject as not a
    // component.
    f.setPage(QStringLiteral("email.htm"), 200, component(60));
    ComponentUpdateWindow dialog(ComponentUpdate::Request::all(), f.server.url(QStringLiteral("/")),
                     *f.updater, f.prompter);
    dialog.show();
    auto *start = child<QPushButton>(dialog, "Command2");
    auto *components = child<QTreeWidget>(dialog, "LV2");
    QTest::mouseClick(start, Qt::LeftButton);
    // Unchecking Search leaves Mail, the page that will fail.
    components->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Switching windows keeps the choice.
    QWidget other;
    other.show();
    other.activateWindow();
    dialog.activateWindow();
    QCOMPARE(dialog.chosen(), QList<Page>{Page::Mail});

    QTest::mouseClick(start, Qt::LeftButton);
    // On failure the window stays open and returns to its first page with the button enabled
    // again. It keeps the choice, and leaves the old mail page in place.
    QTRY_COMPARE(f.prompter.messages,
                 QStringList{ComponentUpdate::failureMessage(ComponentUpdate::Failure::NotComponent)});
    QVERIFY(dialog.isVisible());
    QVERIFY(start->isEnabled());
    QCOMPARE(start->text(), QStringLiteral("下一步(&N) >"));
    QVERIFY(child<QTreeWidget>(dialog, "LV1")->isVisible());
    QCOMPARE(dialog.chosen(), QList<Page>{Page::Mail});
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Mail)), QByteArray("old mail\n"));
}

void TestNetworkWindows::updateSingleMode()
{
    UpdateFixture f;
    // Single mode shows one page's title and starts downloading on the first click, with no page
    // choice.
    ComponentUpdateWindow dialog(ComponentUpdate::Request::single(Page::Mail),
                     f.server.url(QStringLiteral("/")), *f.updater, f.prompter);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("下载更新邮件系统"));
    auto *start = child<QPushButton>(dialog, "Command2");
    QCOMPARE(start->text(), QStringLiteral("开始更新"));
    QTest::mouseClick(start, Qt::LeftButton);
    // The status label names the page being downloaded as soon as the download starts.
    QCOMPARE(child<QLabel>(dialog, "dlinfo")->text(), QStringLiteral("下载邮件系统列表数据\u3000组件"));
    QTRY_COMPARE(f.prompter.messages, QStringList{ComponentUpdate::successMessage()});
    QCOMPARE(f.requested(), QStringList{QStringLiteral("email.htm")});
}

void TestNetworkWindows::updateCancelEndsTheDownload()
{
    UpdateFixture f;
    // A 5000 ms delay keeps the page download running while cancel is pressed.
    f.setPage(QStringLiteral("search.htm"), 200, component(150), 5000);
    ComponentUpdateWindow dialog(ComponentUpdate::Request::single(Page::Search),
                     f.server.url(QStringLiteral("/")), *f.updater, f.prompter);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
    // Waiting for the request ensures the cancel interrupts a download that has really begun.
    QTRY_COMPARE(f.server.requests().size(), 1);
    auto *cancel = child<QPushButton>(dialog, "Command1");
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Cancel stops the updater before the click returns and rejects the dialog. The qWait then
    // checks that no late message arrives and that the old page is untouched.
    QVERIFY(!f.updater->isRunning());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTest::qWait(100);
    QVERIFY(f.prompter.messages.isEmpty());
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Search)), QByteArray("old search\n"));
}

void TestNetworkWindows::updateWithoutServer()
{
    UpdateFixture f;
    // With an empty server URL, nothing can be fetched: the start button is disabled, the list is
    // empty and the noServer label explains why.
    ComponentUpdateWindow dialog(ComponentUpdate::Request::all(), QUrl(), *f.updater, f.prompter);
    dialog.show();
    QVERIFY(!child<QPushButton>(dialog, "Command2")->isEnabled());
    QCOMPARE(child<QTreeWidget>(dialog, "LV1")->topLevelItemCount(), 0);
    QVERIFY(child<QLabel>(dialog, "noServer")->isVisible());
}

void TestNetworkWindows::updateWithoutKey_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << 1
                             << "没有设置组件签名的信任密钥（[service] UpdateKeys），无法安装组件。";
    QTest::newRow("English") << 0
                             << "No key for signed components is configured ([service] "
                                "UpdateKeys); nothing can be installed.";
}

// With a server but no trusted key the window says why nothing can start, and nothing does.
void TestNetworkWindows::updateWithoutKey()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    UpdateFixture f;
    // An empty key list leaves nothing able to verify a signature.
    f.updater->setKeys({});
    // The window's text follows the updater's language callback: 1 gives the Chinese row and 0 the
    // English one.
    f.updater->setLanguage([language] { return language; });
    ComponentUpdateWindow dialog(ComponentUpdate::Request::single(Page::Search),
                     f.server.url(QStringLiteral("/")), *f.updater, f.prompter);
    dialog.show();
    auto *noKey = child<QLabel>(dialog, "noKey");
    QVERIFY(noKey->isVisible());
    QCOMPARE(noKey->text(), text);
    auto *start = child<QPushButton>(dialog, "Command2");
    QVERIFY(!start->isEnabled());
    // click on a disabled button does nothing, so no request is expected even after the wait.
    start->click();
    QTest::qWait(200);
    QVERIFY(f.server.requests().isEmpty());
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Search)), QByteArray("old search\n"));
}

void TestNetworkWindows::updateRestoresShippedPages()
{
    UpdateFixture f;
    // Shipped page compiled into the resources, which restoring is expected to copy back.
    QFile shipped(QStringLiteral(":/bars/search.htm"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QSignalSpy installed(f.updater.get(), &ComponentUpdater::installed);
    // Restoring needs no server; it is expected to rewrite both pages and report installed for
    // each.
    ComponentUpdateWindow dialog(ComponentUpdate::Request::all(), QUrl(), *f.updater, f.prompter);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(dialog, "cmdRestore"), Qt::LeftButton);
    QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("已恢复原有组件。")});
    QCOMPARE(readAll(BarPages::path(f.env.appPath(), Page::Search)), shipped.readAll());
    QCOMPARE(installed.size(), 2);
}

void TestNetworkWindows::versionWindow_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("details");

    // The running version is 1.2.3. Keys and section names are read in any letter case, and only a
    // newer version makes the details button appear.
    QTest::newRow("newer") << QByteArray("[verinfo]\nmajor=1\nminor=2\nrevision=4\n")
                           << "发现新版本的 Velaro V1.24版" << true;
    QTest::newRow("current") << QByteArray("[VERINFO]\nMAJOR=1\nMINOR=2\nREVISION=3\n")
                             << "您所用的 Velaro V1.23版 已经是最新版本" << false;
    // A version file wrapped in HTML tags must be rejected, even though it names a far higher
    // version.
    QTest::newRow("a file wrapped in HTML fails")
        << QByteArray("<b>[VERINFO]</b>\nMAJOR=9\nMINOR=0\nREVISION=0\n")
        << "无法下载版本信息\n服务器上的版本文件格式不正确。" << false;
}

void TestNetworkWindows::versionWindow()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(bool, details);

    LoopbackServer server;
    QVERIFY(server.listen());
    LoopbackServer::Response r;
    r.body = body;
    // The 100 ms delay lets the "checking" text be compared before the answer replaces it.
    r.delayMs = 100;
    server.setRoute(QStringLiteral("/update/vlro/VerInfo.ini"), r);
    const QUrl site = server.url(QStringLiteral("/"));
    VersionChecker checker(site);
    QList<QUrl> opened;
    VersionCheckDialog dialog(checker, VersionFile::productPage(site),
                     [&opened](const QUrl &url) { opened.append(url); });
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("检查新的版本"));
    QCOMPARE(dialog.text(), QStringLiteral("正在检查 Velaro 的最新版本..."));
    QTRY_COMPARE(dialog.text(), text);
    // Plain text keeps markup coming from the server from being rendered in the label.
    QCOMPARE(child<QLabel>(dialog, "UserInfo")->textFormat(), Qt::PlainText);
    auto *more = child<QPushButton>(dialog, "Command2");
    QCOMPARE(more->isVisible(), details);
    if (!details)
        return;
    // The details button is the default one; clicking it hands the product page to the opener
    // callback and accepts the dialog.
    QVERIFY(more->isDefault());
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{VersionFile::productPage(site)});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestNetworkWindows::dialerListsAndDials()
{
    PrivateBus bus;
    // Machines without a usable D-Bus skip this test rather than fail it.
    if (!bus.isValid())
        QSKIP(qPrintable(bus.why()));
    FakeNetworkManager nm(bus.service());
    const QString settings = QStringLiteral("/org/freedesktop/NetworkManager/Settings/");
    // Only the gsm and pppoe entries are expected in the dialer, in that order.
    nm.connections = {{settings + QStringLiteral("1"), QStringLiteral("Wi-Fi"), QStringLiteral("802-11-wireless")},
                      {settings + QStringLiteral("2"), QStringLiteral("Modem"), QStringLiteral("gsm")},
                      {settings + QStringLiteral("3"), QStringLiteral("DSL"), QStringLiteral("pppoe")}};
    DialUp dialUp(bus.client());
    int newConnections = 0;
    // Counts how often the window asks for a new connection to be created.
    DialerWindow dialer(dialUp, [&newConnections] { ++newConnections; });
    QSignalSpy listed(&dialer, &DialerWindow::listed);
    dialer.show();
    QCOMPARE(dialer.windowTitle(), QStringLiteral("Velaro拨号器"));
    QVERIFY(listed.wait(3000));
    auto *list = child<QListWidget>(dialer, "contv");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Modem"));
    // Each connection has its picture: none is up here.
    for (int row = 0; row < list->count(); ++row) {
        QVERIFY(!list->item(row)->icon().isNull());
        QCOMPARE(list->item(row)->data(Qt::UserRole + 1).toString(), DialUp::picture(false));
    }
    // The first row is selected, so the dial button is usable without a click in the list.
    QCOMPARE(list->currentRow(), 0);
    auto *dial = child<QPushButton>(dialer, "cmdDialNumber");
    QVERIFY(dial->isEnabled());

    // Command1 asks for a new connection through the callback and leaves the dialer open.
    QTest::mouseClick(child<QPushButton>(dialer, "Command1"), Qt::LeftButton);
    QCOMPARE(newConnections, 1);
    QVERIFY(dialer.isVisible());

    // Row 1 is the DSL entry. Dialing hides the window and activates that entry by its settings
    // path, Settings/3.
    list->setCurrentRow(1);
    QTest::mouseClick(dial, Qt::LeftButton);
    QVERIFY(!dialer.isVisible());
    QTRY_COMPARE(nm.calls, QStringList{QStringLiteral("ActivateConnection ") + settings + QStringLiteral("3")});
}

void TestNetworkWindows::dialerWithoutEntries()
{
    // Without a bus the window still emits listed, with an empty list that is disabled along with
    // the dial button.
    DialUp dialUp(QDBusConnection(QStringLiteral("no such bus")));
    DialerWindow dialer(dialUp, {});
    QSignalSpy listed(&dialer, &DialerWindow::listed);
    dialer.show();
    QVERIFY(listed.wait(3000));
    QCOMPARE(child<QListWidget>(dialer, "contv")->count(), 0);
    QVERIFY(!child<QListWidget>(dialer, "contv")->isEnabled());
    QVERIFY(!child<QPushButton>(dialer, "cmdDialNumber")->isEnabled());
}

namespace {

// The feature over a bare registry, with no NetworkManager and nothing configured.
struct NetworkFixture
{
    // Members are initialized in declaration order, so the references below bind into area first
    // and feature, which calls build, comes last.
    FeatureFixture<NetworkFeature> area;
    TestEnv &env = area.g.env;
    SettingsStore &settings = area.g.settings;
    Language &language = area.g.language;
    FakePrompter &prompter = area.g.prompter;
    FakeShellRunner &shell = area.g.shell;
    FakeFrame &frame = area.frame;
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    NetworkFeature &feature = build(area);

    // Points the feature at a bus that cannot be reached, then calls load and startup in that
    // order. Startup's callback ignores its argument.
    static NetworkFeature &build(FeatureFixture<NetworkFeature> &area)
    {
        area.build([](NetworkFeature::Inputs &in) {
            in.bus = QDBusConnection(QStringLiteral("no such bus"));
        });
        area->load();
        area->startup([](const QString &) {});
        return *area;
    }
};

} // namespace

void TestNetworkWindows::featureWithoutNetworkManager()
{
    NetworkFixture f;
    // Every action name the feature uses must be bound in the registry.
    QVERIFY(f.actions->unboundNames().isEmpty());
    QCOMPARE(f.feature.dialPanelText(), QStringLiteral("未连接"));
    QCOMPARE(f.feature.dialPanelToolTip(), QStringLiteral("双击进行拨号连接"));
    // Each of the three dial commands reports that no dialer is available, in language 1, and none
    // runs a shell command.
    for (const char *command : {"tooldial", "ToolNewDial", "toolMngdial"}) {
        f.prompter.messages.clear();
        QVERIFY(f.actions->trigger(QString::fromLatin1(command)));
        QCOMPARE(f.prompter.messages, QStringList{DialUp::noDialerMessage(1)});
    }
    QVERIFY(f.shell.calls.isEmpty());

    QSignalSpy changed(&f.feature, &NetworkFeature::dialPanelChanged);
    // A language change emits dialPanelChanged once and switches the panel text to English.
    f.language.set(Language::English);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.feature.dialPanelText(), QStringLiteral("No Connected"));
}

void TestNetworkWindows::featureAddressSwitch()
{
    NetworkFixture f;
    // The address display starts switched on, and the proc panel shows the client address.
    QAction *showIp = f.actions->action(QStringLiteral("toolshowip"));
    QVERIFY(showIp->isChecked());
    QVERIFY(f.feature.clientAddress().displayOn());
    QCOMPARE(f.feature.procPanelText(), f.feature.clientAddress().ClientAddress());

    // Switching it off stores "0" under toolshowip and empties the proc panel's text and tooltip.
    showIp->trigger();
    QVERIFY(!f.feature.clientAddress().displayOn());
    QCOMPARE(f.settings.text(QStringLiteral("toolshowip")), QStringLiteral("0"));
    QCOMPARE(f.feature.procPanelText(), QString());
    QCOMPARE(f.feature.procPanelToolTip(), QString());
}

void TestNetworkWindows::featureAddressTool()
{
    NetworkFixture f;
    // Our own window stands in for the outside program: F12's command, the tray's item and a
    // double click on the panel all open it.
    QAction *tool = f.actions->action(QStringLiteral("toolsIPList"));
    QVERIFY(tool->isEnabled());
    for (const char *command : {"toolsIPList", "ip"}) {
        QVERIFY(f.actions->trigger(QString::fromLatin1(command)));
        QVERIFY(f.feature.addressTool());
        QTRY_VERIFY(f.feature.addressTool()->isVisible());
        f.feature.addressTool()->close();
        // Closing destroys the window, and the pointer turns null only once the deferred deletion
        // has run, hence the QTRY.
        QTRY_VERIFY(!f.feature.addressTool());
    }
    f.feature.procDoubleClicked();
    QVERIFY(f.feature.addressTool() && f.feature.addressTool()->isVisible());
    f.feature.addressTool()->close();
    QVERIFY(f.shell.calls.isEmpty());

    // An outside program in the program folder comes first.
    const QString path = f.env.writeFile(QStringLiteral("app/kestrel"), "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.feature.load();
    QTRY_VERIFY(!f.feature.addressTool());
    tool->trigger();
    QCOMPARE(f.shell.calls, QStringList{QStringLiteral("start ") + path});
    QVERIFY(!f.feature.addressTool());
    f.feature.procDoubleClicked();
    QCOMPARE(f.shell.calls.size(), 2);
}

void TestNetworkWindows::addressQueryWindow_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("withService");
    QTest::addColumn<int>("language");
    // Each expected row is written as address and location joined by '|'.
    QTest::addColumn<QStringList>("rows");   // "address|location"
    QTest::addColumn<QString>("status");

    // The expected rows show the location upper-cased from the server's "<b>loop</b>" reply.
    QTest::newRow("an address, with its place")
        << "127.0.0.1" << true << 1 << QStringList{"127.0.0.1|<B>LOOP</B> 127.0.0.1"}
        << "127.0.0.1：1 个IP地址。";
    QTest::newRow("a name, with its place")
        << "localhost" << true << 0 << QStringList{"127.0.0.1|<B>LOOP</B> 127.0.0.1"}
        << "localhost: 1 address(es).";
    QTest::newRow("no service: no place, no request")
        << "127.0.0.1" << false << 1 << QStringList{"127.0.0.1|"} << "127.0.0.1：1 个IP地址。";
    // A host that does not resolve gives no rows, and the status repeats the typed text unchanged,
    // markup included.
    QTest::newRow("a name that is not one, shown as typed")
        << "<b>no such</b>" << true << 1 << QStringList{}
        << "找不到 <b>no such</b> 的IP地址。";
}

void TestNetworkWindows::addressQueryWindow()
{
    QFETCH(QString, host);
    QFETCH(bool, withService);
    QFETCH(int, language);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);

    LoopbackServer server;
    QVERIFY(server.listen());
    // The reply puts the queried ip in brackets on the first line and a location built from it on
    // the second.
    server.setRoute(QStringLiteral("/where"), [](const LoopbackServer::Request &request) {
        LoopbackServer::Response r;
        const QByteArray ip = request.query().queryItemValue(QStringLiteral("ip")).toUtf8();
        r.body = "[" + ip + "]\n[<b>loop</b> " + ip + "]\n";
        return r;
    });
    const QUrl service = withService ? server.url(QStringLiteral("/where")) : QUrl();
    // Passes the machine's own address list, shown in lstLocal independently of the query.
    AddressQueryWindow window(service, language, {QStringLiteral("192.0.2.5 (eth0)")});
    window.show();
    QSignalSpy located(&window, &AddressQueryWindow::located);
    child<QLineEdit>(window, "txtHost")->setText(host);
    QTest::mouseClick(child<QPushButton>(window, "cmdQuery"), Qt::LeftButton);
    // Name resolution can be slow, hence the long wait.
    QVERIFY(located.wait(15000));

    QStringList shown;
    for (const auto &row : window.results())
        shown.append(row.first + QLatin1Char('|') + row.second);
    // Some resolvers add ::1 for localhost: the IPv4 row is what must be there.
    shown.removeIf([](const QString &row) { return row.startsWith(QLatin1String("::1|")); });
    // When localhost also resolved to ::1, the status counts 2 addresses, so the expected text is
    // adjusted to match.
    if (host == QLatin1String("localhost") && window.results().size() == 2)
        status.replace(QStringLiteral("1 address"), QStringLiteral("2 address"));
    QCOMPARE(shown, rows);
    QCOMPARE(window.statusText(), status);
    QCOMPARE(child<QLabel>(window, "lblStatus")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QTreeWidget>(window, "lstResult")->isColumnHidden(1), !withService);
    // With a service, one location request is sent per result row; without one, none is sent and
    // the location column is hidden.
    QCOMPARE(server.requests().size(), withService ? int(window.results().size()) : 0);
    auto *own = child<QListWidget>(window, "lstLocal");
    QCOMPARE(own->count(), 1);
    QCOMPARE(own->item(0)->text(), QStringLiteral("192.0.2.5 (eth0)"));
}

// With no address of its own the window says there is no network.
void TestNetworkWindows::addressQueryWithoutNetwork()
{
    // An empty address list shows one placeholder row in each language.
    for (int language : {0, 1}) {
        AddressQueryWindow window(QUrl(), language, {});
        auto *own = child<QListWidget>(window, "lstLocal");
        QCOMPARE(own->count(), 1);
        QCOMPARE(own->item(0)->text(), language == 0 ? QStringLiteral("No network")
                                                     : QStringLiteral("无网络连接"));
    }
}

void TestNetworkWindows::addressQueryClosesOnEscape()
{
    AddressQueryWindow window(QUrl(), 1, {QStringLiteral("192.0.2.7")});
    window.show();
    auto *host = child<QLineEdit>(window, "txtHost");
    host->setFocus();
    // Typing first checks that ordinary keys in the text box leave the window open.
    QTest::keyClicks(host, QStringLiteral("example"));
    QVERIFY(window.isVisible());
    // From the text box, where the window opens with the keyboard.
    QTest::keyClick(host, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// The "dial" panel carries the picture of the connection's state beside its text.
void TestNetworkWindows::dialPanelPicture()
{
    NetworkFixture f;
    // The frame keeps its panels by name; the dial panel is expected to exist after startup.
    QLabel *dial = f.frame.panels.value(QStringLiteral("dial"));
    QVERIFY(dial);
    QCOMPARE(dial->text(), QStringLiteral("未连接"));
    auto *picture = dial->findChild<QLabel *>(QStringLiteral("dialPicture"));
    QVERIFY(picture);
    QCOMPARE(picture->property("picture").toString(), DialUp::picture(false));
    QVERIFY(!picture->pixmap().isNull());
    // The indent must be at least the picture's width so the text does not overlap the picture.
    QVERIFY(dial->indent() >= picture->width());
    QVERIFY(DialUp::picture(true) != DialUp::picture(false));
    // The connected state has its own picture, and it must load at 16 by 16.
    QVERIFY(!QIcon(DialUp::picture(true)).pixmap(16, 16).isNull());
}

void TestNetworkWindows::barUpdateLinksReachTheUpdate_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("search bar") << Page::Search;
    QTest::newRow("mail bar") << Page::Mail;
}

// The bars reach the update through the ground's component updates: a bar's link opens the
// update of its own page, and a replaced page is announced back to the bars.
void TestNetworkWindows::barUpdateLinksReachTheUpdate()
{
    QFETCH(Page, page);
    NetworkFixture f;
    ComponentUpdates &components = f.area.g.components;
    QString shown;
    // open is expected to block in a modal window. This zero-delay timer runs inside that loop,
    // records the modal window's title and closes it so open can return.
    QTimer::singleShot(0, &f.feature, [&shown] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            shown = window->windowTitle();
            window->close();
        }
    });
    QVERIFY(components.open(page));
    QCOMPARE(shown, ComponentUpdate::Request::single(page).title);

    QSignalSpy installed(&components, &ComponentUpdates::installed);
    // The feature's componentInstalled signal is relayed to ComponentUpdates::installed once,
    // carrying the same page.
    emit f.feature.componentInstalled(page);
    QCOMPARE(installed.count(), 1);
    QCOMPARE(installed.first().first().value<Page>(), page);
}

QTEST_MAIN(TestNetworkWindows)
#include "tst_networkwindows.moc"
