/*
 * Checks how PageEvents turns events raised by fake browser views into PageSet state: tab captions
 * and the window caption, load pictures, progress and status text, pop-ups, windows closing, links
 * diverted in new-page mode, filtered addresses and pages opened only for a download. The Fixture
 * wires in a filter that is switched on and blocks the addresses listed in blocked. It also
 * records each visit number and marks start-up as finished. Tests open views through
 * PageSet::gotopage, raise one event on the fake, and check PageSet fields, spied signals or the
 * page count. Some effects are deferred, so QTRY_COMPARE and qWait let the event loop run before
 * the result is checked.
 */
#include "fakebrowserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    PageSet pages{settings, factory};
    PageEvents events{pages};
    QStringList blocked;
    QList<int> visits;

    Fixture()
    {
        // The first callback reports filtering as enabled. The second is an exact list lookup, so
        // the "case and blanks" row only blocks if PageEvents normalizes the address before
        // calling it.
        events.setFilter([] { return true; },
                         [this](const QString &address) { return blocked.contains(address); });
        // Collects each number passed to the visit recorder, in call order.
        events.setVisitRecorder([this](int number) { visits << number; });
        // Marks start-up as finished by default. Diverting links depends on this, and the
        // new-page-mode test sets it per row.
        events.setLoadFinished(true);
    }
    FakeBrowserView *view(int position) const
    {
        return static_cast<FakeBrowserView *>(pages.viewAt(position));
    }
    FakeBrowserView *open(const QString &address)
    {
        // gotopage returns the new page's position, which is turned into its fake view.
        return view(pages.gotopage(PageSet::NewPage, address));
    }
};

} // namespace

class TestPageEvents : public QObject
{
    Q_OBJECT
private slots:
    void titleUpdatesTabListAndCaption();
    void titleOfBackgroundPageLeavesTheCaption();
    void downloadPicturesAndVisits();
    void progressOnlyForCurrentPage_data();
    void progressOnlyForCurrentPage();
    void popupGetsAPage();
    void popupAtPageLimitReplacesTheOpener();
    void windowClosing_data();
    void windowClosing();
    void newPageModeDivertsFollowedLinks_data();
    void newPageModeDivertsFollowedLinks();
    void filteredNavigation_data();
    void filteredNavigation();
    void pageOpenedOnlyForADownloadGoes_data();
    void pageOpenedOnlyForADownloadGoes();
};

void TestPageEvents::titleUpdatesTabListAndCaption()
{
    Fixture f;
    f.open(QStringLiteral("http://a/"));
    FakeBrowserView *second = f.open(QStringLiteral("http://b/"));
    // Only the current page's title reaches the window caption, so the second page is made current
    // first.
    f.pages.select(2);
    QSignalSpy caption(&f.pages, &PageSet::windowCaptionChanged);
    // At 41 characters the title is over the tab limit. It is cut to 37 characters plus "...",
    // which gives 40.
    const QString title = QStringLiteral("A title of exactly forty-one characters!!");
    QCOMPARE(title.size(), 41);
    second->raiseTitle(title);

    QCOMPARE(caption.count(), 1);
    // The window caption keeps the full, uncut title plus a fixed suffix.
    QCOMPARE(caption.at(0).at(0).toString(), title + QStringLiteral(" - Velaro 1.23"));
    const QString shortened = title.left(37) + QStringLiteral("...");
    QCOMPARE(f.pages.pageAt(2).caption, shortened);
    // The tooltip is the shortened caption, a CRLF, and then the page's address.
    QCOMPARE(f.pages.pageAt(2).toolTip, shortened + QStringLiteral("\r\nhttp://b/"));
    // windowList is 0-based, so index 1 is page 2. Its entry is the mnemonic "&2." followed by the
    // shortened caption.
    QCOMPARE(f.pages.windowList().at(1), QStringLiteral("&2.") + shortened);
}

