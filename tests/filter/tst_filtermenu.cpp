/*
 * Tests the filter's menu items and startup on the full main window over fake views. Start-up must
 * load the list before the first page. Typed listed addresses must open nothing. The filter switch
 * must follow and store its state. F9 adds the current page and Ctrl+F9 opens the editor over the
 * window. The default-browser item must register and unregister, and the four captions must appear
 * in English and Chinese. The fixture writes a one-entry list in mixed case, and each test starts
 * the window itself after adjusting settings.
 */
#include "mainwindowfixture.h"
#include "fakeprompter.h"
#include "filter/blacklistfile.h"
#include "filter/blacklisteditor.h"
#include "filter/urlfilter.h"
#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "services/defaultbrowser.h"
#include "filter/filterfeature.h"
#include "shell/assembly.h"
#include "shell/mainwindow.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// The main window over fake views with a blank start page and a list file of one address.
struct Fixture : MainWindowFixture
{
    QString listPath =
        env.writeFile(QStringLiteral("app/BlackList.ini"), "HTTP://Bad.Example/\r\n");

    Fixture() { settings.setNumber(QStringLiteral("openpage"), 4); }

    // Opens an address in a new page and makes it current.
    void openCurrent(const QString &address)
    {
        pages->select(pages->gotopage(PageSet::NewPage, address));
    }
    DefaultBrowser desktop() const
    {
        return DefaultBrowser(DefaultBrowser::Locations::fromEnvironment(),
                              QCoreApplication::applicationFilePath());
    }
};

} // namespace

class TestFilterMenu : public QObject
{
    Q_OBJECT
private slots:
    void startUpReadsTheListIntoTheNavigationCheck();
    void typedListedAddressOpensNothing();
    void filterSwitch_data();
    void filterSwitch();
    void f9_data();
    void f9();
    void editorOpensOverTheWindow();
    void defaultBrowserItem_data();
    void defaultBrowserItem();
    void captions_data();
    void captions();
};

void TestFilterMenu::startUpReadsTheListIntoTheNavigationCheck()
{
    Fixture f;
    f.start();
    // The list-loading status must come before the status announcing that loading is finished, so
    // the list is in place before the first page opens.
    const qsizetype step = f.statuses.indexOf(QStringLiteral("正在载入网页过滤列表数据..."));
    QVERIFY(step >= 0);
    QVERIFY(step < f.statuses.indexOf(QStringLiteral("Velaro 载入完毕，正在转到启动页面...")));
    QCOMPARE(f.app->area<FilterFeature>().filter().entries(), QStringList{"HTTP://Bad.Example/"});

    // Navigations of any frame are compared trimmed and in lower case.
    QVERIFY(f.view(1)->raiseBeforeNavigate(QStringLiteral(" http://BAD.example/ ")));
    // Redirects, and calls with false as the second argument, go through the same check.
    QVERIFY(f.view(1)->raiseBeforeNavigate(QStringLiteral("http://bad.example/"), false,
                                           BrowserView::NavigationKind::Redirect));
    // Matching is exact: an address that merely begins with the entry passes.
    QVERIFY(!f.view(1)->raiseBeforeNavigate(QStringLiteral("http://bad.example/more")));
    // A new page whose first address is blocked disappears again.
    const int position = f.pages->gotopage(PageSet::NewPageForCaller, QStringLiteral("new"));
    QVERIFY(f.view(position)->raiseBeforeNavigate(QStringLiteral("http://bad.example/")));
    QTRY_COMPARE(f.pages->count(), 1);
}

void TestFilterMenu::typedListedAddressOpensNothing()
{
    Fixture f;
    f.start();
    f.openCurrent(QStringLiteral("http://shown/"));
    const int pages = f.pages->count();
    // Typed text with blanks and capitals is still recognised as listed, so no page opens and the
    // current one keeps its address.
    f.address->navigator().commit(QStringLiteral(" HTTP://Bad.Example/ "));
    QCOMPARE(f.pages->count(), pages);
    QCOMPARE(f.view(f.pages->currentPosition())->LocationURL(), QStringLiteral("http://shown/"));

    // With the filter off the same text opens.
    f.action("toolblankused")->trigger();
    f.address->navigator().commit(QStringLiteral(" HTTP://Bad.Example/ "));
    QCOMPARE(f.pages->count(), pages + 1);
}

void TestFilterMenu::filterSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("onAtLoad");

    // A null string means nothing is stored. Text that is not a number is read as on, like "1".
    QTest::newRow("absent: on") << QString() << true;
    QTest::newRow("1: on") << "1" << true;
    QTest::newRow("0: off") << "0" << false;
    QTest::newRow("not a number: on") << "yes" << true;
}

void TestFilterMenu::filterSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, onAtLoad);
    Fixture f;
    // isNull(), not isEmpty(), tells the absent row apart, so no BlackUrl setting is written for
    // it.
    if (!stored.isNull())
        f.settings.setText(QStringLiteral("BlackUrl"), stored);
    f.start();
    QAction *item = f.action("toolblankused");
    QCOMPARE(item->isChecked(), onAtLoad);
    const QString bad = QStringLiteral("http://bad.example/");
    QCOMPARE(f.view(1)->raiseBeforeNavigate(bad), onAtLoad);

    item->trigger();
    QCOMPARE(item->isChecked(), !onAtLoad);
    // Each trigger stores the new state as "0" or "1".
    QCOMPARE(f.settings.text(QStringLiteral("BlackUrl")), onAtLoad ? "0" : "1");
    QCOMPARE(f.view(1)->raiseBeforeNavigate(bad), !onAtLoad);

    // Another window switching the filter moves the check mark.
    f.app->area<FilterFeature>().filter().setEnabled(onAtLoad);
    QCOMPARE(item->isChecked(), onAtLoad);
}

