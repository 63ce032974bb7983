#include "address/addresslists.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "address/lastvisit.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "base/serviceendpoints.h"
#include "shell/browsingcore.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Service = QStringLiteral("http://cns.test/cns.dll?act=go&name=");

// The address subsystem over fake views, with one page showing `current` once started.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    FakePrompter prompter;
    std::unique_ptr<BrowsingCore> core;
    PageSet *pages = nullptr;
    PageEvents *events = nullptr;
    AddressServices *address = nullptr;
    QStringList barTexts;
    int language = 1;

    void start(const QString &current = QStringLiteral("about:blank"))
    {
        settings.WriteSetting(QStringLiteral("service"), QStringLiteral("KeywordService"),
                              Service);
        build();
        QObject::connect(&address->navigator(), &AddressNavigator::barTextRequested,
                         [this](const QString &text) { barTexts << text; });
        QObject::connect(&address->lists(), &AddressLists::visitSelected,
                         [this](const QString &text) { barTexts << text; });
        address->navigator().loadSwitches();
        address->ReadLastVisit(address->lastVisitPath());
        address->Loadhist(address->historyPath());
        pages->gotopage(PageSet::NewPage, current);
        events->setLoadFinished(true);
        address->offerCrashRecovery(language);
    }
    // The program's own wiring of the pages and the address subsystem.
    void build()
    {
        core = std::make_unique<BrowsingCore>(BrowsingCore::Inputs{
            settings, prompter, factory, env.appPath(), env.configDir() + "registry.ini"});
        pages = &core->pages();
        events = &core->events();
        address = &core->address();
    }
    FakeBrowserView *view(int position) const
    {
        return static_cast<FakeBrowserView *>(pages->viewAt(position));
    }
    // "position: call" for every call made after the start, in page order.
    QStringList calls() const
    {
        QStringList all;
        for (int i = 1; i <= pages->count(); ++i) {
            const QStringList made = view(i)->calls();
            for (const QString &call : made) {
                if (i > 1 || call != made.first()) // the start page's own load
                    all << QString::number(i) + QStringLiteral(": ") + call;
            }
        }
        return all;
    }
};

} // namespace

class TestAddressServices : public QObject
{
    Q_OBJECT
private slots:
    void commitFromTheAddressBar_data();
    void commitFromTheAddressBar();
    void originFlagFollowsVisits();
    void blockedAddressKeepsTheOrigin();
    void visitsBeforeTheStartAreNotRecorded();
    void switchesAreSavedAtOnce();
    void crashRecovery_data();
    void crashRecovery();
    void clearingAsksFirst();
    void endBeforeTheListsWereReadKeepsTheFiles();
    void pagesThatShowNothingYetKeepTheirAddress();
};

void TestAddressServices::commitFromTheAddressBar_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("navNew");
    QTest::addColumn<QString>("chnUrl");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("typedList");

    QTest::newRow("scheme and host in lower case, the path's capitals kept")
        << "about:blank"
        << "1"
        << "1"
        << "  HTTP://WWW.Example.COM/Path?Q=A "
        << QStringList{"1: Stop", "1: Navigate http://www.example.com/Path?Q=A"}
        << QStringList{"http://www.example.com/Path?Q=A"};
    QTest::newRow("a keyword is recorded with the service in front")
        << "about:blank"
        << "1"
        << "1"
        << "Hello" << QStringList{"1: Stop", "1: Navigate " + Service + "hello"}
        << QStringList{Service + "hello"};
    QTest::newRow("service off opens the word as typed")
        << "about:blank"
        << "1"
        << "0"
        << "Hello" << QStringList{"1: Stop", "1: Navigate hello"} << QStringList{"hello"};
    QTest::newRow("new page beside a shown page")
        << "http://shown/"
        << "1"
        << "1"
        << "www.w.com" << QStringList{"2: Navigate www.w.com"} << QStringList{"www.w.com"};
    QTest::newRow("current page with ToolNew off")
        << "http://shown/"
        << "0"
        << "1"
        << "www.w.com" << QStringList{"1: Stop", "1: Navigate www.w.com"}
        << QStringList{"www.w.com"};
    QTest::newRow("empty text opens the blank page, which is not recorded")
        << "http://shown/"
        << "1"
        << "1"
        << "   " << QStringList{"2: Navigate about:blank"} << QStringList{};
}

