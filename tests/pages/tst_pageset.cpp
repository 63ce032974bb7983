/*
 * Drives PageSet over views from FakeViewFactory and checks how pages are opened, placed,
 * numbered, closed and captioned. Each test builds its own Fixture, so SettingsStore reads a
 * settings file from a fresh TestEnv and the page set starts with no pages. Tests open pages with
 * gotopage or the menu-style calls, then read the state back through viewAt, pageAt, windowList,
 * currentPosition and the call log that each FakeBrowserView keeps. Positions are 1-based
 * throughout, and the helpers walk from 1 to count().
 */
#include "fakebrowserview.h"
#include "pages/pageset.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A page set over fake views, with the pages opened by address in the order given.
struct Fixture
{
    // Declared first because settings reads env.settingsFile(), and members are built in
    // declaration order.
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    // PageSet takes settings and factory, so both must be declared above it.
    PageSet pages{settings, factory};

    FakeBrowserView *view(int position) const
    {
        // The cast relies on every view being made by the FakeViewFactory handed to PageSet.
        return static_cast<FakeBrowserView *>(pages.viewAt(position));
    }
    // Gives each page's current address in tab order, position 1 first, so a test can see which
    // page was reused and which one was added.
    QStringList addresses() const
    {
        QStringList list;
        for (int i = 1; i <= pages.count(); ++i)
            list << view(i)->LocationURL();
        return list;
    }
    // Gives the number each page got when it was opened, in tab order. For example, closing page 2
    // of 1 2 3 and then opening another page gives 1 3 4.
    QStringList numbers() const
    {
        QStringList list;
        for (int i = 1; i <= pages.count(); ++i)
            list << QString::number(pages.pageAt(i).number);
        return list;
    }
};

} // namespace

class TestPageSet : public QObject
{
    Q_OBJECT
private slots:
    void gotopageTargets_data();
    void gotopageTargets();
    void newTabPlacement_data();
    void newTabPlacement();
    void windowListFollowsTabs();
    void pageNumbersOnlyGrow();
    void openAsCurrentPage_data();
    void openAsCurrentPage();
    void navNewPage();
    void newPageMenu();
    void closePageAt_data();
    void closePageAt();
    void captions_data();
    void captions();
    void alwaysOpenNewFollowsCurrentPage();
    void alwaysActivateIsStored();
};

// Each row opens openPages pages, capped at three when limit is true, and then calls gotopage
// once. The target is passed by reference, and expectedTarget is what gotopage leaves in it. Going
// by the row names, target 0 is the current page, 1 is a new page and 2 is a new page for the
// caller.
void TestPageSet::gotopageTargets_data()
{
    QTest::addColumn<int>("openPages");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("expectedReturn");
    QTest::addColumn<int>("expectedTarget");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<QString>("expectedCalls"); // on the view of the page that was used

    // Addresses made only of blanks, or empty, open nothing: the return is 0, the target stays as
    // passed and no view is called.
    QTest::newRow("blank-only address opens nothing") << 1 << false << 1 << "   " << 0 << 1 << 1 << "";
    QTest::newRow("empty address opens nothing") << 1 << false << 0 << "" << 0 << 0 << 1 << "";
    QTest::newRow("current page stops then navigates") << 1 << false << 0 << "http://a/" << 0 << 0 << 1 << "Stop|Navigate http://a/";
    QTest::newRow("homepage in the current page goes home") << 1 << false << 0 << "homepage" << 0 << 0 << 1 << "Stop|GoHome";
    QTest::newRow("HOMEPAGE is an address, not the home page") << 1 << false << 0 << "HOMEPAGE" << 0 << 0 << 1 << "Stop|Navigate HOMEPAGE";
    QTest::newRow("new page is loaded") << 1 << false << 1 << "http://b/" << 2 << 1 << 2 << "Navigate http://b/";
    QTest::newRow("new page for the caller loads nothing") << 1 << false << 2 << "new" << 2 << 2 << 2 << "";
    QTest::newRow("new page for the caller on homepage goes home") << 1 << false << 2 << "homepage" << 2 << 2 << 2 << "GoHome";
    // With three pages open and a cap of three, a new-page request falls back to the current page.
    // Return and target both become 0, and the view is stopped first, as for target 0.
    QTest::newRow("page limit reached: current page is used") << 3 << true << 1 << "http://c/" << 0 << 0 << 3 << "Stop|Navigate http://c/";
    QTest::newRow("page limit not reached") << 2 << true << 1 << "http://c/" << 3 << 1 << 3 << "Navigate http://c/";
    // A mail address meant for a new page goes through the current page without Stop, and the
    // target is reset to 0. The next row shows that the case-blind match also accepts a leading
    // blank and target 2.
    QTest::newRow("mail address for a new page goes through the current one") << 1 << false << 1 << "mailto:a@b.example" << 0 << 0 << 1 << "Navigate mailto:a@b.example";
    QTest::newRow("MAILTO in capitals is mail too") << 1 << false << 2 << " MAILTO:a@b.example" << 0 << 0 << 1 << "Navigate  MAILTO:a@b.example";
    QTest::newRow("mail address for the current page stops it as any address") << 1 << false << 0 << "mailto:a@b.example" << 0 << 0 << 1 << "Stop|Navigate mailto:a@b.example";
    // A target outside the known ones is left unchanged, and nothing is opened or called.
    QTest::newRow("unknown target does nothing") << 1 << false << -1 << "http://d/" << 0 << -1 << 1 << "";
}

