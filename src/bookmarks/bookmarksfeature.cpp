/*
 * Connects the bookmarks to the window: the explorer bar's bookmark slot, the Add to Bookmark
 * command, and the handlers that the tree's signals reach. The tree is made lazily by tree(), and
 * startup() reads the store. Whichever of the two runs second hands the loaded classes to the tree
 * and clears m_loaded, so the two can run in either order. The add and properties dialogs are
 * built on the stack and run modally with exec.
 */
#include "bookmarks/bookmarksfeature.h"

#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "bookmarks/bookmarktree.h"
#include "bookmarks/addbookmarkdialog.h"
#include "bookmarks/bookmarkpropertiesdialog.h"
#include "pages/browserview.h"
#include "pages/pageset.h"

#include <QToolBar>
#include <QTreeWidget>

namespace {

using Action::Owner;

// The Tools menu item with Ctrl+K, and a tab-menu item that names "filefav" as what it triggers,
// so the single handler in bind serves both.
const Action::Row Rows[] = {
    {.name = "filefav", .parent = "ToolMnu", .english = "Add to &Bookmark...", .chinese = "添加到书签(&B)...", .key = "Ctrl+K", .windowKey = true},
    {.owner = Owner::TabMenu, .name = "rrrrfav", .english = "Add to &Bookmark...", .chinese = "添加到书签(&B)...", .triggers = "filefav"},
};

// The bookmark bar's row in View > Explorer, which the window keeps as the bar shown.
constexpr int ExplorerBarNumber = 2;

} // namespace

BookmarksFeature::BookmarksFeature(const Ground &ground, QObject *parent)
    : QObject(parent)
    , m_settings(ground.settings)
    , m_language(ground.language)
    , m_prompter(ground.prompter)
    , m_pages(ground.pages)
    , m_dialogParent(ground.dialogParent)
    , m_store(ground.appPath + QStringLiteral("data/web"))
{
}

// m_tree is a QPointer, so it is null once the tree has been deleted elsewhere. A tree that has a
// parent belongs to that parent and is left to it.
BookmarksFeature::~BookmarksFeature()
{
    // A content the explorer bar never took over is still ours.
    if (m_tree && !m_tree->parent())
        delete m_tree;
}

void BookmarksFeature::attach(Frame &frame)
{
    // The callback reaches the tree through content and headerTools, so its first call creates the
    // tree.
    frame.addExplorerBar(ExplorerBarNumber, [this] {
        return Frame::ExplorerBarContent{content(), headerTools()};
    });
}

std::span<const Action::Row> BookmarksFeature::rows()
{
    return Rows;
}

void BookmarksFeature::bind(ActionRegistry &actions)
{
    actions.on("filefav", [this] { addCurrentPage(); });
}

void BookmarksFeature::startup(const StatusLine &status)
{
    status(QStringLiteral("正在载入书签栏书签列表..."));
    // seedFrom copies only into a store with no folders, so an existing store is never overwritten
    // here.
    m_store.seedFrom(m_shipped);
    m_loaded = m_store.load();
    m_started = true;
    // If the tree already exists it is filled now; otherwise tree() fills it from m_loaded when it
    // is created.
    if (m_tree) {
        m_tree->LoadWeb(m_loaded);
        m_loaded.clear();
    }
}

BookmarkTree *BookmarksFeature::tree()
{
    if (m_tree)
        return m_tree;
    // The tree starts with the current language, and the connection below passes on later changes.
    m_tree = new BookmarkTree(m_store, m_prompter, m_language.value());
    BookmarkTree *tree = m_tree;
    if (m_started) {
        tree->LoadWeb(m_loaded);
        m_loaded.clear();
    }
    connect(&m_language, &Language::changed, tree, &BookmarkTree::setLanguage);
    connect(tree, &BookmarkTree::openRequested, this, &BookmarksFeature::openEntry);
    connect(tree, &BookmarkTree::clicked, this, &BookmarksFeature::showAddress);
    connect(tree, &BookmarkTree::addRequested, this, &BookmarksFeature::addCurrentPage);
    connect(tree, &BookmarkTree::propertiesRequested, this, &BookmarksFeature::showProperties);
    // Each address opens in a new page, in the order of the list.
    connect(tree, &BookmarkTree::openAllRequested, this, [this](const QStringList &addresses) {
        for (const QString &address : addresses)
            m_pages.NavNewPage(address);
    });
    return tree;
}

QWidget *BookmarksFeature::content()
{
    return tree();
}

QToolBar *BookmarksFeature::headerTools()
{
    return tree()->Toolbar3();
}

// Does nothing without a current view, or when the page's address or title is empty.
void BookmarksFeature::addCurrentPage()
{
    BrowserView *view = m_pages.currentView();
    if (!view)
        return;
    const QString address = view->LocationURL();
    const QString title = view->LocationName();
    if (address.isEmpty() || title.isEmpty())
        return;
    AddBookmarkDialog dialog(*tree(), m_settings, m_prompter, m_language.value(), address, title,
                     m_dialogParent);
    dialog.exec();
}

void BookmarksFeature::showProperties()
{
    BookmarkTree *bar = tree();
    QTreeWidgetItem *item = bar->currentItem();
    const BookmarkTree::Kind kind = BookmarkTree::kind(item);
    // Only a sub-class or an entry opens the dialog, since those are the only two panels it has.
    if (kind != BookmarkTree::SubClassNode && kind != BookmarkTree::EntryNode)
        return;
    BookmarkPropertiesDialog dialog(*bar, item, m_prompter, m_language.value(), m_dialogParent);
    dialog.exec();
}

void BookmarksFeature::openEntry(const QString &address)
{
    if (!address.isEmpty())
        m_pages.OpenAsCurrentPage(address);
}

// An empty address shows the current page's address instead, when there is a current view.
void BookmarksFeature::showAddress(const QString &address)
{
    if (!address.isEmpty()) {
        m_pages.showAddress(address);
        return;
    }
    if (BrowserView *view = m_pages.currentView())
        m_pages.showAddress(view->LocationURL());
}
