// The address bar over real engine views: a typed address is opened, the page's visit reaches the
// visited list and the history file, and the typed address the registry store.

#include "address/addressbar.h"
#include "address/addresslists.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "address/typedurlstore.h"
#include "fakeprompter.h"
#include "loopbackserver.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "engine/webenginebrowserview.h"
#include "base/registryhelpers.h"
#include "base/serviceendpoints.h"
#include "shell/browsingcore.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineProfile>

namespace {

// Real engine loads are slow, so each wait allows 30 s instead of QTRY's default.
constexpr int EngineTimeout = 30000;

struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    LoopbackServer server;
    QWebEngineProfile profile;
    WebEngineViewFactory factory{&profile,
                                 [this] { return server.url(QStringLiteral("/title?t=Home")); }};
    FakePrompter prompter;
    BrowsingCore core{{settings, prompter, factory, env.appPath(),
                       env.configDir() + QStringLiteral("registry.ini")}};
    PageSet &pages = core.pages();
    PageEvents &events = core.events();
    AddressServices &address = core.address();
    QWidget window;
    // Owned by window through the parent, so the fixture never deletes it itself.
    AddressBar *bar = new AddressBar(address, &window);

    Fixture()
    {
        // Pages are registered before the server starts listening.
        server.addStandardPages();
        server.listen();
        address.navigator().loadSwitches();
        // Reads the history file as a start does, so later writes can be compared with its bytes.
        address.Loadhist(address.historyPath());
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        // Each engine view the page set creates is put in the window so it can render and load.
        QObject::connect(&pages, &PageSet::viewCreated, &window,
                         [this](BrowserView *view) { window.layout()->addWidget(view->widget()); });
        window.resize(600, 400);
        window.show();
    }
    QByteArray file(const QString &path) const
    {
        QFile f(path);
        // Empty bytes when the file is missing, which lets the QTRY comparisons below keep polling
        // until it appears.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestAddressEngine : public QObject
{
    Q_OBJECT
private slots:
    void typedAddressIsVisitedAndWritten();
};

void TestAddressEngine::typedAddressIsVisitedAndWritten()
{
    Fixture f;
    // The page becomes view 1. Waiting for its blank location keeps the typed navigation from
    // racing the page's own start.
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(1)->LocationURL(), QStringLiteral("about:blank"),
                              EngineTimeout);
    // With the load finished, the typed address goes to this page instead of a new one.
    f.events.setLoadFinished(true);

    const QString opened = f.server.url(QStringLiteral("/title?t=Hello")).toString();
    // Only the scheme is upper-cased, so the path and query stay as the server serves them.
    const QString typed = QString(opened).replace(QLatin1String("http://"), QLatin1String("HTTP://"));
    QLineEdit *edit = f.bar->combo()->lineEdit();
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);

    // The blank page takes the address, its scheme lower-cased as committed and its query's
    // capitals reaching the server as typed.
    QTRY_COMPARE_WITH_TIMEOUT(f.pages.viewAt(1)->LocationName(), QStringLiteral("Hello"),
                              EngineTimeout);
    QCOMPARE(f.pages.count(), 1);
    // The first request the server saw carries the query exactly as typed.
    QCOMPARE(f.server.requests().first().target, QByteArray("/title?t=Hello"));
    QCOMPARE(f.address.lists().typedTexts(), QStringList{opened});
    QTRY_COMPARE_WITH_TIMEOUT(f.address.lists().visited(), QStringList{opened}, EngineTimeout);
    QCOMPARE(edit->text(), opened);
    // The visit is marked as coming from the address bar.
    QVERIFY(f.address.navigator().urlBarOrigin());

    // Both lists reach their stores soon after, without an explicit save.
    QTRY_COMPARE(f.file(f.address.historyPath()), (opened + QStringLiteral("\r\n")).toUtf8());
    // A fresh Registry over the same file reads what the background writer stored; url1 is the
    // first typed slot.
    Registry store(f.env.configDir() + QStringLiteral("registry.ini"));
    QTRY_COMPARE(
        store.ReadRegValue(Registry::HKEY_CURRENT_USER, TypedUrlStore::Key, QStringLiteral("url1")),
        std::optional<QString>(opened));
}

QTEST_MAIN(TestAddressEngine)
#include "tst_addressengine.moc"