void TestPageSet::gotopageTargets()
{
    QFETCH(int, openPages);
    QFETCH(bool, limit);
    QFETCH(int, target);
    QFETCH(QString, url);
    QFETCH(int, expectedReturn);
    QFETCH(int, expectedTarget);
    QFETCH(int, expectedCount);
    QFETCH(QString, expectedCalls);

    Fixture f;
    // The cap of three only counts in rows where limit is true.
    f.pages.setPageLimit(limit, 3);
    for (int i = 0; i < openPages; ++i)
        f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://open/%1").arg(i));
    // Clears the calls made while the pages were opened, so expectedCalls covers only the gotopage
    // under test.
    for (FakeBrowserView *view : f.factory.views())
        view->clearCalls();

    // gotopage may rewrite its target, so a copy is passed in and checked afterwards.
    int t = target;
    const int returned = f.pages.gotopage(t, url, {});
    QCOMPARE(returned, expectedReturn);
    QCOMPARE(t, expectedTarget);
    QCOMPARE(f.pages.count(), expectedCount);
    // A return of 0 means no new page was used, so the current page's view holds the calls.
    FakeBrowserView *used = returned ? f.view(returned) : f.view(f.pages.currentPosition());
    QCOMPARE(used->calls().join(QLatin1Char('|')), expectedCalls);
    // gotopage itself never brings a new page to the front.
    QCOMPARE(f.pages.currentPosition(), 1);
}

// NewWithCurBtn is read when the fourth page opens. "0" appends it at the end and "1" inserts it
// right after the current page. With pages 1 2 3 and page 1 current, "1" gives 1 4 2 3. With page
// 3 current, the spot after it is the end, so the order is 1 2 3 4.
void TestPageSet::newTabPlacement_data()
{
    QTest::addColumn<QString>("newWithCurBtn");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expectedOrder");

    QTest::newRow("0 appends at the end") << "0" << 1 << "1 2 3 4";
    QTest::newRow("1 goes right after the current tab") << "1" << 1 << "1 4 2 3";
    QTest::newRow("1 after the last tab is the end") << "1" << 3 << "1 2 3 4";
    QTest::newRow("not a number reads as 0") << "x" << 1 << "1 2 3 4";
}

void TestPageSet::newTabPlacement()
{
    QFETCH(QString, newWithCurBtn);
    QFETCH(int, current);
    QFETCH(QString, expectedOrder);

    Fixture f;
    for (int i = 1; i <= 3; ++i)
        f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://p/%1").arg(i));
    f.pages.select(current);
    // The setting is changed only after the first three pages exist, so it affects just the fourth
    // page.
    f.settings.setText(QStringLiteral("NewWithCurBtn"), newWithCurBtn);
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://p/4"));
    QCOMPARE(f.numbers().join(QLatin1Char(' ')), expectedOrder);
    // The current page stays where the user was.
    QCOMPARE(f.pages.pageAt(f.pages.currentPosition()).number, current);
}