void TestFilterMenu::f9_data()
{
    QTest::addColumn<QStringList>("pageAddresses"); // after the blank start page; last is current
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("addressesAfter");
    QTest::addColumn<QStringList>("entries");

    const QStringList listed{"HTTP://Bad.Example/"};
    // The new address is stored lower-cased after the existing entry, and its page closes so the
    // page before it becomes current.
    QTest::newRow("new address: added, page closed, the one before selected")
        << QStringList{"http://a/", "http://New.Example/"} << true
        << QStringList{"about:blank", "http://a/"}
        << QStringList{"HTTP://Bad.Example/", "http://new.example/"};
    // The mixed-case entry matches the lower-case address, so it is replaced by the lower-case
    // form at the end.
    QTest::newRow("listed address moves to the end and its page closes")
        << QStringList{"http://x/", "http://bad.example/"} << true
        << QStringList{"about:blank", "http://x/"} << QStringList{"http://bad.example/"};
    QTest::newRow("No keeps the page and the list")
        << QStringList{"http://new.example/"} << false
        << QStringList{"about:blank", "http://new.example/"} << listed;
    // Only the blank first page exists, so a message is shown instead of a question and nothing
    // changes.
    QTest::newRow("blank page: only the message")
        << QStringList{} << true << QStringList{"about:blank"} << listed;
}

void TestFilterMenu::f9()
{
    QFETCH(QStringList, pageAddresses);
    QFETCH(bool, yes);
    QFETCH(QStringList, addressesAfter);
    QFETCH(QStringList, entries);

    Fixture f;
    f.start();
    // Gives the first page a blank location, the case F9 refuses to add.
    f.view(1)->setLocation(QStringLiteral("about:blank"));
    for (const QString &address : std::as_const(pageAddresses))
        f.openCurrent(address);
    f.prompter.answers = {yes};
    QAction *item = f.action("tooladdblank");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F9));
    item->trigger();

    QStringList addresses;
    for (int i = 1; i <= f.pages->count(); ++i)
        addresses << f.view(i)->LocationURL();
    QCOMPARE(addresses, addressesAfter);
    // After F9, the current page is always the last one left.
    QCOMPARE(f.pages->currentPosition(), f.pages->count());
    QCOMPARE(f.app->area<FilterFeature>().filter().entries(), entries);
    QCOMPARE(ReadBlackList(f.listPath).entries, entries);
    // Exactly one prompt appears: either the question or the message.
    QCOMPARE(f.prompter.asked.size() + f.prompter.messages.size(), 1);
}

void TestFilterMenu::editorOpensOverTheWindow()
{
    Fixture f;
    f.start();
    QAction *item = f.action("tooleditblank");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList shown;
    // The editor runs modally inside trigger(); this zero-delay timer fires within its event loop,
    // reads its items and rejects it so trigger() returns.
    QTimer::singleShot(0, f.window, [&] {
        auto *editor = qobject_cast<BlacklistEditor *>(QApplication::activeModalWidget());
        QVERIFY(editor);
        QCOMPARE(editor->parentWidget(), f.window);
        shown = editor->items();
        editor->reject();
    });
    item->trigger();
    QCOMPARE(shown, QStringList{"HTTP://Bad.Example/"});
}

void TestFilterMenu::defaultBrowserItem_data()
{
    QTest::addColumn<bool>("registeredBefore");
    QTest::newRow("not registered: unchecked, checking registers") << false;
    QTest::newRow("registered: checked, unchecking removes") << true;
}

void TestFilterMenu::defaultBrowserItem()
{
    QFETCH(bool, registeredBefore);
    Fixture f;
    // Registering before start-up lets the test check the item's initial check state.
    if (registeredBefore)
        QVERIFY(f.desktop().SetDefaultBrowser(true));
    f.start();
    QAction *item = f.action("tooldef");
    QCOMPARE(item->isChecked(), registeredBefore);

    item->trigger();
    QCOMPARE(item->isChecked(), !registeredBefore);
    QCOMPARE(f.desktop().IsDefaultBrowser(), !registeredBefore);
    // The second trigger restores the registration the test began with.
    item->trigger();
    QCOMPARE(item->isChecked(), registeredBefore);
    QCOMPARE(f.desktop().IsDefaultBrowser(), registeredBefore);
}

void TestFilterMenu::captions_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("English") << 0
                             << QStringList{"&Filtrate Url", "Add to &Blacklist", "&Edit Blacklist",
                                            "&Set As Default Browser"};
    QTest::newRow("Chinese") << 1
                             << QStringList{"启用网页过滤功能(&F)", "加入网页过滤列表(&B)",
                                            "编辑网页过滤列表(&E)", "设置为默认浏览器(&D)"};
}

void TestFilterMenu::captions()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    Fixture f;
    // Per the rows, language 0 gives English captions and 1 gives Chinese.
    f.settings.setNumber(QStringLiteral("softlang"), language);
    f.start();
    QStringList shown;
    for (const char *name : {"toolblankused", "tooladdblank", "tooleditblank", "tooldef"})
        shown << f.action(name)->text();
    QCOMPARE(shown, captions);
}

QTEST_MAIN(TestFilterMenu)
#include "tst_filtermenu.moc"