void TestAddressServices::commitFromTheAddressBar()
{
    QFETCH(QString, current);
    QFETCH(QString, navNew);
    QFETCH(QString, chnUrl);
    QFETCH(QString, typed);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, typedList);
    Fixture f;
    f.settings.setText(QStringLiteral("NavNew"), navNew);
    f.settings.setText(QStringLiteral("ChnUrl"), chnUrl);
    f.start(current);
    f.address->navigator().commit(typed);
    QCOMPARE(f.calls(), calls);
    QCOMPARE(f.address->lists().typedTexts(), typedList);
    QVERIFY(!f.address->navigator().urlBarOrigin());
    if (typed.trimmed().isEmpty())
        QCOMPARE(f.barTexts, QStringList{"about:blank"});
}

void TestAddressServices::originFlagFollowsVisits()
{
    Fixture f;
    f.start(QStringLiteral("http://shown/"));
    QVERIFY(!f.address->navigator().urlBarOrigin());

    // A clipboard address opens in a new page and is not recorded as typed.
    QVERIFY(f.address->navigator().openClipboardLink(QStringLiteral(" www.one.com ")));
    QVERIFY(!f.address->navigator().openClipboardLink(QStringLiteral("   ")));
    QCOMPARE(f.pages->count(), 2);
    QVERIFY(f.address->lists().typed().isEmpty());

    // A page in the background records its visit, but the bar keeps the current page's address.
    const QStringList shownBefore = f.barTexts;
    f.view(2)->raiseLoad(QStringLiteral("http://www.one.com/"), QStringLiteral("One"));
    QCOMPARE(f.address->lists().visited(), QStringList{"http://www.one.com/"});
    QCOMPARE(f.barTexts, shownBefore);
    QVERIFY(!f.address->navigator().urlBarOrigin());
    // The current page's visit shows in the bar and sets the flag...
    f.view(1)->raiseLoad(QStringLiteral("http://shown/next"), QStringLiteral("Next"));
    QCOMPARE(f.barTexts.last(), QStringLiteral("http://shown/next"));
    QVERIFY(f.address->navigator().urlBarOrigin());
    // ...so the next clipboard address follows the address bar's rules and is recorded.
    f.settings.setFlag10(QStringLiteral("NavNew"), false);
    f.address->navigator().loadSwitches();
    f.address->navigator().openClipboardLink(QStringLiteral("www.Two.com"));
    QCOMPARE(f.pages->count(), 2);
    QCOMPARE(f.view(1)->calls().last(), QStringLiteral("Navigate www.Two.com"));
    QCOMPARE(f.address->lists().typedTexts(), QStringList{"www.Two.com"});
    QVERIFY(!f.address->navigator().urlBarOrigin());
}

void TestAddressServices::blockedAddressKeepsTheOrigin()
{
    Fixture f;
    f.start();
    QStringList checked;
    f.address->navigator().setFilter([] { return true; },
                                     [&checked](const QString &address) {
                                         checked << address;
                                         return address == QLatin1String("www.bad.com");
                                     });
    f.address->navigator().commit(QStringLiteral("WWW.BAD.COM"));
    QCOMPARE(f.calls(), QStringList{});
    QVERIFY(f.address->lists().typed().isEmpty());
    QVERIFY(f.address->navigator().urlBarOrigin());
    // The clipboard's capitals reach the filter unchanged and pass it.
    f.address->navigator().openClipboardLink(QStringLiteral("WWW.BAD.COM"));
    QCOMPARE(checked, (QStringList{"www.bad.com", "WWW.BAD.COM"}));
    QCOMPARE(f.calls(), (QStringList{"1: Stop", "1: Navigate WWW.BAD.COM"}));
    // With the filter off nothing is asked.
    f.address->navigator().setFilter([] { return false; },
                                     [&checked](const QString &) {
                                         checked << QStringLiteral("asked");
                                         return true;
                                     });
    f.address->navigator().commit(QStringLiteral("www.bad.com"));
    QCOMPARE(checked.size(), 2);
}