// Before any page is opened, the window list holds a single fixed entry, and opening the first
// page leaves it as it is. Later entries are "&n." plus the caption, numbered by tab position. A
// page that is still loading shows placeholder text until setCaption gives it a title.
void TestPageSet::windowListFollowsTabs()
{
    Fixture f;
    f.settings.setText(QStringLiteral("NewWithCurBtn"), QStringLiteral("1"));
    QCOMPARE(f.pages.windowList(), QStringList{QStringLiteral("新页面1")});

    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    QCOMPARE(f.pages.windowList(), QStringList{QStringLiteral("新页面1")});
    f.pages.setCaption(1, QStringLiteral("A"), {});
    f.pages.setWindowListItem(1, QStringLiteral("A"));

    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    f.pages.setCaption(2, QStringLiteral("B"), {});
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    // The new page went in after the current (first) one and is still opening.
    QCOMPARE(f.pages.windowList(),
             (QStringList{QStringLiteral("&1.A"), QStringLiteral("&2.正在打开网页..."),
                          QStringLiteral("&3.B")}));

    // Closing position 2 renumbers the rest, so B moves from &3 to &2.
    f.pages.ClosePageAt(2);
    QCOMPARE(f.pages.windowList(), (QStringList{QStringLiteral("&1.A"), QStringLiteral("&2.B")}));
}

// Page numbers are never reused. After pages 1 2 3 are opened and 2 is closed, the next page gets
// 4, its default caption carries that 4, and nextPageNumber moves on to 5.
void TestPageSet::pageNumbersOnlyGrow()
{
    Fixture f;
    for (int i = 1; i <= 3; ++i)
        f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://p/%1").arg(i));
    f.pages.ClosePageAt(2);
    const int position = f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://p/4"));
    QCOMPARE(f.numbers(), (QStringList{"1", "3", "4"}));
    QCOMPARE(f.pages.pageAt(position).caption, QStringLiteral("新页面 4"));
    QCOMPARE(f.pages.nextPageNumber(), 5);
}

// The first page opens on currentAddress and stays current while a second page opens behind it.
// The limit is two pages only when limitReached is true. OpenAsCurrentPage reuses page 1 when its
// address is about:blank in any case, or when the limit is reached. Otherwise it adds a third page
// and brings it to the front.
void TestPageSet::openAsCurrentPage_data()
{
    QTest::addColumn<QString>("currentAddress");
    QTest::addColumn<bool>("limitReached");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<QString>("expectedCurrentAddress");

    QTest::newRow("blank current page is replaced") << "about:blank" << false << 2 << 1 << "http://new/";
    QTest::newRow("blank in capitals is blank too") << "ABOUT:BLANK" << false << 2 << 1 << "http://new/";
    QTest::newRow("page with content: new page in front") << "http://x/" << false << 3 << 3 << "http://new/";
    QTest::newRow("page limit reached: current page replaced") << "http://x/" << true << 2 << 1 << "http://new/";
}

void TestPageSet::openAsCurrentPage()
{
    QFETCH(QString, currentAddress);
    QFETCH(bool, limitReached);
    QFETCH(int, expectedCount);
    QFETCH(int, expectedCurrent);
    QFETCH(QString, expectedCurrentAddress);

    Fixture f;
    f.pages.gotopage(PageSet::NewPage, currentAddress);
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://second/"));
    // The limit is set after both pages exist, so it only bears on the OpenAsCurrentPage call.
    f.pages.setPageLimit(limitReached, 2);
    f.pages.OpenAsCurrentPage(QStringLiteral("http://new/"));
    QCOMPARE(f.pages.count(), expectedCount);
    QCOMPARE(f.pages.currentPosition(), expectedCurrent);
    QCOMPARE(f.pages.currentView()->LocationURL(), expectedCurrentAddress);
}

// NavNewPage keeps the address exactly as given, surrounding spaces included, and opens it behind
// the current page. Once the two-page limit is reached, it loads into the current page instead.
void TestPageSet::navNewPage()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://first/"));
    f.pages.NavNewPage(QStringLiteral(" http://cmd/ "));
    QCOMPARE(f.addresses(), (QStringList{"http://first/", " http://cmd/ "}));
    QCOMPARE(f.pages.currentPosition(), 1);

    f.pages.setPageLimit(true, 2);
    f.pages.NavNewPage(QStringLiteral("http://third/"));
    QCOMPARE(f.addresses(), (QStringList{"http://third/", " http://cmd/ "}));
}

// newPage's argument picks what the new page shows: 1 copies the current address, 2 opens
// about:blank, and 3 leaves the address empty and calls GoHome on the view. None of them moves the
// current page.
void TestPageSet::newPageMenu()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://here/"));
    f.pages.newPage(1);
    f.pages.newPage(2);
    f.pages.newPage(3);
    QCOMPARE(f.addresses(), (QStringList{"http://here/", "http://here/", "about:blank", ""}));
    QCOMPARE(f.view(4)->calls(), QStringList{QStringLiteral("GoHome")});
    QCOMPARE(f.pages.currentPosition(), 1);
}