void TestPageEvents::titleOfBackgroundPageLeavesTheCaption()
{
    Fixture f;
    f.open(QStringLiteral("http://a/"));
    FakeBrowserView *background = f.open(QStringLiteral("http://b/"));
    QSignalSpy caption(&f.pages, &PageSet::windowCaptionChanged);
    background->raiseTitle(QStringLiteral("Background"));
    // A background page's title updates only its own tab caption.
    QCOMPARE(caption.count(), 0);
    QCOMPARE(f.pages.pageAt(2).caption, QStringLiteral("Background"));

    // In full screen the title bar is left alone even for the current page.
    f.pages.setFullScreen(true);
    // Page 1 is current here, yet full-screen mode suppresses the caption signal.
    f.view(1)->raiseTitle(QStringLiteral("Front"));
    QCOMPARE(caption.count(), 0);
}

void TestPageEvents::downloadPicturesAndVisits()
{
    Fixture f;
    FakeBrowserView *view = f.open(QStringLiteral("http://a/"));
    QSignalSpy changed(&f.pages, &PageSet::pageChanged);
    // Simulates a whole load of the current address, finishing with a 50-character title.
    view->raiseLoad(QStringLiteral("http://a/"), QString(50, QLatin1Char('t')));
    // Loading, then finished with the full title, then idle once settled.
    QCOMPARE(f.pages.pageAt(1).picture, TabPicture::Complete);
    QCOMPARE(f.pages.pageAt(1).caption, QString(50, QLatin1Char('t')));
    QTRY_COMPARE(f.pages.pageAt(1).picture, TabPicture::Idle);
    // One visit for the committed navigation and one for the finished download.
    QCOMPARE(f.visits, (QList<int>{1, 1}));
}

void TestPageEvents::progressOnlyForCurrentPage_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expectedValue");
    QTest::addColumn<int>("expectedMaximum");

    QTest::newRow("ordinary") << 40 << 100 << 40 << 100;
    // A maximum of zero or less is raised to 1, and negative progress is clamped to 0.
    QTest::newRow("maximum 0 becomes 1") << 0 << 0 << 0 << 1;
    QTest::newRow("negative maximum becomes 1") << 5 << -3 << 5 << 1;
    QTest::newRow("negative progress becomes 0") << -1 << 100 << 0 << 100;
}

void TestPageEvents::progressOnlyForCurrentPage()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(int, expectedValue);
    QFETCH(int, expectedMaximum);

    Fixture f;
    FakeBrowserView *current = f.open(QStringLiteral("http://a/"));
    FakeBrowserView *background = f.open(QStringLiteral("http://b/"));
    QSignalSpy spy(&f.pages, &PageSet::progressChanged);
    QSignalSpy status(&f.pages, &PageSet::statusTextChanged);
    // Events from the background page are dropped, so neither spy fires.
    emit background->progressChange(10, 100);
    emit background->statusTextChange(QStringLiteral("hidden"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(status.count(), 0);
    emit current->progressChange(progress, maximum);
    emit current->statusTextChange(QStringLiteral("http://link/"));
    // Only the current page's event is forwarded, with its values clamped.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), expectedValue);
    QCOMPARE(spy.at(0).at(1).toInt(), expectedMaximum);
    QCOMPARE(status.at(0).at(0).toString(), QStringLiteral("http://link/"));
}

void TestPageEvents::popupGetsAPage()
{
    Fixture f;
    FakeBrowserView *opener = f.open(QStringLiteral("http://a/"));
    // raiseNewWindow returns the view that the pop-up will be shown in.
    BrowserView *target = opener->raiseNewWindow();
    QCOMPARE(f.pages.count(), 2);
    QCOMPARE(target, f.pages.viewAt(2));
    QVERIFY(target != opener);
    // The pop-up's page loads nothing of its own; the engine fills it.
    QVERIFY(static_cast<FakeBrowserView *>(target)->calls().isEmpty());
}

void TestPageEvents::popupAtPageLimitReplacesTheOpener()
{
    Fixture f;
    // Enables a limit of two pages, which the two opens below reach.
    f.pages.setPageLimit(true, 2);
    f.open(QStringLiteral("http://a/"));
    FakeBrowserView *opener = f.open(QStringLiteral("http://b/"));
    // At the limit, no page is added and the pop-up is sent to its opener's own view.
    QCOMPARE(opener->raiseNewWindow(), opener);
    QCOMPARE(f.pages.count(), 2);
}

void TestPageEvents::windowClosing_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("closing");
    QTest::addColumn<QStringList>("expectedAddresses");
    QTest::addColumn<int>("expectedCurrent");

    // Closing the only page leaves a blank one. Per the final check, this is the only row that
    // sets lastPageClosed.
    QTest::newRow("only page leaves a blank page") << 1 << 1 << 1 << QStringList{"about:blank"} << 1;
    QTest::newRow("background page goes, current stays")
        << 3 << 1 << 3 << QStringList{"http://p/1", "http://p/2"} << 1;
    QTest::newRow("current last page: the new last one is selected")
        << 3 << 3 << 3 << QStringList{"http://p/1", "http://p/2"} << 2;
    // Page 3 moves up into position 2 and stays selected there.
    QTest::newRow("current middle page: its position is kept")
        << 3 << 2 << 2 << QStringList{"http://p/1", "http://p/3"} << 2;
}