void TestAddressServices::visitsBeforeTheStartAreNotRecorded()
{
    Fixture f;
    f.start(QStringLiteral("http://shown/"));
    f.events->setLoadFinished(false);
    f.view(1)->raiseLoad(QStringLiteral("http://early/"), QStringLiteral("Early"));
    QVERIFY(f.address->lists().visited().isEmpty());
    QVERIFY(!f.address->navigator().urlBarOrigin());
    f.events->setLoadFinished(true);
    f.view(1)->raiseLoad(QStringLiteral("about:blank"), QStringLiteral(""));
    QVERIFY(f.address->lists().visited().isEmpty());
}

void TestAddressServices::switchesAreSavedAtOnce()
{
    Fixture f;
    f.start();
    QVERIFY(f.address->navigator().keywordService());
    QVERIFY(f.address->navigator().typedInNewPage());
    QSignalSpy changed(&f.address->navigator(), &AddressNavigator::switchesChanged);
    f.address->navigator().tool3721();
    QCOMPARE(f.settings.text(QStringLiteral("ChnUrl")), QStringLiteral("0"));
    f.address->navigator().ToolNew();
    QCOMPARE(f.settings.text(QStringLiteral("NavNew")), QStringLiteral("0"));
    f.address->navigator().ToolNew();
    QCOMPARE(f.settings.text(QStringLiteral("NavNew")), QStringLiteral("1"));
    QCOMPARE(changed.count(), 3);
}

void TestAddressServices::crashRecovery_data()
{
    QTest::addColumn<QByteArray>("journal");
    QTest::addColumn<int>("language");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("pages");

    const QString question =
        QStringLiteral("Velaro 上次没有正常退出。要重新打开当时打开的 2 个网页吗？");
    QTest::newRow("no journal, no question")
        << QByteArray() << 1 << QList<bool>{} << QStringList{} << 1;
    QTest::newRow("only blank pages, no question")
        << QByteArray("about:blank\r\n\r\n") << 1 << QList<bool>{} << QStringList{} << 1;
    QTest::newRow("yes reopens the pages, the first in the blank current page")
        << QByteArray("http://a/\r\nabout:blank\r\nhttp://b/\r\n") << 1 << QList<bool>{true}
        << QStringList{question} << 2;
    QTest::newRow("no leaves them") << QByteArray("http://a/\r\nhttp://b/\r\n") << 1
                                    << QList<bool>{false} << QStringList{question} << 1;
    QTest::newRow("asked in English")
        << QByteArray("http://a/\r\n") << 0 << QList<bool>{false}
        << QStringList{"Velaro did not end normally last time. Reopen the page that was open then?"}
        << 1;
}

void TestAddressServices::crashRecovery()
{
    QFETCH(QByteArray, journal);
    QFETCH(int, language);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, asked);
    QFETCH(int, pages);
    Fixture f;
    if (!journal.isNull())
        f.env.writeFile(QStringLiteral("app/OpenPages.journal"), journal);
    f.prompter.answers = answers;
    f.language = language;
    f.start();
    QCOMPARE(f.prompter.asked, asked);
    QCOMPARE(f.pages->count(), pages);
    if (pages == 2)
        QCOMPARE(f.calls(), (QStringList{"1: Stop", "1: Navigate http://a/", "2: Navigate http://b/"}));
    // This run's journal replaces the old one; a normal end removes it.
    QTRY_COMPARE(QFile::exists(f.address->journalPath()), true);
    f.address->SaveLastVisit(f.address->lastVisitPath());
    QVERIFY(!QFile::exists(f.address->journalPath()));
    QVERIFY(QFile::exists(f.address->lastVisitPath()));
}

