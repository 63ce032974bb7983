/*
 * Tests BarNavigation's two decisions, calling both directly with table rows. decide takes a
 * navigation inside an explorer bar page: the bar's kind, the URL, the navigation kind, whether it
 * is in the main frame, and whether the bar's start has finished. It answers with Stay, OpenPage,
 * Update or Drop. mailNewWindow chooses whether a new window opened by the mail bar becomes a new
 * page.
 */
#include "bars/barnavigation.h"

#include <QTest>

using namespace BarNavigation;
using Kind = BrowserView::NavigationKind;

// These declarations let the enums serve as QTest data columns and as QFETCH types.
Q_DECLARE_METATYPE(BarNavigation::BarKind)
Q_DECLARE_METATYPE(BarNavigation::Outcome)
Q_DECLARE_METATYPE(BrowserView::NavigationKind)

class TestBarNavigation : public QObject
{
    Q_OBJECT
private slots:
    void decide_data();
    void decide();
    void mailNewWindow_data();
    void mailNewWindow();
};

void TestBarNavigation::decide_data()
{
    QTest::addColumn<BarKind>("bar");
    QTest::addColumn<QString>("url");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("loadFinished");
    QTest::addColumn<Outcome>("outcome");

    // The short aliases keep each row on one line. The columns run bar, url, kind, mainFrame,
    // loadFinished, outcome.
    const auto S = BarKind::Search, M = BarKind::Mail, H = BarKind::History;
    // Before the start has finished, and the program's own loads, stay in the bar.
    QTest::newRow("search page loading at start") << S << "file:///data/html/search.htm" << Kind::Program << true << false << Outcome::Stay;
    QTest::newRow("a link before the start finished") << S << "http://s.test/?q=a" << Kind::Link << true << false << Outcome::Stay;
    QTest::newRow("a reload after an update") << M << "file:///data/html/email.htm" << Kind::Reload << true << true << Outcome::Stay;
    // The search bar.
    QTest::newRow("search: a GET search opens as a page") << S << "https://s.test/find?q=a+b" << Kind::Form << true << true << Outcome::OpenPage;
    QTest::newRow("search: a link opens as a page") << S << "http://s.test/" << Kind::Link << true << true << Outcome::OpenPage;
    QTest::newRow("search: ftp opens as a page") << S << "ftp://files.test/" << Kind::Link << true << true << Outcome::OpenPage;
    // The Update check is case-sensitive: "searchUpdate" asks for the update, while "searchupdate"
    // opens as an ordinary page.
    QTest::newRow("search: Update asks for the update") << S << "http://maker.test/searchUpdate" << Kind::Link << true << true << Outcome::Update;
    QTest::newRow("search: update in lower case is a page") << S << "http://maker.test/searchupdate" << Kind::Link << true << true << Outcome::OpenPage;
    // In the search bar's main frame, file: and data: URLs are dropped instead of opening as
    // pages.
    QTest::newRow("search: a local file stays out") << S << "file:///etc/passwd" << Kind::Link << true << true << Outcome::Drop;
    QTest::newRow("search: data stays out") << S << "data:text/html,x" << Kind::Link << true << true << Outcome::Drop;
    // The pages' own frames load in place with web content only.
    QTest::newRow("search: a frame loads in place") << S << "http://ads.test/" << Kind::Other << false << true << Outcome::Stay;
    QTest::newRow("mail: an https frame loads in place") << M << "https://mail.test/login" << Kind::Link << false << true << Outcome::Stay;
    QTest::newRow("search: an empty frame loads") << S << "about:blank" << Kind::Other << false << true << Outcome::Stay;
    // A URL ending in Update inside a frame is not treated as an update request.
    QTest::newRow("search: a frame ending in Update loads, asks nothing") << S << "https://maker.test/searchUpdate" << Kind::Link << false << true << Outcome::Stay;
    QTest::newRow("search: a file frame stays out") << S << "file:///etc/passwd" << Kind::Other << false << true << Outcome::Drop;
    QTest::newRow("mail: a data frame stays out") << M << "data:text/html,x" << Kind::Other << false << true << Outcome::Drop;
    QTest::newRow("search: a bar-page frame stays out") << S << "velaro-bar:/search" << Kind::Other << false << true << Outcome::Drop;
    QTest::newRow("mail: an ftp frame stays out") << M << "ftp://files.test/" << Kind::Other << false << true << Outcome::Drop;
    QTest::newRow("search: javascript in a frame stays out") << S << "javascript:alert(1)" << Kind::Link << false << true << Outcome::Drop;
    // The search bar drops the history scheme even in its main frame.
    QTest::newRow("search: the history scheme stays out") << S << "velaro-history:/" << Kind::Link << true << true << Outcome::Drop;
    // The mail bar: its own navigations go nowhere; log-ins come through new windows.
    QTest::newRow("mail: a plain link is dropped") << M << "https://mail.test/" << Kind::Link << true << true << Outcome::Drop;
    QTest::newRow("mail: Update asks for the update") << M << "http://maker.test/mailUpdate" << Kind::Link << true << true << Outcome::Update;
    QTest::newRow("mail: update in lower case is dropped") << M << "http://maker.test/mailupdate" << Kind::Link << true << true << Outcome::Drop;
    // The history bar.
    QTest::newRow("history: its own pages stay") << H << "velaro-history:/site?host=a.test" << Kind::Link << true << true << Outcome::Stay;
    QTest::newRow("history: a listed address opens as a page") << H << "https://a.test/x" << Kind::Link << true << true << Outcome::OpenPage;
    QTest::newRow("history: a listed file opens as a page") << H << "file:///home/u/a.html" << Kind::Link << true << true << Outcome::OpenPage;
    QTest::newRow("history: javascript is dropped") << H << "javascript:alert(1)" << Kind::Link << true << true << Outcome::Drop;
    // In the history bar, a frame is dropped even when it uses the bar's own scheme.
    QTest::newRow("history: a frame is dropped") << H << "velaro-history:/" << Kind::Other << false << true << Outcome::Drop;
}

void TestBarNavigation::decide()
{
    QFETCH(BarKind, bar);
    QFETCH(QString, url);
    QFETCH(Kind, kind);
    QFETCH(bool, mainFrame);
    QFETCH(bool, loadFinished);
    QFETCH(Outcome, outcome);
    // The braces build decide's argument in the same order as the columns.
    QCOMPARE(BarNavigation::decide({bar, QUrl(url), kind, mainFrame, loadFinished}), outcome);
}

void TestBarNavigation::mailNewWindow_data()
{
    QTest::addColumn<bool>("currentIsBlank");
    QTest::addColumn<bool>("canAddPage");
    QTest::addColumn<bool>("newPage");

    // The columns are currentIsBlank, canAddPage, and whether the answer should be NewPage. A
    // blank current page is used even when a page could be added.
    QTest::newRow("a blank current page takes the log-in") << true << true << false;
    QTest::newRow("beside a shown page: a new page") << false << true << true;
    // At the page limit the current page is used even though it is not blank.
    QTest::newRow("at the page limit: the current page") << false << false << false;
}

void TestBarNavigation::mailNewWindow()
{
    QFETCH(bool, currentIsBlank);
    QFETCH(bool, canAddPage);
    QFETCH(bool, newPage);
    // The test checks only NewPage against any other target.
    QCOMPARE(BarNavigation::mailNewWindow(currentIsBlank, canAddPage) == NewWindowTarget::NewPage,
             newPage);
}

QTEST_GUILESS_MAIN(TestBarNavigation)
#include "tst_barnavigation.moc"