void TestPageEvents::windowClosing()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(int, closing);
    QFETCH(QStringList, expectedAddresses);
    QFETCH(int, expectedCurrent);

    Fixture f;
    for (int i = 1; i <= pages; ++i)
        f.open(QStringLiteral("http://p/%1").arg(i));
    f.pages.select(current);
    emit f.view(closing)->windowClosing();

    QStringList addresses;
    for (int i = 1; i <= f.pages.count(); ++i)
        addresses << f.view(i)->LocationURL();
    QCOMPARE(addresses, expectedAddresses);
    QCOMPARE(f.pages.currentPosition(), expectedCurrent);
    QCOMPARE(f.pages.windowList().size(), f.pages.count());
    QCOMPARE(f.pages.lastPageClosed(), pages == 1);
}

void TestPageEvents::newPageModeDivertsFollowedLinks_data()
{
    QTest::addColumn<bool>("newPageMode");
    QTest::addColumn<bool>("loadFinished");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("diverted");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("target");

    using Kind = BrowserView::NavigationKind;
    const QString web = QStringLiteral("http://a/");
    const QString next = QStringLiteral("http://b/");
    // A link is diverted only when every condition holds: new-page mode is on, start-up has
    // finished, the main frame is navigating, the kind is Link, and neither address is a local
    // file.
    QTest::newRow("link in new-page mode opens a new page") << true << true << true << int(Kind::Link) << true << web << next;
    QTest::newRow("secure link in new-page mode opens a new page") << true << true << true << int(Kind::Link) << true << web << "https://b/";
    // Opened again it would lose its method and body: it goes on in its page.
    QTest::newRow("form in new-page mode stays") << true << true << true << int(Kind::Form) << false << web << next;
    QTest::newRow("link of a local file stays") << true << true << true << int(Kind::Link) << false << "file:///tmp/a.html" << next;
    QTest::newRow("link to a local file stays") << true << true << true << int(Kind::Link) << false << web << "file:///etc/hosts";
    QTest::newRow("link in normal mode stays") << false << true << true << int(Kind::Link) << false << web << next;
    QTest::newRow("frame navigation stays") << true << true << false << int(Kind::Link) << false << web << next;
    QTest::newRow("before the start-up has finished it stays") << true << false << true << int(Kind::Link) << false << web << next;
    QTest::newRow("the program's own load stays") << true << true << true << int(Kind::Program) << false << web << next;
    QTest::newRow("reload stays") << true << true << true << int(Kind::Reload) << false << web << next;
}

