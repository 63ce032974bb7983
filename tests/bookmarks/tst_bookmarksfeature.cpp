/*
 * Tests BookmarksFeature inside a FeatureFixture with fake browser views and a fake prompter. The
 * Fixture writes a shipped class News/Daily holding entry a, points the feature at it, loads it
 * and runs startup, collecting each status line. The tests check the feature's action rows, that
 * startup seeds the data folder and fills the tree, and adding the current page through the
 * dialog. They also check that clicks on entries and classes drive navigation and the address
 * signal, that open-all opens new pages, and that captions follow the language.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "bookmarks/bookmarksfeature.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/addbookmarkdialog.h"
#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "featurefixture.h"
#include "pages/pageset.h"
#include "testenv.h"
#include "testground.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The feature over a bare registry and fake views, with shipped classes of the test's own:
//   News: Daily (a)
struct Fixture
{
    // area is built first. The references below bind into it, and feature is set by build() before
    // the constructor body runs.
    FeatureFixture<BookmarksFeature> area;
    TestGround &g = area.g;
    TestEnv &env = g.env;
    SettingsStore &settings = g.settings;
    Language &language = g.language;
    FakePrompter &prompter = g.prompter;
    PageSet &pages = g.pages();
    ActionTable &table = area.table;
    std::unique_ptr<ActionRegistry> &actions = area.actions;
    BookmarksFeature &feature = build(area);
    QStringList status;

    // This is static so a member initializer can call it. It builds the area and returns the
    // feature it holds.
    static BookmarksFeature &build(FeatureFixture<BookmarksFeature> &area)
    {
        area.build();
        return *area;
    }

    Fixture()
    {
        const QString shipped = env.root() + QStringLiteral("shipped");
        QDir().mkpath(shipped + QStringLiteral("/News"));
        QFile daily(shipped + QStringLiteral("/News/Daily.txt"));
        if (daily.open(QIODevice::WriteOnly))
            daily.write("a * http://a/ *  * \r\n");
        daily.close();
        // The shipped folder is set before load() and startup(), which seed from it. The callback
        // collects each status line.
        feature.setShippedClasses(shipped);
        feature.load();
        feature.startup([this](const QString &line) { status << line; });
    }

    FakeBrowserView *openPage(const QString &url, const QString &title)
    {
        // An empty url navigates to about:blank, but raiseLoad still reports the empty url as the
        // page's address.
        pages.gotopage(PageSet::NewPage, url.isEmpty() ? QStringLiteral("about:blank") : url);
        pages.select(pages.count());
        // The cast holds only because the fixture's pages are created as FakeBrowserView.
        auto *view = static_cast<FakeBrowserView *>(pages.currentView());
        view->raiseLoad(url, title);
        return view;
    }

    QTreeWidgetItem *node(const QString &text)
    {
        // Takes the first exact match anywhere in the tree, or nullptr when none exists.
        const QList<QTreeWidgetItem *> found = feature.tree()->Tl1()->findItems(
            text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

} // namespace

class TestBookmarksFeature : public QObject
{
    Q_OBJECT
private slots:
    void rows();
    void startupSeedsAndReads();
    void addCurrentPage_data();
    void addCurrentPage();
    void clickOpensEntryAsCurrentPage();
    void openAllOpensNewPages();
    void captionsFollowLanguage();
};

void TestBookmarksFeature::rows()
{
    Fixture f;
    // Every action the feature registers must be bound to a row.
    QCOMPARE(f.actions->unboundNames(), QStringList());
    QAction *menu = f.actions->action(Action::Owner::MenuBar, QStringLiteral("filefav"));
    QVERIFY(menu);
    QCOMPARE(menu->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(menu->text(), QStringLiteral("添加到书签(&B)..."));
    QCOMPARE(QLatin1String(f.table.find(Action::Owner::MenuBar, "filefav")->parent),
             QLatin1String("ToolMnu"));
    QVERIFY(f.actions->action(Action::Owner::TabMenu, QStringLiteral("rrrrfav")));
}

void TestBookmarksFeature::startupSeedsAndReads()
{
    Fixture f;
    // Startup reports exactly one status line.
    QCOMPARE(f.status, QStringList{QStringLiteral("正在载入书签栏书签列表...")});
    // Startup copied the shipped class file into the data folder.
    QVERIFY(QFile::exists(f.env.appPath() + QStringLiteral("data/web/News/Daily.txt")));
    QCOMPARE(f.feature.content(), f.feature.tree());
    QCOMPARE(f.feature.headerTools()->objectName(), QStringLiteral("Toolbar3"));
    QTreeWidget *tree = f.feature.tree()->Tl1();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(f.node(QStringLiteral("a"))->parent()->text(0), QStringLiteral("Daily"));
}

void TestBookmarksFeature::addCurrentPage_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("dialog");

    // Only a page with both a title and an address gets the dialog. In the other rows Daily keeps
    // just a.
    QTest::newRow("page with title and address") << "http://b.example/" << "B page" << true;
    QTest::newRow("no title") << "http://b.example/" << "" << false;
    QTest::newRow("no address") << "" << "Untitled" << false;
}

void TestBookmarksFeature::addCurrentPage()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    QFETCH(bool, dialog);
    Fixture f;
    f.openPage(url, title);
    // Daily is made current so that the added entry goes under it.
    f.feature.tree()->Tl1()->setCurrentItem(f.node(QStringLiteral("Daily")));
    bool shown = false;
    // A zero-delay timer fires inside the modal dialog's event loop and presses OK. Without a
    // dialog it finds no modal widget and does nothing.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *add = qobject_cast<AddBookmarkDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            QTest::mouseClick(add->CmdOk(), Qt::LeftButton);
        }
    });
    QVERIFY(f.actions->trigger(QStringLiteral("filefav")));
    QCOMPARE(shown, dialog);
    QTreeWidgetItem *daily = f.node(QStringLiteral("Daily"));
    QCOMPARE(daily->childCount(), dialog ? 2 : 1);
    if (dialog) {
        QCOMPARE(daily->child(1)->text(0), title);
        QCOMPARE(BookmarkTree::address(daily->child(1)), url);
    } else {
        // The timer's lambda holds shown by reference, so it has to fire while shown is still
        // alive.
        QTest::qWait(10); // lets the unused answer pass
    }
}

void TestBookmarksFeature::clickOpensEntryAsCurrentPage()
{
    Fixture f;
    FakeBrowserView *blank = f.openPage(QStringLiteral("about:blank"), QStringLiteral("blank"));
    // Calls are cleared so that last() reflects only the click.
    blank->clearCalls();
    QSignalSpy address(&f.pages, &PageSet::addressChanged);
    BookmarkTree *tree = f.feature.tree();
    // The tree is shown and expanded so visualItemRect gives a clickable rectangle for the entry.
    tree->show();
    tree->Tl1()->expandAll();
    QTreeWidgetItem *entry = f.node(QStringLiteral("a"));
    QTest::mouseClick(tree->Tl1()->viewport(), Qt::LeftButton, {},
                      tree->Tl1()->visualItemRect(entry).center());
    // A blank current page is replaced.
    QCOMPARE(f.pages.count(), 1);
    // The entry opens in the existing blank view instead of in a new page.
    QCOMPARE(blank->calls().last(), QStringLiteral("Navigate http://a/"));
    QVERIFY(!address.isEmpty());
    QCOMPARE(address.first().first().toString(), QStringLiteral("http://a/"));

    // A click on a class shows the current page's address again.
    address.clear();
    QTreeWidgetItem *daily = f.node(QStringLiteral("Daily"));
    QTest::mouseClick(tree->Tl1()->viewport(), Qt::LeftButton, {},
                      tree->Tl1()->visualItemRect(daily).center());
    // A click on a class emits addressChanged once, with the current view's location.
    QCOMPARE(address.size(), 1);
    QCOMPARE(address.first().first().toString(), blank->LocationURL());
}

void TestBookmarksFeature::openAllOpensNewPages()
{
    Fixture f;
    f.openPage(QStringLiteral("http://start/"), QStringLiteral("start"));
    BookmarkTree *tree = f.feature.tree();
    // menuFor builds the context menu for Daily, whose openall item is then triggered.
    tree->menuFor(f.node(QStringLiteral("Daily")));
    tree->menuItem(QStringLiteral("openall"))->trigger();
    // The start page plus one new page for Daily's only entry makes two. viewAt(2) is the new one.
    QCOMPARE(f.pages.count(), 2);
    auto *opened = static_cast<FakeBrowserView *>(f.pages.viewAt(2));
    QCOMPARE(opened->calls(), QStringList{QStringLiteral("Navigate http://a/")});
}

void TestBookmarksFeature::captionsFollowLanguage()
{
    Fixture f;
    BookmarkTree *tree = f.feature.tree();
    // Changing the language updates the existing button's caption in place.
    f.language.set(Language::English);
    QCOMPARE(tree->toolButton(QStringLiteral("addweb"))->text(), QStringLiteral("Add..."));
    f.language.set(Language::Chinese);
    QCOMPARE(tree->toolButton(QStringLiteral("addweb"))->text(), QStringLiteral("添加..."));
}

// QTEST_MAIN creates a full application, which the widgets and dialogs need.
QTEST_MAIN(TestBookmarksFeature)

#include "tst_bookmarksfeature.moc"