// Closing the only page leaves one page on about:blank rather than none, and positions outside
// 1..count are ignored.
void TestPageSet::closePageAt_data()
{
    QTest::addColumn<QStringList>("open");
    QTest::addColumn<int>("closeAt");
    QTest::addColumn<QStringList>("expected");

    const QString blank = QStringLiteral("about:blank");
    QTest::newRow("last blank page stays") << QStringList{blank} << 1 << QStringList{blank};
    QTest::newRow("last page with content leaves a blank page") << QStringList{"http://a/"} << 1 << QStringList{blank};
    QTest::newRow("one of several goes") << QStringList{"http://a/", "http://b/", "http://c/"} << 2 << QStringList{"http://a/", "http://c/"};
    QTest::newRow("position beyond the tabs does nothing") << QStringList{"http://a/", "http://b/"} << 5 << QStringList{"http://a/", "http://b/"};
    QTest::newRow("position 0 does nothing") << QStringList{"http://a/"} << 0 << QStringList{"http://a/"};
}

void TestPageSet::closePageAt()
{
    QFETCH(QStringList, open);
    QFETCH(int, closeAt);
    QFETCH(QStringList, expected);

    Fixture f;
    for (const QString &address : open)
        f.pages.gotopage(PageSet::NewPage, address);
    f.pages.ClosePageAt(closeAt);
    QCOMPARE(f.addresses(), expected);
    // Whatever a row closes, some page must remain current.
    QVERIFY(f.pages.currentPosition() >= 1);
}

// shortenTitle keeps titles of up to 40 characters and cuts longer ones to 37 plus three dots, so
// the result is 40 long. Length is counted in QChar units, so 41 Chinese characters are cut the
// same way. windowCaptionFor puts the full, uncut title before a fixed suffix joined by " - ", and
// an empty title gives the suffix alone.
void TestPageSet::captions_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shortened");
    QTest::addColumn<QString>("windowCaption");

    const QString forty(40, QLatin1Char('x'));
    QTest::newRow("empty title") << "" << "" << "Velaro 1.23";
    QTest::newRow("short title") << "Example" << "Example" << "Example - Velaro 1.23";
    QTest::newRow("40 characters stay whole") << forty << forty << forty + " - Velaro 1.23";
    QTest::newRow("41 characters are cut to 37 and dots") << forty + "y" << QString(37, QLatin1Char('x')) + "..." << forty + "y - Velaro 1.23";
    QTest::newRow("Chinese counts characters") << QString(41, QChar(0x4E2D)) << QString(37, QChar(0x4E2D)) + "..." << QString(41, QChar(0x4E2D)) + " - Velaro 1.23";
}

void TestPageSet::captions()
{
    QFETCH(QString, title);
    QFETCH(QString, shortened);
    QFETCH(QString, windowCaption);
    QCOMPARE(PageSet::shortenTitle(title), shortened);
    QCOMPARE(PageSet::windowCaptionFor(title), windowCaption);
}

// toolopennew sets new-page mode on the current view only. alwaysOpenNew reports the mode of
// whichever page is current, so each switch between a page with the mode and one without emits
// alwaysOpenNewChanged once.
void TestPageSet::alwaysOpenNewFollowsCurrentPage()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    f.pages.toolopennew();
    QVERIFY(f.view(1)->newPageMode());
    QVERIFY(!f.view(2)->newPageMode());

    QSignalSpy changed(&f.pages, &PageSet::alwaysOpenNewChanged);
    f.pages.select(2);
    QVERIFY(!f.pages.alwaysOpenNew());
    f.pages.select(1);
    QVERIFY(f.pages.alwaysOpenNew());
    QCOMPARE(changed.count(), 2);
}

// toolactnew flips a setting stored as the text True or False under actnewwin. While it is True, a
// page opened with gotopage comes to the front. Once it is False, the current page stays where it
// is.
void TestPageSet::alwaysActivateIsStored()
{
    Fixture f;
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://a/"));
    f.pages.toolactnew();
    QCOMPARE(f.settings.text(QStringLiteral("actnewwin")), QStringLiteral("True"));
    const int position = f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://b/"));
    QCOMPARE(f.pages.currentPosition(), position);
    f.pages.toolactnew();
    QCOMPARE(f.settings.text(QStringLiteral("actnewwin")), QStringLiteral("False"));
    f.pages.gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    QCOMPARE(f.pages.currentPosition(), position);
}

QTEST_GUILESS_MAIN(TestPageSet)
#include "tst_pageset.moc"
