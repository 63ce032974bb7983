/*
 * Drives the favorites widgets end to end: the menu builder, the tree of folders and links, the
 * Add and Organize dialogs, and the feature that joins them to a real menu bar. Folders are made
 * with WriteUrlFile, or with raw POSIX calls for names that are not UTF-8. A widget is then built
 * over them and checked by object names, item texts and PathRole data. Fixture wires settings,
 * language, fake pages, prompter and file dialogs into an ActionRegistry and a FavoritesFeature,
 * and its tests call startup before triggering actions. The fake prompter answers from its answers
 * list and records each question in asked.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakefiledialogs.h"
#include "fakeprompter.h"
#include "favorites/addfavoritedialog.h"
#include "favorites/favoritesfeature.h"
#include "favorites/favoritesfolder.h"
#include "favorites/favoritesmenu.h"
#include "favorites/favoritestransfer.h"
#include "favorites/favoritestree.h"
#include "favorites/folderpicker.h"
#include "favorites/organizefavoritesdialog.h"
#include "pages/pageset.h"
#include "shell/actionmenus.h"
#include "testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using FavoritesFolder::WriteUrlFile;

class TestFavoritesUi : public QObject
{
    Q_OBJECT
private slots:
    void menuShowsTenFolders();
    void menuRebuildDropsOldItems();
    void menuCaptionsAndOpenAll();
    void menuColumns();
    void treeFillsFoldersOnce();
    void treeEnterOpensLinksOnly();
    void treeNewLinkKeepsOneItem();
    void treeRename_data();
    void treeRename();
    void treeDeleteAsks();
    void addDialogWritesIntoChosenFolder();
    void organizeDialogEditsTheFolder();
    void featureOrganizeRebuildsMenu();
    void featureImportAndExport();
    void featureCancelledChooserChangesNothing();
    void favoritesButtonBringsTheMenuUpToDate();
    void ownEditsKeepTheTree_data();
    void ownEditsKeepTheTree();
    void outsideChangesRefreshKeepingTheTree();
    void organizeDialogShowsTheFolderAsRoot();
    void organizeDialogKeys_data();
    void organizeDialogKeys();
    void namesShownWithIconsOnOneRow();
    void namesInAnotherCodePage();
    void menuRebuildShowsTheWaitCursor();
};

namespace {

// Object names are compared instead of texts, so checks follow the builder's naming
// (favfolder1(k), favfile1(k)). Hidden actions are skipped because a rebuild can leave an unused
// folder entry hidden instead of removing it.
QStringList visibleNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            names << action->objectName();
    }
    return names;
}

// Longer than the watcher's wait before it reads the folder again.
constexpr int PastWatcherDelayMs = 1500;

// A null item gives an empty string, so a test can compare currentItem's path without a separate
// null check.
QString pathOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, FavoritesTree::PathRole).toString() : QString();
}

// A file or folder made by its real bytes, as a copy from another system leaves it.
bool makeRaw(const QByteArray &path, const QByteArray &content = {}, bool folder = false)
{
    // O_EXCL makes creation fail if the entry exists, so leftover state is reported instead of
    // overwritten. The result is true only when every byte was written and close succeeded.
    if (folder)
        return ::mkdir(path.constData(), 0700) == 0;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, content.constData(), content.size()) == content.size();
    return ::close(fd) == 0 && written;
}

// lstat checks the entry itself and does not follow a symbolic link. The raw bytes are passed on
// without decoding.
bool existsRaw(const QByteArray &path)
{
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0;
}

// Only the direct link entries are taken. Submenus, separators, hidden actions and the folder's
// open-all action are skipped, since the open-all name starts with favfolder rather than favfile.
QStringList linkCaptions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator() && !action->menu()
            && action->objectName().startsWith("favfile"))
            captions << action->text();
    }
    return captions;
}

// Only items the tree has already created are found, and a folder that was never filled has no
// children yet. The first exact match in any depth is returned, or null.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// The feature over a real menu bar and fake pages, dialogs and questions.
struct Fixture
{
    TestEnv env;
    // Members are built in declaration order, so env exists before this path and settings use it.
    QString fav = env.root() + "data/velaro/Favorites";
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    FakeViewFactory factory;
    FakePrompter prompter;
    FakeFileDialogs dialogs;
    PageSet pages{settings, factory};
    ActionTable table;
    // This is made in the constructor only after the table holds every row.
    std::unique_ptr<ActionRegistry> actions;
    QMenuBar bar;
    std::unique_ptr<FavoritesFeature> feature;

    // The main toolbar's Favorites button, which another area owns.
    static constexpr Action::Row ToolbarRows[] = {
        {.owner = Action::Owner::MainToolbar, .name = "favie", .kind = Action::Kind::CheckButton},
    };

    // Order matters: every action row goes into the table before the registry is built. The menu
    // bar is filled from that registry, and the feature binds to those actions before load runs.
    Fixture()
    {
        table.add(FavoritesFeature::rows());
        table.add(ToolbarRows);
        actions = std::make_unique<ActionRegistry>(table);
        ActionMenus::fillMenuBar(&bar, *actions);
        feature = std::make_unique<FavoritesFeature>(FavoritesFeature::Inputs{
            settings, language, prompter, pages, dialogs, nullptr,
            FavoritesFeature::folderFor(settings)});
        feature->bind(*actions);
        feature->load();
    }
};

// Answers the next folder question of the Organize dialog with path; records whether the
// chooser let that folder be chosen.
void chooseFolder(OrganizeFavoritesDialog &dialog, const QString &path, bool *chosen = nullptr)
{
    // singleShot(0) runs the lambda once the chooser's modal loop has started inside the button
    // click, so it must be armed before the click. QVERIFY here only returns from the lambda.
    QTimer::singleShot(0, &dialog, [&dialog, path, chosen] {
        auto *chooser = dialog.findChild<QDialog *>("movechooser");
        QVERIFY(chooser);
        auto *picker = chooser->findChild<FolderPicker *>();
        picker->selectFolder(path);
        if (chosen)
            *chosen = picker->chosenFolder() == path;
        chooser->accept();
    });
}

} // namespace

// Twelve folders F00 to F11 get one link each, yet only ten folder entries appear, named
// favfolder1(0) to (9) by position, followed by the single top-level link. Zero-padding keeps the
// names in numeric order, so folderMenu(9) is F09.
void TestFavoritesUi::menuShowsTenFolders()
{
    QTemporaryDir dir;
    for (int i = 0; i < 12; ++i)
        WriteUrlFile(dir.path() + QStringLiteral("/F%1").arg(i, 2, 10, QChar('0')), "L",
                     QStringLiteral("http://%1/").arg(i));
    QDir().mkpath(dir.path() + "/F00/nested");
    WriteUrlFile(dir.path() + "/F00/nested", "Deep", "http://deep/");
    WriteUrlFile(dir.path(), "Top", "http://top/");
    QMenu menu;
    FavoritesMenu builder(&menu, Language::English);
    builder.RefFavMnu(dir.path());
    QStringList expected;
    for (int k = 0; k < 10; ++k)
        expected << QStringLiteral("favfolder1(%1)").arg(k);
    expected << "favfile1(0)";
    QCOMPARE(visibleNames(&menu), expected);
    QCOMPARE(builder.folderMenu(9)->title(), QStringLiteral("F09"));
    // Only the first level: the nested folder's link is not in the menu.
    QCOMPARE(visibleNames(builder.folderMenu(0)), (QStringList{"favfolder2_0", "favfile2_0(0)"}));
}

// Sub holds three links, so its menu has five actions: open-all, a separator and three entries.
// Once Sub is deleted the rebuild hides that folder entry and keeps only three actions. Link x
// stays as favfile1(0), and the favfile1(1) action no longer exists at all.
void TestFavoritesUi::menuRebuildDropsOldItems()
{
    QTemporaryDir dir;
    for (const char *name : {"a", "b", "c"})
        WriteUrlFile(dir.path() + "/Sub", name, QStringLiteral("http://%1/").arg(name));
    WriteUrlFile(dir.path(), "x", "http://x/");
    WriteUrlFile(dir.path(), "y", "http://y/");
    QMenu menu;
    FavoritesMenu builder(&menu, Language::English);
    builder.RefFavMnu(dir.path());
    QCOMPARE(builder.folderMenu(0)->actions().size(), 5);
    QVERIFY(QDir(dir.path() + "/Sub").removeRecursively());
    QFile::remove(dir.path() + "/y.url");
    builder.RefFavMnu(dir.path());
    QVERIFY(!builder.folderMenu(0)->menuAction()->isVisible());
    QCOMPARE(builder.folderMenu(0)->actions().size(), 3); // open all, separator, item 0
    QCOMPARE(visibleNames(&menu), QStringList{"favfile1(0)"});
    QVERIFY(!menu.findChild<QAction *>("favfile1(1)"));
    QFile::remove(dir.path() + "/x.url");
    builder.RefFavMnu(dir.path());
    QCOMPARE(visibleNames(&menu), QStringList());
}

// Folders sort as News (folderMenu(0)) and then "Only settings" (folderMenu(1)), which holds only
// desktop.ini. Top links sort case-insensitively, so the 41 'a' name comes before "Q&A".
void TestFavoritesUi::menuCaptionsAndOpenAll()
{
    QTemporaryDir dir;
    WriteUrlFile(dir.path() + "/Only settings", "ignored", "http://i/");
    QFile::rename(dir.path() + "/Only settings/ignored.url", dir.path() + "/Only settings/desktop.ini");
    WriteUrlFile(dir.path() + "/News", "One", "http://one/");
    WriteUrlFile(dir.path() + "/News", "Two", "http://two/");
    WriteUrlFile(dir.path(), QString(41, 'a'), "http://long/");
    WriteUrlFile(dir.path(), "Q&A", "http://qa/");
    QMenu menu;
    FavoritesMenu builder(&menu, Language::English);
    QSignalSpy opened(&builder, &FavoritesMenu::openRequested);
    builder.RefFavMnu(dir.path());

    QCOMPARE(menu.findChild<QAction *>("favfile1(0)")->text(), QString(37, 'a') + "...");
    QCOMPARE(menu.findChild<QAction *>("favfile1(1)")->text(), QStringLiteral("Q&&A"));
    // Addresses are read when a link is opened: a file changed after the build opens its new one.
    QFile::remove(dir.path() + "/Q&A.url");
    WriteUrlFile(dir.path(), "Q&A", "http://changed/");
    menu.findChild<QAction *>("favfile1(1)")->trigger();
    QCOMPARE(opened.takeFirst().first().toString(), QStringLiteral("http://changed/"));

    QCOMPARE(builder.folderMenu(0)->title(), QStringLiteral("News"));
    // Open-all emits openRequested once per link, in listing order.
    builder.folderMenu(0)->findChild<QAction *>("favfolder2_0")->trigger();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0).first().toString(), QStringLiteral("http://one/"));
    QCOMPARE(opened.at(1).first().toString(), QStringLiteral("http://two/"));
    opened.clear();
    // A folder with no links still shows its open-all entry, and triggering it opens nothing.
    QCOMPARE(visibleNames(builder.folderMenu(1)), QStringList{"favfolder2_1"});
    builder.folderMenu(1)->findChild<QAction *>("favfolder2_1")->trigger();
    QCOMPARE(opened.size(), 0);
}

void TestFavoritesUi::menuColumns()
{
    QMenu menu;
    FavoritesMenu builder(&menu, Language::Chinese);
    // Columns where the screen ends, or one column that scrolls.
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 1);
    builder.setColumns(true);
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 0);
    builder.setColumns(false);
    QCOMPARE(menu.style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 1);
}

// reset makes only the top-level items. fill creates a folder's children once, and a second fill
// adds nothing until the next reset. A link item's tooltip is its address.
void TestFavoritesUi::treeFillsFoldersOnce()
{
    QTemporaryDir dir;
    WriteUrlFile(dir.path() + "/Sub", "In", "http://in/");
    FakePrompter prompter;
    FavoritesTree tree(dir.path(), prompter, {}, Language::English);
    tree.reset();
    QTreeWidgetItem *sub = findItem(tree.tree(), "Sub");
    QVERIFY(sub);
    QCOMPARE(sub->childCount(), 0);
    tree.fill(sub);
    QCOMPARE(sub->childCount(), 1);
    QCOMPARE(sub->child(0)->toolTip(0), QStringLiteral("http://in/"));
    // Added by another program: shown only after a refresh.
    WriteUrlFile(dir.path() + "/Sub", "Later", "http://later/");
    tree.fill(sub);
    QCOMPARE(sub->childCount(), 1);
    tree.reset();
    sub = findItem(tree.tree(), "Sub");
    tree.fill(sub);
    QCOMPARE(sub->childCount(), 2);
}

void TestFavoritesUi::treeEnterOpensLinksOnly()
{
    QTemporaryDir dir;
    // The folder's name has a dot suffix, so Return must judge the item by its type and not by its
    // name.
    WriteUrlFile(dir.path() + "/Folder.web", "In", "http://in/");
    WriteUrlFile(dir.path(), "Top", "http://top/");
    FakePrompter prompter;
    FavoritesTree tree(dir.path(), prompter, {}, Language::English);
    tree.reset();
    QSignalSpy opened(&tree, &FavoritesTree::openRequested);
    tree.tree()->setCurrentItem(findItem(tree.tree(), "Folder.web"));
    QTest::keyClick(tree.tree(), Qt::Key_Return);
    QCOMPARE(opened.size(), 0);
    tree.tree()->setCurrentItem(findItem(tree.tree(), "Top"));
    QTest::keyClick(tree.tree(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("http://top/"));
}

// The callback stands for the current page. With Sub current, the link goes into Sub under the
// sanitized title. With that link current, the next one goes into the link's own folder: the same
// address reuses the file so Sub keeps one child, and a new address gets "a_b c (2)".
void TestFavoritesUi::treeNewLinkKeepsOneItem()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Sub");
    FakePrompter prompter;
    FavoritesTree::Page page{"http://page/", "a/b: c"};
    FavoritesTree tree(dir.path(), prompter, [&page] { return page; }, Language::English);
    tree.reset();
    tree.tree()->setCurrentItem(findItem(tree.tree(), "Sub"));
    tree.newLinkToCurrentPage();
    QTreeWidgetItem *sub = findItem(tree.tree(), "Sub");
    QCOMPARE(sub->childCount(), 1);
    QCOMPARE(sub->child(0)->text(0), QStringLiteral("a_b c"));
    QVERIFY(QFile::exists(dir.path() + "/Sub/a_b c.url"));
    tree.tree()->setCurrentItem(sub->child(0));
    tree.newLinkToCurrentPage();
    QCOMPARE(sub->childCount(), 1);
    page.address = "http://other/";
    tree.newLinkToCurrentPage();
    QCOMPARE(sub->childCount(), 2);
    QCOMPARE(sub->child(1)->text(0), QStringLiteral("a_b c (2)"));
}

// onDisk is relative to the temporary folder. "OTHER" is refused because other.url exists and
// names compare without regard to letter case.
void TestFavoritesUi::treeRename_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("onDisk"); // the entry afterwards; the old one when refused
    QTest::newRow("link renamed") << "News" << "Daily" << "Daily.url";
    QTest::newRow("folder renamed") << "Sub" << "Renamed" << "Renamed";
    QTest::newRow("name with a colon refused") << "News" << "a:b" << "News.url";
    QTest::newRow("empty name refused") << "News" << "" << "News.url";
    QTest::newRow("hidden name refused") << "Sub" << ".x" << "Sub";
    QTest::newRow("other link differing in case refused") << "News" << "OTHER" << "News.url";
    QTest::newRow("same name unchanged") << "Sub" << "Sub" << "Sub";
}

void TestFavoritesUi::treeRename()
{
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(QString, onDisk);
    QTemporaryDir dir;
    WriteUrlFile(dir.path(), "News", "http://news/");
    WriteUrlFile(dir.path(), "other", "http://other/");
    WriteUrlFile(dir.path() + "/Sub", "In", "http://in/");
    FakePrompter prompter;
    FavoritesTree tree(dir.path(), prompter, {}, Language::English);
    tree.reset();
    QTreeWidgetItem *node = findItem(tree.tree(), item);
    // A folder item needs its child before the address check below, and fill creates it.
    tree.fill(node);
    node->setText(0, text); // what the in-place editor does when it ends
    QVERIFY(QFileInfo::exists(dir.path() + "/" + onDisk));
    // Link items show the file name without its four-character .url suffix.
    const QString shown = onDisk.endsWith(".url") ? onDisk.chopped(4) : onDisk;
    QCOMPARE(node->text(0), shown);
    QCOMPARE(node->data(0, FavoritesTree::PathRole).toString(), dir.path() + "/" + onDisk);
    if (item == "Sub") {
        // The items below follow the folder.
        QCOMPARE(FavoritesTree::addressOf(node->child(0)), QStringLiteral("http://in/"));
    }
}

void TestFavoritesUi::treeDeleteAsks()
{
    TestEnv env; // the desktop's trash is looked for in the test's own folders
    QTemporaryDir dir;
    WriteUrlFile(dir.path() + "/Sub/Deeper", "In", "http://in/");
    FakePrompter prompter;
    FavoritesTree tree(dir.path(), prompter, {}, Language::Chinese);
    tree.reset();
    tree.tree()->setCurrentItem(findItem(tree.tree(), "Sub"));
    // The first answer is no, so the question is recorded and nothing is removed. The second is
    // yes, and Sub goes with all of its nested content and its item.
    prompter.answers = {false};
    tree.deleteSelected();
    QCOMPARE(prompter.asked, QStringList{"是否要删除选定项[Sub]？"});
    QVERIFY(QFileInfo::exists(dir.path() + "/Sub/Deeper/In.url"));
    prompter.answers = {true};
    tree.deleteSelected();
    QVERIFY(!QFileInfo::exists(dir.path() + "/Sub"));
    QCOMPARE(tree.tree()->topLevelItemCount(), 0);
}

void TestFavoritesUi::addDialogWritesIntoChosenFolder()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/News");
    AddFavoriteDialog dialog(dir.path(), "Title / Page", "http://page/", Language::English);
    // The name field starts from the title with '/' turned to '_'.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Title _ Page"));
    dialog.selectFolder(dir.path() + "/News");
    // newFolder works under the selected folder. It refuses a name with a slash and a name already
    // there, which is why the second "Fresh" under News fails.
    QVERIFY(!dialog.newFolder("bad/name"));
    QVERIFY(dialog.newFolder("Fresh"));
    dialog.selectFolder(dir.path() + "/News");
    QVERIFY(!dialog.newFolder("Fresh"));
    dialog.selectFolder(dir.path() + "/News/Fresh");
    // The label's access key leads to the name: its "&" is not shown.
    const auto labels = dialog.findChildren<QLabel *>();
    const auto name = std::find_if(labels.cbegin(), labels.cend(), [](const QLabel *label) {
        return label->text() == QStringLiteral("&Name:");
    });
    QVERIFY(name != labels.cend());
    QCOMPARE((*name)->buddy(), dialog.nameEdit());
    dialog.nameEdit()->setText("Mine");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The written path joins the selected folder with the typed name and ".url".
    QCOMPARE(dialog.writtenPath(), dir.path() + "/News/Fresh/Mine.url");
    QCOMPARE(FavoritesFolder::ReadUrl(dialog.writtenPath()), QStringLiteral("http://page/"));
}

void TestFavoritesUi::organizeDialogEditsTheFolder()
{
    TestEnv env; // the desktop's trash is looked for in the test's own folders
    const QString fav = env.root() + "data/velaro/Favorites";
    WriteUrlFile(fav + "/News", "In", "http://in/");
    WriteUrlFile(fav + "/Other", "top", "http://other-top/");
    WriteUrlFile(fav, "Top", "http://top/");
    FakePrompter prompter;
    OrganizeFavoritesDialog dialog(fav, prompter, {}, Language::English);
    QTreeWidget *tree = dialog.favorites()->tree();
    auto *move = dialog.findChild<QPushButton *>("orgmove");
    auto *remove = dialog.findChild<QPushButton *>("orgdelete");
    // Move and delete stay disabled until an item is current.
    QVERIFY(!move->isEnabled() && !remove->isEnabled());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Move a link into a folder already shown: it arrives there, address and all.
    QTreeWidgetItem *news = findItem(tree, "News");
    dialog.favorites()->fill(news);
    tree->setCurrentItem(findItem(tree, "Top"));
    QVERIFY(move->isEnabled());
    chooseFolder(dialog, fav + "/News");
    move->click();
    QVERIFY(QFileInfo::exists(fav + "/News/Top.url"));
    QVERIFY(!QFileInfo::exists(fav + "/Top.url"));
    QCOMPARE(tree->currentItem()->parent(), news);
    QCOMPARE(FavoritesTree::addressOf(tree->currentItem()), QStringLiteral("http://top/"));

    // A name taken in another letter case is refused, and the user is told.
    chooseFolder(dialog, fav + "/Other");
    move->click();
    QVERIFY(QFileInfo::exists(fav + "/News/Top.url"));
    QCOMPARE(prompter.messages.size(), 1);

    // A folder is not offered as its own target.
    tree->setCurrentItem(news);
    bool chosen = true;
    chooseFolder(dialog, fav + "/News", &chosen);
    move->click();
    QVERIFY(!chosen);
    QVERIFY(QFileInfo(fav + "/News").isDir());

    // Rename in place: the Rename button opens the editor, whose end sets the item's text.
    QTreeWidgetItem *other = findItem(tree, "Other");
    tree->setCurrentItem(other);
    dialog.findChild<QPushButton *>("orgrename")->click();
    QVERIFY(tree->isPersistentEditorOpen(other) || tree->viewport()->findChild<QLineEdit *>());
    other->setText(0, "Archive");
    QVERIFY(QFileInfo(fav + "/Archive/top.url").isFile());

    // Delete asks, then goes to the trash.
    tree->setCurrentItem(findItem(tree, "News"));
    prompter.answers = {true};
    remove->click();
    QCOMPARE(prompter.asked, QStringList{"Delete the selected item [News]?"});
    QVERIFY(!QFileInfo::exists(fav + "/News"));
    // The trash follows the desktop layout under the environment's data folder, keeping the
    // folder's inner files.
    QVERIFY(QFileInfo::exists(env.root() + "data/Trash/files/News/Top.url"));

    // A new folder goes in the chosen folder.
    tree->setCurrentItem(findItem(tree, "Archive"));
    dialog.findChild<QPushButton *>("orgnewfolder")->click();
    // The English dialog names a new folder "New Folder" and creates it inside the current folder.
    QVERIFY(QFileInfo(fav + "/Archive/New Folder").isDir());
}

// The Organize dialog runs modally inside the trigger, so organize queues a callback that finds
// the visible dialog, makes a new folder and rejects the dialog. After it closes, the menu and
// tree already show the folder, and favChanged is false. The name comes out in Chinese under the
// fixture's default settings.
void TestFavoritesUi::featureOrganizeRebuildsMenu()
{
    Fixture f;
    f.feature->startup([](const QString &) {});
    int opened = 0;
    auto organize = [&opened] {
        QTimer::singleShot(0, [&opened] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<OrganizeFavoritesDialog *>(widget);
                    dialog && dialog->isVisible()) {
                    ++opened;
                    dialog->favorites()->newFolder();
                    dialog->reject();
                }
            }
        });
    };
    organize();
    QVERIFY(f.actions->trigger("favmng"));
    QCOMPARE(opened, 1);
    QVERIFY(QFileInfo(f.fav + "/新文件夹").isDir());
    QVERIFY(!f.feature->favChanged());
    QCOMPARE(f.feature->menu()->folderMenu(0)->title(), QStringLiteral("新文件夹"));
    QVERIFY(findItem(f.feature->tree()->tree(), "新文件夹"));

    // The favorites bar's button opens the same dialog.
    organize();
    f.feature->headerTools()->findChild<QAction *>("orgfav")->trigger();
    QCOMPARE(opened, 2);
}

// Setting dialogs.result gives an accepted file choice. Import leaves favChanged true until
// transfers().wait() finishes, and then one message reports the result and the menu and tree show
// the imported folder and link. Export must ask before overwriting, and the file written must read
// back with two links.
void TestFavoritesUi::featureImportAndExport()
{
    Fixture f;
    f.feature->startup([](const QString &) {});
    QVERIFY(QFileInfo(f.fav).isDir());
    QVERIFY(f.bar.findChild<QMenu *>("AmassMnu"));
    const QString source = f.env.writeFile(
        "bookmark.htm", "<DL><DT><H3>News</H3><DL><DT><A HREF=\"http://n/\">N</A></DL>"
                        "<DT><A HREF=\"http://t/\">T</A></DL>");
    f.dialogs.result = {true, {source}, 1};
    QVERIFY(f.actions->trigger("favimp"));
    QCOMPARE(f.dialogs.openRequests.first().title, QStringLiteral("将书签文件导入到收藏夹"));
    QVERIFY(f.feature->favChanged());
    f.feature->transfers().wait();
    QCOMPARE(f.prompter.messages.size(), 1);
    QVERIFY(!f.feature->favChanged());
    QCOMPARE(f.feature->menu()->folderMenu(0)->title(), QStringLiteral("News"));
    QVERIFY(findItem(f.feature->tree()->tree(), "T"));

    const QString target = f.env.root() + "out.htm";
    f.dialogs.result = {true, {target}, 1};
    QVERIFY(f.actions->trigger("favexp"));
    QVERIFY(f.dialogs.saveRequests.first().overwritePrompt);
    f.feature->transfers().wait();
    QCOMPARE(BookmarkFile::read(target).links, 2);
}

// No dialog result is set, so both choosers are cancelled and nothing starts. favCol turns columns
// on and stores "1" under FavMnuCol.
void TestFavoritesUi::featureCancelledChooserChangesNothing()
{
    Fixture f;
    f.feature->startup([](const QString &) {});
    QVERIFY(f.actions->trigger("favimp"));
    QVERIFY(f.actions->trigger("favexp"));
    QVERIFY(!f.feature->favChanged());
    QVERIFY(!f.feature->transfers().busy());
    QVERIFY(f.prompter.messages.isEmpty());
    f.actions->action(QStringLiteral("favCol"))->trigger();
    QCOMPARE(f.settings.text("FavMnuCol"), QStringLiteral("1"));
    QVERIFY(f.feature->menu()->columns());
}

void TestFavoritesUi::favoritesButtonBringsTheMenuUpToDate()
{
    // An import under way has changed the folder; the toolbar's Favorites button rebuilds the
    // menu before the bar shows.
    Fixture f;
    f.feature->startup([](const QString &) {});
    const QString source = f.env.writeFile(
        "bookmark.htm", "<DL><DT><A HREF=\"http://t/\">T</A></DL>");
    f.dialogs.result = {true, {source}, 1};
    QVERIFY(f.actions->trigger("favimp"));
    QVERIFY(f.feature->favChanged());
    f.actions->action(Action::Owner::MainToolbar, QStringLiteral("favie"))->trigger();
    QVERIFY(!f.feature->favChanged());
    f.feature->transfers().wait();
}

// Each edit is made through the bar. The watcher then notices the folder change but must not
// rebuild the tree because of it.
void TestFavoritesUi::ownEditsKeepTheTree_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("editing"); // a new entry waits in rename mode for its name
    QTest::newRow("new folder") << "new folder" << true;
    QTest::newRow("new link") << "new link" << true;
    QTest::newRow("rename") << "rename" << false;
    QTest::newRow("move") << "move" << false;
    QTest::newRow("delete") << "delete" << false;
}

void TestFavoritesUi::ownEditsKeepTheTree()
{
    QFETCH(QString, edit);
    QFETCH(bool, editing);
    Fixture f;
    WriteUrlFile(f.fav + "/News", "In", "http://in/");
    WriteUrlFile(f.fav + "/News", "Old", "http://old/");
    WriteUrlFile(f.fav + "/Archive", "A", "http://a/");
    f.pages.gotopage(PageSet::NewPage, "http://page/");
    f.feature->startup([](const QString &) {});
    FavoritesTree *bar = f.feature->tree();
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    QTreeWidget *tree = bar->tree();
    findItem(tree, "Archive")->setExpanded(true);
    QTreeWidgetItem *news = findItem(tree, "News");
    news->setExpanded(true);
    // Top-level items sort Archive then News, so row 1 is News. This persistent index becomes
    // invalid if the items are ever rebuilt.
    const QPersistentModelIndex kept(tree->model()->index(1, 0));
    QCOMPARE(kept.data().toString(), QStringLiteral("News"));
    QTreeWidgetItem *old = findItem(tree, "Old");
    tree->setCurrentItem(old);

    if (edit == "new folder") {
        bar->newFolder();
    } else if (edit == "new link") {
        bar->newLinkToCurrentPage();
    } else if (edit == "rename") {
        old->setText(0, "Renamed"); // what the in-place editor does when it ends
    } else if (edit == "move") {
        QVERIFY(bar->moveSelected(f.fav + "/Archive"));
    } else {
        f.prompter.answers = {true};
        bar->deleteSelected();
    }
    // Every edit must leave some item current with a real path.
    const QString current = pathOf(tree->currentItem());
    QVERIFY(!current.isEmpty());
    QCOMPARE(bar->isEditing(), editing);

    // The wait runs past the watcher's delay, so any refresh caused by the edit has already
    // happened.
    QTest::qWait(PastWatcherDelayMs);
    QVERIFY2(kept.isValid(), "the tree was built again");
    QVERIFY(news->isExpanded());
    QCOMPARE(pathOf(tree->currentItem()), current);
    QCOMPARE(bar->isEditing(), editing);
    // The menu shows the change without touching the tree.
    QStringList expected;
    // Expected captions come from the folder's own listing, so one check fits every edit.
    // folderMenu(1) is News, after Archive.
    for (const QString &name : FavoritesFolder::list(f.fav + "/News").links)
        expected << name.chopped(4);
    QCOMPARE(linkCaptions(f.feature->menu()->folderMenu(1)), expected);
}

// Files written here stand for another program. The watcher must add them while keeping the
// expanded folder and the current item.
void TestFavoritesUi::outsideChangesRefreshKeepingTheTree()
{
    Fixture f;
    WriteUrlFile(f.fav + "/News", "In", "http://in/");
    WriteUrlFile(f.fav + "/News", "Old", "http://old/");
    f.feature->startup([](const QString &) {});
    FavoritesTree *bar = f.feature->tree();
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    QTreeWidget *tree = bar->tree();
    findItem(tree, "News")->setExpanded(true);
    tree->setCurrentItem(findItem(tree, "Old"));

    // Another program adds a link at the top and one in the open folder.
    WriteUrlFile(f.fav, "Top", "http://top/");
    WriteUrlFile(f.fav + "/News", "Fresh", "http://fresh/");
    // The watcher reacts after a delay, so the check polls for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(findItem(tree, "Top") && findItem(tree, "Fresh"), 5000);
    QVERIFY(findItem(tree, "News")->isExpanded());
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Old"));
    QCOMPARE(linkCaptions(f.feature->menu()->folderMenu(0)),
             (QStringList{"Fresh", "In", "Old"}));

    // While a name is being typed the refresh waits for its end.
    bar->renameSelected();
    QVERIFY(bar->isEditing());
    // Written while the editor is open, so it must stay unseen until the name is committed.
    WriteUrlFile(f.fav, "Later", "http://later/");
    QTest::qWait(PastWatcherDelayMs);
    QVERIFY(bar->isEditing());
    QVERIFY(!findItem(tree, "Later"));
    auto *editor = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("Kept");
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits "Kept" to disk first. Then the held refresh runs, adds Later and keeps the
    // renamed item current.
    QTRY_VERIFY(QFileInfo::exists(f.fav + "/News/Kept.url"));
    QTRY_VERIFY_WITH_TIMEOUT(findItem(tree, "Later"), 5000);
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Kept"));
    QVERIFY(findItem(tree, "News")->isExpanded());
}

void TestFavoritesUi::organizeDialogShowsTheFolderAsRoot()
{
    TestEnv env;
    const QString fav = env.root() + "data/velaro/Favorites";
    WriteUrlFile(fav + "/News", "In", "http://in/");
    WriteUrlFile(fav, "Top", "http://top/");
    FakePrompter prompter;
    OrganizeFavoritesDialog dialog(fav, prompter, {}, Language::English);
    QTreeWidget *tree = dialog.favorites()->tree();
    // The dialog wraps Favorites in a single root item that holds both the folder and the link.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("Favorites"));
    QCOMPARE(findItem(tree, "News")->parent(), root);
    QCOMPARE(findItem(tree, "Top")->parent(), root);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Nothing chosen: the root is, and a new folder goes to the top, not into "News".
    QCOMPARE(tree->currentItem(), root);
    QVERIFY(!dialog.findChild<QPushButton *>("orgdelete")->isEnabled());
    dialog.findChild<QPushButton *>("orgnewfolder")->click();
    QVERIFY(QFileInfo(fav + "/New Folder").isDir());
    QVERIFY(!QFileInfo::exists(fav + "/News/New Folder"));
    QCOMPARE(tree->currentItem()->parent(), root);
    // The root itself is neither renamed nor deleted.
    tree->setCurrentItem(root);
    prompter.answers = {true};
    dialog.favorites()->deleteSelected();
    // Delete on the root asks nothing and removes nothing.
    QVERIFY(prompter.asked.isEmpty());
    QVERIFY(QFileInfo(fav + "/News").isDir());
}

// Alt+D and Alt+R reach the Delete and Rename buttons through their shown access keys, while
// Delete and F2 are plain keys on the tree.
void TestFavoritesUi::organizeDialogKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("deletes"); // else renames
    QTest::newRow("Alt+D, the shown access key") << int(Qt::Key_D) << int(Qt::AltModifier) << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+R, the shown access key") << int(Qt::Key_R) << int(Qt::AltModifier) << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << false;
}

void TestFavoritesUi::organizeDialogKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, deletes);
    TestEnv env;
    const QString fav = env.root() + "data/velaro/Favorites";
    WriteUrlFile(fav, "Top", "http://top/");
    FakePrompter prompter;
    OrganizeFavoritesDialog dialog(fav, prompter, {}, Language::English);
    QTreeWidget *tree = dialog.favorites()->tree();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    tree->setCurrentItem(findItem(tree, "Top"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // An access key presses its button with a short animation.
    if (deletes) {
        QTRY_COMPARE(prompter.asked, QStringList{"Delete the selected item [Top]?"});
    } else {
        QTRY_VERIFY(dialog.favorites()->isEditing());
        QVERIFY(prompter.asked.isEmpty());
    }
}

void TestFavoritesUi::namesShownWithIconsOnOneRow()
{
    Fixture f;
    QDir().mkpath(f.fav + "/Folder");
    // Names with a line break or a tab are made by renaming written shortcuts, because
    // shortcutName drops control characters. The tree must show them as "two lines" and "a b".
    QVERIFY(QFile::rename(WriteUrlFile(f.fav, "x", "http://line/").path,
                          f.fav + "/two\nlines.url"));
    QVERIFY(QFile::rename(WriteUrlFile(f.fav, "y", "http://tab/").path, f.fav + "/a\tb.url"));
    f.feature->startup([](const QString &) {});
    QTreeWidget *tree = f.feature->tree()->tree();
    QTreeWidgetItem *folder = findItem(tree, "Folder");
    QTreeWidgetItem *lines = findItem(tree, "two lines");
    QTreeWidgetItem *tab = findItem(tree, "a b");
    QVERIFY(folder && lines && tab);
    QVERIFY(!folder->icon(0).isNull() && !lines->icon(0).isNull());
    // Folders and links must carry different icons.
    QVERIFY(folder->icon(0).cacheKey() != lines->icon(0).cacheKey());
    QCOMPARE(FavoritesTree::addressOf(lines), QStringLiteral("http://line/"));
    // The menu shows them on one row too, the tab not taken for a shortcut column.
    const QStringList captions = linkCaptions(f.bar.findChild<QMenu *>("AmassMnu"));
    QVERIFY2(captions.contains("two lines") && captions.contains("a b"),
             qPrintable(captions.join('|')));
    // Each header tool button must carry an icon.
    for (const char *name : {"addfav", "orgfav", "ref"}) {
        const QAction *button = f.feature->headerTools()->findChild<QAction *>(name);
        QVERIFY(button && !button->icon().isNull());
    }
}

void TestFavoritesUi::namesInAnotherCodePage()
{
    Fixture f;
    // "收藏" and "新闻" in GB18030, as a copy from a Chinese Windows system names them.
    const QByteArray fav = QFile::encodeName(f.fav);
    // The raw folder holds one link and a second link sits at the top.
    QVERIFY(QDir().mkpath(f.fav));
    const QByteArray folder = fav + "/\xCA\xD5\xB2\xD8";
    const QByteArray link = fav + "/\xD0\xC2\xCE\xC5.url";
    QVERIFY(makeRaw(folder, {}, true));
    QVERIFY(makeRaw(folder + "/\xD0\xC2\xCE\xC5.url", FavoritesFolder::shortcutContent("http://in/")));
    QVERIFY(makeRaw(link, FavoritesFolder::shortcutContent("http://gb/")));
    f.feature->startup([](const QString &) {});

    // Shown in the menu and the tree, decoded.
    QCOMPARE(f.feature->menu()->folderMenu(0)->title(), QStringLiteral("收藏"));
    QCOMPARE(linkCaptions(f.feature->menu()->folderMenu(0)), QStringList{"新闻"});
    QVERIFY(linkCaptions(f.bar.findChild<QMenu *>("AmassMnu")).contains("新闻"));
    FavoritesTree *bar = f.feature->tree();
    QTreeWidget *tree = bar->tree();
    QTreeWidgetItem *top = nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == QStringLiteral("新闻"))
            top = tree->topLevelItem(i);
    }
    QVERIFY(top);
    // Opened by its real bytes.
    QCOMPARE(FavoritesTree::addressOf(top), QStringLiteral("http://gb/"));
    QSignalSpy opened(f.feature->menu(), &FavoritesMenu::openRequested);
    // Index 2 skips the open-all action and the separator, reaching the folder's only link.
    f.feature->menu()->folderMenu(0)->actions().at(2)->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("http://in/"));

    // Exported under their names.
    const QString exported = f.env.root() + "out.htm";
    // Two links are exported, and the titles read back decoded.
    QCOMPARE(FavoritesTransfer::exportFile(f.fav, exported), 2);
    QStringList titles;
    const BookmarkFile::ReadResult back = BookmarkFile::read(exported);
    for (const BookmarkFile::Node &node : back.root.children)
        titles << node.title;
    QCOMPARE(titles, (QStringList{"收藏", "新闻"}));

    // Renamed and deleted by their real bytes.
    top->setText(0, "News");
    QVERIFY(QFileInfo(f.fav + "/News.url").isFile());
    QVERIFY(!existsRaw(link));
    tree->setCurrentItem(findItem(tree, "收藏"));
    f.prompter.answers = {true};
    bar->deleteSelected();
    QCOMPARE(f.prompter.asked.size(), 1);
    QVERIFY(!existsRaw(folder));
}

// Records the override cursor at each row insertion during startup. The first insertion must see
// the wait cursor, and no override may remain after startup returns.
void TestFavoritesUi::menuRebuildShowsTheWaitCursor()
{
    Fixture f;
    WriteUrlFile(f.fav, "Top", "http://top/");
    QList<int> shapes;
    QObject::connect(f.feature->tree()->tree()->model(), &QAbstractItemModel::rowsInserted,
                     [&shapes] {
                         const QCursor *cursor = QGuiApplication::overrideCursor();
                         shapes << (cursor ? int(cursor->shape()) : -1);
                     });
    f.feature->startup([](const QString &) {});
    QVERIFY(!shapes.isEmpty());
    QCOMPARE(shapes.constFirst(), int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(TestFavoritesUi)
#include "tst_favoritesui.moc"