void TestAddressServices::clearingAsksFirst()
{
    Fixture f;
    f.start();
    f.address->navigator().commit(QStringLiteral("www.kept.com"));
    f.address->Savehist(f.address->historyPath());

    f.prompter.answers = {false};
    QCOMPARE(f.address->clearAddressRecords(), AddressServices::ClearOutcome::Declined);
    QCOMPARE(f.prompter.asked, QStringList{"确实要清空网址栏地址记录吗？"});
    QCOMPARE(f.address->lists().typedTexts(), QStringList{"www.kept.com"});

    f.prompter.answers = {true};
    QCOMPARE(f.address->clearAddressRecords(), AddressServices::ClearOutcome::HistoryFileRemoved);
    QVERIFY(f.address->lists().typed().isEmpty());
    QCOMPARE(f.barTexts.last(), QString());
    f.prompter.answers = {true};
    QCOMPARE(f.address->clearAddressRecords(), AddressServices::ClearOutcome::Cleared);
}

void TestAddressServices::endBeforeTheListsWereReadKeepsTheFiles()
{
    Fixture f;
    const QByteArray history("http://kept/\r\n");
    const QByteArray lastVisit("http://open/\r\n");
    f.env.writeFile(QStringLiteral("app/history.ini"), history);
    f.env.writeFile(QStringLiteral("app/LastVisitUrl.ini"), lastVisit);
    f.build();
    // The exit sequence runs before the deferred start-up read anything.
    f.address->Savehist(f.address->historyPath());
    f.address->SaveLastVisit(f.address->lastVisitPath());
    f.core.reset();
    QFile historyFile(f.env.appPath() + "history.ini");
    QFile lastVisitFile(f.env.appPath() + "LastVisitUrl.ini");
    QVERIFY(historyFile.open(QIODevice::ReadOnly) && lastVisitFile.open(QIODevice::ReadOnly));
    QCOMPARE(historyFile.readAll(), history);
    QCOMPARE(lastVisitFile.readAll(), lastVisit);
}

void TestAddressServices::pagesThatShowNothingYetKeepTheirAddress()
{
    // A page still loading its first address and a restored page never shown are kept with the
    // address they load, in their place, by the journal and by a normal end alike.
    Fixture f;
    f.start();
    const int loading = f.pages->gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    f.view(loading)->commitOnNavigate = false;
    f.view(loading)->Navigate(QStringLiteral("http://loading/"));
    QCOMPARE(f.view(loading)->LocationURL(), QString());
    const int unshown = f.pages->gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    f.view(unshown)->deferLoad(QStringLiteral("http://later/"),
                               QStringLiteral("Later\tpage\r\ntitle"));
    const int shown = f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://shown/"));
    f.view(shown)->raiseLoad(QStringLiteral("http://shown/"), QStringLiteral("Shown"));

    const QByteArray lines("about:blank\r\nhttp://loading/\r\nhttp://later/\r\nhttp://shown/\r\n");
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_COMPARE(read(f.address->journalPath()), lines);
    f.address->SaveLastVisit(f.address->lastVisitPath());
    QCOMPARE(read(f.address->lastVisitPath()), lines);

    // The titles beside it, each on its line; the unshown page keeps the title it came with.
    LastVisitList next;
    next.ReadLastVisit(f.address->lastVisitPath());
    next.ReadTitles(LastVisitList::titlesPath(f.address->lastVisitPath()));
    QCOMPARE(next.addresses(),
             (QStringList{"about:blank", "http://loading/", "http://later/", "http://shown/"}));
    QCOMPARE(next.takeTitle(QStringLiteral("http://later/")), QStringLiteral("Later page  title"));
    QCOMPARE(next.takeTitle(QStringLiteral("http://shown/")), QStringLiteral("Shown"));
    QCOMPARE(next.takeTitle(QStringLiteral("http://shown/")), QString());
}

QTEST_GUILESS_MAIN(TestAddressServices)
#include "tst_addressservices.moc"
