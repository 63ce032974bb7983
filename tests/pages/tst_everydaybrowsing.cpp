/*
 * Drives a whole MainWindow through MainWindowFixture to test everyday page handling. It covers
 * reopening closed pages, the recently closed menu and its file across runs, middle clicks on
 * links and tabs, dragging tabs, and page titles kept beside history. The helpers work on the
 * fixture's PageSet, whose positions count from 1 while tab bar indexes count from 0, and on fake
 * views that record calls and hold a history blob. Commands are reached by triggering named
 * actions, the same way menus and keys reach them. Two slots start a second Fixture after the
 * first is destroyed, copying files over by hand to act as a restart.
 */
#include "address/addresslists.h"
#include "address/addressservices.h"
#include "bars/historypages.h"
#include "base/actionregistry.h"
#include "mainwindowfixture.h"
#include "pages/pageset.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

using Fixture = MainWindowFixture;

// Starts the program; its first page shows the blank page.
void startBlank(Fixture &f)
{
    f.start();
    // Position 1 is the page the program starts with. Setting it to about:blank keeps it out of
    // the closed list.
    f.view(1)->setLocation(QStringLiteral("about:blank"));
}

// Opens a page that shows url with title; its view keeps a history named after the address.
int openPage(Fixture &f, const QString &url, const QString &title)
{
    const int position = f.pages->gotopage(PageSet::NewPage, url);
    // raiseLoad makes the fake view report url and title as the page it has loaded.
    f.view(position)->raiseLoad(url, title);
    // This blob is what closing hands to the closed list and what reopening passes to
    // RestoreHistory.
    f.view(position)->history = "history of " + url.toUtf8();
    return position;
}

QStringList addresses(const Fixture &f)
{
    QStringList list;
    // Positions run from 1 to count.
    for (int i = 1; i <= f.pages->count(); ++i)
        list << f.pages->viewAt(i)->LocationURL();
    return list;
}

QStringList closedAddresses(const Fixture &f)
{
    QStringList list;
    for (const ClosedPage &page : f.pages->closedPages().pages())
        list << page.address;
    return list;
}

QList<QAction *> closedMenuItems(const Fixture &f)
{
    QList<QAction *> items;
    QMenu *menu = f.action("winclosed")->menu();
    // The menu may not exist. Only visible entries named closedpage are counted, so hidden entries
    // and other items in the menu are left out.
    for (QAction *item : menu ? menu->actions() : QList<QAction *>()) {
        if (item->objectName() == QLatin1String("closedpage") && item->isVisible())
            items << item;
    }
    return items;
}

void closePageAt(Fixture &f, int position)
{
    f.pages->select(position);
    // Closing goes through the closemnu action on the selected page, as the menu command does.
    f.action("closemnu")->trigger();
}

} // namespace

class TestEverydayBrowsing : public QObject
{
    Q_OBJECT
private slots:
    void reopenGoesBackInTheOrderOfClosing();
    void recentlyClosedMenuAndRestart();
    void everyWayOfClosingIsReopenable_data();
    void everyWayOfClosingIsReopenable();
    void middleClickOnLinkOpensBehind_data();
    void middleClickOnLinkOpensBehind();
    void middleClickOnTabCloses_data();
    void middleClickOnTabCloses();
    void draggedTabTakesItsPageAlong();
    void historyKeepsTitlesBesideAddresses();
};

