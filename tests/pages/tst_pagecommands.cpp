/*
 * Checks the PageCommands actions (closing, close-all with a confirmation, close-all-but-current,
 * previous/next, Home, and the tab hit test) against a PageSet built on fake views and a fake
 * prompter. Each test builds a fresh Fixture, opens pages from a short list of names, runs one
 * command and compares a compact text picture of the page list with the row's expected string. The
 * _data functions supply the rows, and each slot fetches them by column name.
 */
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "pages/pagecommands.h"
#include "pages/pageset.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QTest>

namespace {

// Members are built in declaration order, and that order is needed: settings reads
// env.settingsFile(), pages needs settings and factory, and commands needs pages and prompter.
struct Fixture
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    FakePrompter prompter;
    PageSet pages{settings, factory};
    PageCommands commands{pages, prompter};

    // "a b c" opens http://a/ ... ; "-" opens a blank page.
    void open(const QString &names, int current)
    {
        // SkipEmptyParts keeps doubled spaces from opening extra pages, so each name yields
        // exactly one NewPage.
        for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            pages.gotopage(PageSet::NewPage, name == QLatin1String("-")
                                                 ? QStringLiteral("about:blank")
                                                 : QStringLiteral("http://%1/").arg(name));
        }
        // Selection happens after every page is open, so current is a 1-based position in the
        // final list.
        pages.select(current);
    }
    // The pages by address, the current one in brackets: "a [b] c", "-" for a blank page.
    QString state() const
    {
        QStringList out;
        // Page positions run from 1 to count(), inclusive.
        for (int i = 1; i <= pages.count(); ++i) {
            QString name = pages.viewAt(i)->LocationURL();
            name = name == QLatin1String("about:blank") ? QStringLiteral("-")
                                                        : name.mid(7).chopped(1);
            out << (i == pages.currentPosition() ? QLatin1Char('[') + name + QLatin1Char(']') : name);
        }
        return out.join(QLatin1Char(' '));
    }
};

} // namespace

class TestPageCommands : public QObject
{
    Q_OBJECT
private slots:
    void close_data();
    void close();
    void closeAll_data();
    void closeAll();
    void closeAllButCurrent_data();
    void closeAllButCurrent();
    void previousAndNext_data();
    void previousAndNext();
    void homeInNewPageMode();
    void rightClickHitTest_data();
    void rightClickHitTest();
};

void TestPageCommands::close_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 blank page is never closed") << "-" << 1 << "[-]";
    QTest::newRow("1 page with content leaves a blank page") << "a" << 1 << "[-]";
    QTest::newRow("2 pages, close the first") << "a b" << 1 << "[b]";
    QTest::newRow("2 pages, close the last") << "a b" << 2 << "[a]";
    // Closing position 3 of five removes c. d moves up to position 3 and becomes current.
    QTest::newRow("5 pages, close the middle: the next takes its place") << "a b c d e" << 3 << "a b [d] e";
    QTest::newRow("5 pages, close the last: the new last is current") << "a b c d e" << 5 << "a b c [d]";
    QTest::newRow("2 blank pages: one goes") << "- -" << 2 << "[-]";
}

void TestPageCommands::close()
{
    QFETCH(QString, pages);
    QFETCH(int, current);
    QFETCH(QString, expected);
    Fixture f;
    f.open(pages, current);
    f.commands.Close();
    QCOMPARE(f.state(), expected);
    // The window list must shrink with the pages, one entry per page.
    QCOMPARE(f.pages.windowList().size(), f.pages.count());
}

void TestPageCommands::closeAll_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("No keeps every page") << "a b c d e" << false << "a b [c] d e";
    QTest::newRow("5 pages leave one blank page") << "a b c d e" << true << "[-]";
    QTest::newRow("first page blank: it is the one kept") << "- b c d e" << true << "[-]";
    QTest::newRow("2 pages") << "a b" << true << "[-]";
    QTest::newRow("1 blank page stays") << "-" << true << "[-]";
    QTest::newRow("1 page with content becomes blank") << "a" << true << "[-]";
}