void TestPageEvents::newPageModeDivertsFollowedLinks()
{
    QFETCH(bool, newPageMode);
    QFETCH(bool, loadFinished);
    QFETCH(bool, mainFrame);
    QFETCH(int, kind);
    QFETCH(bool, diverted);
    QFETCH(QString, opener);
    QFETCH(QString, target);

    Fixture f;
    f.events.setLoadFinished(loadFinished);
    FakeBrowserView *view = f.open(opener);
    if (newPageMode)
        f.pages.toolopennew();
    // A true return cancels the navigation in the original page.
    const bool cancelled = view->raiseBeforeNavigate(target, mainFrame,
                                                     BrowserView::NavigationKind(kind));
    QCOMPARE(cancelled, diverted);
    QCOMPARE(f.pages.count(), diverted ? 2 : 1);
    if (diverted) {
        QCOMPARE(f.view(2)->LocationURL(), target);
        // The diverted link opens in a new page, while page 1 stays current.
        QCOMPARE(f.pages.currentPosition(), 1);
    }
}

void TestPageEvents::filteredNavigation_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("pageShowedSomething");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<int>("expectedCount");

    QTest::newRow("listed address is blocked") << "http://bad/" << true << true << 2;
    QTest::newRow("case and blanks do not matter") << "  HTTP://BAD/ " << true << true << 2;
    // Only a whole-address match blocks, so a longer address that starts with an entry passes.
    QTest::newRow("address that only begins with an entry passes") << "http://bad/more" << true << false << 2;
    // A new page that has shown nothing and whose first address is blocked is closed.
    QTest::newRow("new page whose first address is blocked disappears") << "http://bad/" << false << true << 1;
}

void TestPageEvents::filteredNavigation()
{
    QFETCH(QString, address);
    QFETCH(bool, pageShowedSomething);
    QFETCH(bool, blocked);
    QFETCH(int, expectedCount);

    Fixture f;
    f.blocked << QStringLiteral("http://bad/");
    f.open(QStringLiteral("http://first/"));
    // Opens the second page that the filter test works on.
    const int position = f.pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    FakeBrowserView *view = f.view(position);
    if (pageShowedSomething)
        view->setLocation(QStringLiteral("http://shown/"));
    QCOMPARE(view->raiseBeforeNavigate(address), blocked);
    // Closing waits until the event has returned.
    QCOMPARE(f.pages.count(), 2);
    // Waits for the deferred close. The qWait and the second check then confirm that nothing else
    // closes later.
    QTRY_COMPARE(f.pages.count(), expectedCount);
    QTest::qWait(10);
    QCOMPARE(f.pages.count(), expectedCount);
    // Whether or not the page closes, page 1 stays current.
    QCOMPARE(f.pages.currentPosition(), 1);
}

void TestPageEvents::pageOpenedOnlyForADownloadGoes_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("expectedCount");

    // A page with no location has shown nothing, so a download started from it removes the page.
    QTest::newRow("nothing shown yet: the page goes") << "" << 1;
    QTest::newRow("a page that shows something stays") << "http://shown/" << 2;
}

void TestPageEvents::pageOpenedOnlyForADownloadGoes()
{
    QFETCH(QString, shown);
    QFETCH(int, expectedCount);
    Fixture f;
    f.open(QStringLiteral("http://first/"));
    FakeBrowserView *view = f.view(f.pages.gotopage(PageSet::NewPageForCaller, QStringLiteral("new")));
    view->setLocation(shown);
    emit view->downloadStarted();
    // Lets the deferred close run before the count is checked.
    QTest::qWait(10);
    QCOMPARE(f.pages.count(), expectedCount);
    QCOMPARE(f.pages.currentPosition(), 1);
}

QTEST_GUILESS_MAIN(TestPageEvents)
#include "tst_pageevents.moc"