void TestEverydayBrowsing::reopenGoesBackInTheOrderOfClosing()
{
    Fixture f;
    startBlank(f);
    const int a = openPage(f, QStringLiteral("http://a/"), QStringLiteral("Alpha"));
    openPage(f, QStringLiteral("http://b/"), QStringLiteral("Beta"));
    // c is opened without openPage, so its view reports no load and has no history.
    const int c = f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
    // The pages are closed in the order c, then b at a + 1, then a, which leaves only the blank
    // page.
    closePageAt(f, c);
    closePageAt(f, a + 1);
    closePageAt(f, a);
    QCOMPARE(f.pages->count(), 1);
    QCOMPARE(closedAddresses(f), (QStringList{"http://a/", "http://b/", "http://c/"}));

    // Last closed first; a page whose view gave a history gets it back, one without is loaded.
    const struct
    {
        const char *address;
        const char *call;
    } expected[] = {{"http://a/", "RestoreHistory history of http://a/"},
                    {"http://b/", "RestoreHistory history of http://b/"},
                    {"http://c/", "RestoreHistory "}};
    // Each trigger reopens the front of the list as a new last page and makes it current.
    for (const auto &page : expected) {
        QVERIFY(f.action("winreopen")->isEnabled());
        f.action("winreopen")->trigger();
        const int current = f.pages->currentPosition();
        QCOMPARE(current, f.pages->count());
        QVERIFY2(f.view(current)->calls().startsWith(QString::fromLatin1(page.call)),
                 qPrintable(f.view(current)->calls().join(u'|')));
        // c's entry had an empty history, so RestoreHistory receives nothing and the page must
        // still end up at its address.
        if (f.view(current)->history.isEmpty())
            QCOMPARE(f.view(current)->LocationURL(), QString::fromLatin1(page.address));
    }
    // a is reopened first and lands at position 2, with its title as the caption.
    QCOMPARE(f.pages->pageAt(2).caption, QStringLiteral("Alpha"));
    QVERIFY(f.pages->closedPages().isEmpty());
    // Once the list is empty, the command is disabled.
    QVERIFY(!f.action("winreopen")->isEnabled());
    // The key reaches the command.
    QCOMPARE(f.action("winreopen")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
}

void TestEverydayBrowsing::recentlyClosedMenuAndRestart()
{
    QString saved;
    {
        Fixture f;
        startBlank(f);
        // Twelve pages are opened and closed one by one, but only ten entries appear in the menu.
        for (int i = 1; i <= 12; ++i) {
            const int position = openPage(f, QStringLiteral("http://p%1/").arg(i),
                                          QStringLiteral("Page & %1").arg(i));
            closePageAt(f, position);
        }
        // The last ten, the last closed first, titles shown as they are.
        const QList<QAction *> items = closedMenuItems(f);
        QCOMPARE(items.size(), 10);
        // In Qt action text a single & marks a mnemonic, so the menu doubles it to show the title
        // as it is.
        QCOMPARE(items.first()->text(), QStringLiteral("Page && 12"));
        QCOMPARE(items.last()->text(), QStringLiteral("Page && 3"));

        // Index 3 is p9, since the entries run 12, 11, 10, 9. Reopening it removes it from the
        // list, so p8 moves up to index 3.
        items.at(3)->trigger();
        QCOMPARE(f.view(f.pages->currentPosition())->calls().first(),
                 QStringLiteral("RestoreHistory history of http://p9/"));
        QCOMPARE(closedMenuItems(f).at(3)->text(), QStringLiteral("Page && 8"));

        const QString path = f.env.appPath() + QStringLiteral("ClosedPages.ini");
        // QTRY_VERIFY keeps running the event loop until the file exists, which allows it to be
        // written after a delay.
        QTRY_VERIFY(QFile::exists(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = QString::fromUtf8(file.readAll());
        // The file holds the newest entry first, one address, tab and raw title per CRLF line. p9
        // is absent because it was reopened.
        QVERIFY(saved.startsWith(QStringLiteral("http://p12/\tPage & 12\r\n")));
        QVERIFY(!saved.contains(QStringLiteral("http://p9/")));
    }

    // The next run lists them again and reopens them at their addresses.
    Fixture f;
    // The file is put in place before start, so the new run reads it while starting.
    f.env.writeFile(QStringLiteral("app/ClosedPages.ini"), saved.toUtf8());
    startBlank(f);
    QCOMPARE(closedMenuItems(f).first()->text(), QStringLiteral("Page && 12"));
    f.action("winreopen")->trigger();
    // The saved entry has no history, so reopening loads the address, and the saved title becomes
    // the caption.
    QCOMPARE(f.view(f.pages->currentPosition())->LocationURL(), QStringLiteral("http://p12/"));
    QCOMPARE(f.pages->pageAt(f.pages->currentPosition()).caption, QStringLiteral("Page & 12"));
}

void TestEverydayBrowsing::everyWayOfClosingIsReopenable_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("closed");
    QTest::newRow("close all") << "close all" << QStringList{"http://a/", "http://b/"};
    // b is selected, so it is kept and only a is listed.
    QTest::newRow("close all but this") << "all but this" << QStringList{"http://a/"};
    QTest::newRow("script closes its window") << "script" << QStringList{"http://a/"};
    // With PageLimit on and PageCnt 3, opening c reuses the current page b, so b is the page
    // listed as closed.
    QTest::newRow("page limit replaces the page") << "limit" << QStringList{"http://b/"};
    QTest::newRow("page limit takes a pop-up") << "pop-up" << QStringList{"http://b/"};
}

void TestEverydayBrowsing::everyWayOfClosingIsReopenable()
{
    QFETCH(QString, how);
    QFETCH(QStringList, closed);
    Fixture f;
    // Both limited rows need the limit reached: PageCnt 3 is filled by the blank page, a and b.
    const bool limited = how == QLatin1String("limit") || how == QLatin1String("pop-up");
    if (limited) {
        f.settings.setNumber(PageSet::PageLimit, 1);
        f.settings.setNumber(PageSet::PageCnt, 3);
    }
    startBlank(f);
    const int a = openPage(f, QStringLiteral("http://a/"), QStringLiteral("A"));
    const int b = openPage(f, QStringLiteral("http://b/"), QStringLiteral("B"));
    f.pages->select(b);
    if (how == QLatin1String("close all")) {
        // Close all asks for confirmation first, and the fake prompter answers yes.
        f.prompter.answers << true;
        f.action("clsallmnu")->trigger();
    } else if (how == QLatin1String("all but this")) {
        f.action("clsalltmnu")->trigger();
    } else if (how == QLatin1String("script")) {
        // a's view signals that a script has closed its window.
        emit f.view(a)->windowClosing();
    } else if (how == QLatin1String("limit")) {
        f.pages->gotopage(PageSet::NewPage, QStringLiteral("http://c/"));
        QCOMPARE(f.view(b)->LocationURL(), QStringLiteral("http://c/"));
    } else {
        // At the limit, a pop-up is given the opener's own view, so b's page is listed as closed.
        QCOMPARE(f.view(b)->raiseNewWindow(), f.view(b));
    }
    // Blank pages are never listed.
    QCOMPARE(closedAddresses(f), closed);
    // The menu shows one entry for each listed page.
    QCOMPARE(closedMenuItems(f).size(), closed.size());
}

void TestEverydayBrowsing::middleClickOnLinkOpensBehind_data()
{
    QTest::addColumn<bool>("limit");
    QTest::addColumn<bool>("alwaysActivate");
    QTest::addColumn<bool>("newPage");
    // The last column says whether a new page is expected.
    QTest::newRow("behind the page") << false << false << true;
    QTest::newRow("behind even when new pages come to the front") << false << true << true;
    // At the limit, with PageCnt 2 filled by the blank page and a, the link loads into a itself
    // and a is listed as closed.
    QTest::newRow("page limit reached: in the page itself") << true << false << false;
}

void TestEverydayBrowsing::middleClickOnLinkOpensBehind()
{
    QFETCH(bool, limit);
    QFETCH(bool, alwaysActivate);
    QFETCH(bool, newPage);
    Fixture f;
    f.settings.setNumber(PageSet::PageLimit, limit ? 1 : 0);
    f.settings.setNumber(PageSet::PageCnt, 2);
    f.settings.setFlagTF(PageSet::actnewwin, alwaysActivate);
    startBlank(f);
    const int a = openPage(f, QStringLiteral("http://a/"), QStringLiteral("A"));
    f.pages->select(a);
    const int pagesBefore = f.pages->count();

    // raiseNewBackgroundPage returns the view that the link is loaded into.
    BrowserView *target = f.view(a)->raiseNewBackgroundPage();
    QCOMPARE(f.pages->count(), pagesBefore + (newPage ? 1 : 0));
    // The current page stays a in every row, even with actnewwin set.
    QCOMPARE(f.pages->currentPosition(), a);
    QCOMPARE(target, newPage ? f.pages->viewAt(f.pages->count()) : f.view(a));
    QCOMPARE(closedAddresses(f), newPage ? QStringList() : QStringList{"http://a/"});
}

void TestEverydayBrowsing::middleClickOnTabCloses_data()
{
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("dropBlank"); // the first, blank page is closed before
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("currentAfter");

    const QStringList ab{"http://a/", "http://b/"};
    // The pages are blank at 1, a at 2 and b at 3. Closing b, which is behind the current a,
    // leaves a current at 2.
    QTest::newRow("a tab behind") << ab << false << 2 << 3
                                  << QStringList{"about:blank", "http://a/"} << 2;
    // Closing the current a at 2 moves b into position 2, and b becomes current.
    QTest::newRow("the current tab") << ab << false << 2 << 2
                                     << QStringList{"about:blank", "http://b/"} << 2;
    // Closing a, which is before the current b, shifts b down from 3 to 2, and b stays current.
    QTest::newRow("a tab before the current") << ab << false << 3 << 2
                                              << QStringList{"about:blank", "http://b/"} << 2;
    // With a as the only page, closing it leaves a new blank page rather than no page at all.
    QTest::newRow("the last page leaves a blank one")
        << QStringList{"http://a/"} << true << 1 << 1 << QStringList{"about:blank"} << 1;
    QTest::newRow("the last blank page stays") << QStringList{} << false << 1 << 1
                                               << QStringList{"about:blank"} << 1;
}

void TestEverydayBrowsing::middleClickOnTabCloses()
{
    QFETCH(QStringList, opened);
    QFETCH(bool, dropBlank);
    QFETCH(int, current);
    QFETCH(int, clicked);
    QFETCH(QStringList, left);
    QFETCH(int, currentAfter);
    Fixture f;
    startBlank(f);
    for (const QString &url : opened)
        openPage(f, url, url);
    if (dropBlank) {
        closePageAt(f, 1);
        QCOMPARE(addresses(f), opened);
    }
    f.pages->select(current);
    QTabBar *tabs = f.tabs();
    // tabRect takes an index that counts from 0, hence clicked - 1.
    QTest::mouseClick(tabs, Qt::MiddleButton, {}, tabs->tabRect(clicked - 1).center());
    QCOMPARE(addresses(f), left);
    QCOMPARE(f.pages->currentPosition(), currentAfter);
    // The tab bar must match the page set in count and in current index, counted from 0.
    QCOMPARE(tabs->count(), f.pages->count());
    QCOMPARE(tabs->currentIndex(), currentAfter - 1);
}

void TestEverydayBrowsing::draggedTabTakesItsPageAlong()
{
    Fixture f;
    startBlank(f);
    const int a = openPage(f, QStringLiteral("http://a/"), QStringLiteral("A"));
    openPage(f, QStringLiteral("http://b/"), QStringLiteral("B"));
    openPage(f, QStringLiteral("http://c/"), QStringLiteral("C"));
    f.pages->select(a);
    QTabBar *tabs = f.tabs();
    QVERIFY(tabs->isMovable());

    // What a drag of A's tab to the end does to the row.
    tabs->moveTab(a - 1, 3);
    QCOMPARE(addresses(f), (QStringList{"about:blank", "http://b/", "http://c/", "http://a/"}));
    QCOMPARE(f.pages->currentPosition(), 4);
    // The address box's list and the numbered window list both follow the new order.
    QCOMPARE(f.address->pageAddresses(),
             (QStringList{"about:blank", "http://b/", "http://c/", "http://a/"}));
    QCOMPARE(f.pages->windowList(),
             (QStringList{QStringLiteral("&1.新页面 1"), "&2.B", "&3.C", "&4.A"}));
    // Ctrl+Tab goes on from the new place.
    f.action("viewNext")->trigger();
    // From position 4, next wraps around to 1, and previous then goes back to a.
    QCOMPARE(f.pages->currentPosition(), 1);
    f.action("viewPre")->trigger();
    QCOMPARE(f.view(f.pages->currentPosition())->LocationURL(), QStringLiteral("http://a/"));

    // The row follows a move of the pages as well.
    f.pages->movePage(4, 2);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    QCOMPARE(texts, (QStringList{QStringLiteral("新页面 1"), "A", "B", "C"}));
    QCOMPARE(tabs->currentIndex(), 1);
}

void TestEverydayBrowsing::historyKeepsTitlesBesideAddresses()
{
    // The markup and the & in this title check escaping. The 2000-character title below checks
    // cutting at MaxTitleLength.
    const QString fish = QStringLiteral("<i>Fish & Chips</i>");
    QByteArray history;
    QByteArray titles;
    {
        Fixture f;
        startBlank(f);
        openPage(f, QStringLiteral("http://a/"), fish);
        openPage(f, QStringLiteral("http://b/"), QStringLiteral("新闻 ") + QString(2000, u'x'));
        openPage(f, QStringLiteral("http://c/"), QStringLiteral("Gone"));
        AddressLists &lists = f.address->lists();
        QCOMPARE(lists.titleOf(QStringLiteral("HTTP://A/")), fish);
        QCOMPARE(lists.titleOf(QStringLiteral("http://b/")).size(), AddressLists::MaxTitleLength);
        // Removing c from the visited list removes its title too.
        lists.removeVisited({QStringLiteral("http://c/")});
        QCOMPARE(lists.titleOf(QStringLiteral("http://c/")), QString());

        // The bar finds pages by title, escaped like everything else there.
        const auto titleOf = [&lists](const QString &address) { return lists.titleOf(address); };
        const struct
        {
            const char *text;
            QStringList found;
        } searches[] = {{"chips", {"http://a/"}}, {"新闻", {"http://b/"}}, {"gone", {}}};
        for (const auto &search : searches) {
            const HistoryPages::Request request{HistoryPages::Request::Page::Search, {},
                                                QString::fromUtf8(search.text)};
            const QString page = QString::fromUtf8(
                HistoryPages::page(request, lists.visited(), 0, titleOf));
            for (const QString &address : {"http://a/", "http://b/", "http://c/"}) {
                QCOMPARE(page.contains(QStringLiteral("data-address=\"%1\"").arg(address)),
                         search.found.contains(address));
            }
            // The title's markup never reaches the page unescaped.
            QVERIFY(!page.contains(QStringLiteral("<i>")));
        }
        const HistoryPages::Request site{HistoryPages::Request::Page::Site,
                                         {HistoryPages::Site::Kind::Host, "a"}, {}};
        // The site page for host a shows the title escaped as HTML.
        QVERIFY(QString::fromUtf8(HistoryPages::page(site, lists.visited(), 0, titleOf))
                    .contains(QStringLiteral("&lt;i&gt;Fish &amp; Chips&lt;/i&gt;")));

        lists.Savehist(lists.historyPath());
        QFile historyFile(lists.historyPath());
        QVERIFY(historyFile.open(QIODevice::ReadOnly));
        history = historyFile.readAll();
        // The history file keeps its form: addresses only.
        QVERIFY(!history.contains("Fish"));
        // Titles are kept in a separate file from the history.
        QFile titlesFile(lists.titlesPath());
        QVERIFY(titlesFile.open(QIODevice::ReadOnly));
        titles = titlesFile.readAll();
    }

    // The next run has them again.
    Fixture f;
    // Both files are copied into the new run's app folder before it starts.
    f.env.writeFile(QStringLiteral("app/history.ini"), history);
    f.env.writeFile(QStringLiteral("app/HistoryTitles.ini"), titles);
    startBlank(f);
    QCOMPARE(f.address->lists().titleOf(QStringLiteral("http://a/")), fish);
    // Only the start of b's title is compared, because the title was cut at MaxTitleLength.
    QVERIFY(f.address->lists().titleOf(QStringLiteral("http://b/")).startsWith(QStringLiteral("新闻 x")));
}

QTEST_MAIN(TestEverydayBrowsing)
#include "tst_everydaybrowsing.moc"