void TestPageCommands::closeAll()
{
    QFETCH(QString, pages);
    QFETCH(bool, answer);
    QFETCH(QString, expected);
    Fixture f;
    // Selects the third page, or the last one if there are fewer. For "a b" there is one space,
    // giving qMin(3, 2) = 2.
    f.open(pages, qMin(3, int(pages.count(QLatin1Char(' '))) + 1));
    // Turns new-page mode on, so that the alwaysOpenNew check below can show that answering yes
    // turns it off and answering no leaves it on.
    f.pages.toolopennew();
    // Queues the reply that the fake prompter gives to the next question.
    f.prompter.answers << answer;
    f.commands.CloseAll();
    // Exactly one confirmation is asked, whatever the answer.
    QCOMPARE(f.prompter.asked, QStringList{QStringLiteral("您确信关闭所有打开的页面吗？")});
    QCOMPARE(f.state(), expected);
    QCOMPARE(f.pages.alwaysOpenNew(), !answer);
    // Closing all still keeps one page, so the last-page-closed state is never set.
    QVERIFY(!f.pages.lastPageClosed());
}

void TestPageCommands::closeAllButCurrent_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 page") << "a" << 1 << "[a]";
    QTest::newRow("2 pages, keep the second") << "a b" << 2 << "[b]";
    QTest::newRow("5 pages, keep the middle one") << "a b c d e" << 3 << "[c]";
    QTest::newRow("5 pages, keep the last one") << "a b c d e" << 5 << "[e]";
    QTest::newRow("kept page is blank") << "a - c" << 2 << "[-]";
}

void TestPageCommands::closeAllButCurrent()
{
    QFETCH(QString, pages);
    QFETCH(int, current);
    QFETCH(QString, expected);
    Fixture f;
    f.open(pages, current);
    f.commands.CloseAllButCurrent();
    QCOMPARE(f.state(), expected);
    // Unlike CloseAll, this command closes pages without asking.
    QVERIFY(f.prompter.asked.isEmpty());
}

void TestPageCommands::previousAndNext_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");

    QTest::newRow("middle") << 3 << 2 << 1 << 3;
    QTest::newRow("first wraps back to the last") << 3 << 1 << 3 << 2;
    QTest::newRow("last wraps on to the first") << 3 << 3 << 2 << 1;
    QTest::newRow("one page stays") << 1 << 1 << 1 << 1;
}

void TestPageCommands::previousAndNext()
{
    QFETCH(int, pages);
    QFETCH(int, current);
    QFETCH(int, previous);
    QFETCH(int, next);
    Fixture f;
    // Trims "a b c" to the first n names: n = 1 gives "a", n = 3 gives "a b c".
    f.open(QStringLiteral("a b c").left(pages * 2 - 1), current);
    f.commands.Previous();
    QCOMPARE(f.pages.currentPosition(), previous);
    // Restores the starting page, so Next is tested from the same position as Previous.
    f.pages.select(current);
    f.commands.Next();
    QCOMPARE(f.pages.currentPosition(), next);
}

void TestPageCommands::homeInNewPageMode()
{
    Fixture f;
    f.open(QStringLiteral("a"), 1);
    f.commands.Home();
    QCOMPARE(f.pages.count(), 1);
    // mid(1) skips the first call recorded on the view before Home. In normal mode Home reuses the
    // page, stopping it and then going home.
    QCOMPARE(static_cast<FakeBrowserView *>(f.pages.viewAt(1))->calls().mid(1),
             (QStringList{QStringLiteral("Stop"), QStringLiteral("GoHome")}));

    // In new-page mode Home opens a second page instead, and only GoHome is called on that page.
    f.pages.toolopennew();
    f.commands.Home();
    QCOMPARE(f.pages.count(), 2);
    QCOMPARE(static_cast<FakeBrowserView *>(f.pages.viewAt(2))->calls(),
             QStringList{QStringLiteral("GoHome")});
}

void TestPageCommands::rightClickHitTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");

    // Tabs with left edges at 0, 90 and 180.
    QTest::newRow("on the first tab") << 10 << 1;
    // 120 lies between the edges at 90 and 180, so the tab starting at 90 (tab 2) is hit.
    QTest::newRow("between two left edges: the left-hand one") << 120 << 2;
    QTest::newRow("exactly on a left edge") << 90 << 2;
    QTest::newRow("beyond the last tab") << 900 << 3;
    // Points left of the first edge still map to tab 1.
    QTest::newRow("left of every tab") << -5 << 1;
}

void TestPageCommands::rightClickHitTest()
{
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(PageCommands::tabAt({0, 90, 180}, x), expected);
    // With no tabs, every x gives 0.
    QCOMPARE(PageCommands::tabAt({}, x), 0);
}

QTEST_GUILESS_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
