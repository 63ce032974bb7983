/*
 * Shows the Favorites folder as a tree that is filled lazily, and turns the tree's commands into
 * file operations. Each item keeps three things in its data roles: its path, whether it is a link,
 * and whether its children have been read. A folder is listed when it is first expanded or
 * clicked, through fill and addChildren. Commands act on the current item: new links and folders
 * go to the folder that targetFolder picks, deletes and moves call FavoritesFolder, and a finished
 * in-place edit reaches onChanged as a rename. m_applying is set around changes the widget makes
 * itself, so that onChanged ignores them.
 */
#include "favorites/favoritestree.h"

#include "base/language.h"
#include "base/prompter.h"
#include "favorites/favoritesfolder.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A tree item whose tool tip, a link's address, is read from its file when first shown.
class FavoriteItem final : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Reads the tool tip from the link file at the item's path each time it is asked, so an
    // address edited on disk shows without a refresh. Folders, and every other role, fall back to
    // the stored data; the flags are always read from column 0, whatever column is asked.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::ToolTipRole && QTreeWidgetItem::data(0, FavoritesTree::LinkRole).toBool())
            return FavoritesFolder::ReadUrl(
                QTreeWidgetItem::data(0, FavoritesTree::PathRole).toString());
        return QTreeWidgetItem::data(column, role);
    }
};

struct Icons
{
    QIcon folder{QStringLiteral(":/icons/address-folder.svg")};
    QIcon link{QStringLiteral(":/icons/address-web.svg")};
};

// The shared icons are built on the first call and reused by every item after that.
const Icons &icons()
{
    static const Icons shared;
    return shared;
}

bool isLink(const QTreeWidgetItem *item)
{
    return item && item->data(0, FavoritesTree::LinkRole).toBool();
}

QString pathOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, FavoritesTree::PathRole).toString() : QString();
}

// Listing order: folders before links, each by name as FavoritesFolder::list sorts them.
bool comesBefore(const QTreeWidgetItem *a, const QTreeWidgetItem *b)
{
    if (isLink(a) != isLink(b))
        return !isLink(a);
    const QString nameA = pathOf(a).section(QLatin1Char('/'), -1);
    const QString nameB = pathOf(b).section(QLatin1Char('/'), -1);
    // Names that differ only in case, such as "Mail" and "mail", fall back to a case-sensitive
    // compare so that the order is total. "Mail" then comes first, because uppercase letters have
    // lower code points.
    const int order = nameA.compare(nameB, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : nameA < nameB;
}

} // namespace

FavoritesTree::FavoritesTree(QString folder, Prompter &prompter, CurrentPage currentPage,
                             int language, QWidget *parent)
    : QWidget(parent)
    , m_folder(QDir::cleanPath(folder))
    , m_prompter(prompter)
    , m_currentPage(std::move(currentPage))
    , m_language(language)
    , m_tree(new QTreeWidget(this))
    , m_toolBar(new QToolBar(this))
    , m_menu(new QMenu(this))
{
    m_tree->setObjectName(QStringLiteral("tl2"));
    m_tree->setHeaderHidden(true);
    // With no edit triggers, an edit starts only through edit(). The event filter sends key
    // presses to eventFilter, where Enter opens a link.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->installEventFilter(this);
    m_toolBar->setObjectName(QStringLiteral("Toolbar7"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_menu->setObjectName(QStringLiteral("rfavmnu"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);

    auto named = [](QAction *action, const char *name) {
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_add = named(m_toolBar->addAction(QString()), "addfav");
    m_organize = named(m_toolBar->addAction(QString()), "orgfav");
    m_refresh = named(m_toolBar->addAction(QString()), "ref");
    m_add->setIcon(icons().link);
    m_organize->setIcon(icons().folder);
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_newPage = named(m_menu->addAction(QString()), "rfnewpage");
    m_newFolder = named(m_menu->addAction(QString()), "rfnewfolder");
    m_delete = named(m_menu->addAction(QString()), "rfdel");
    m_rename = named(m_menu->addAction(QString()), "rfrename");
    // The actions must exist before setLanguage gives them their texts.
    setLanguage(language);

    connect(m_add, &QAction::triggered, this, &FavoritesTree::addRequested);
    connect(m_organize, &QAction::triggered, this, &FavoritesTree::organizeRequested);
    connect(m_refresh, &QAction::triggered, this, &FavoritesTree::refreshRequested);
    connect(m_newPage, &QAction::triggered, this, &FavoritesTree::newLinkToCurrentPage);
    connect(m_newFolder, &QAction::triggered, this, &FavoritesTree::newFolder);
    connect(m_delete, &QAction::triggered, this, &FavoritesTree::deleteSelected);
    connect(m_rename, &QAction::triggered, this, &FavoritesTree::renameSelected);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        onClicked(item);
    });
    // Folders are read lazily: expanding one lists its contents on disk through fill.
    connect(m_tree, &QTreeWidget::itemExpanded, this, &FavoritesTree::fill);
    // Every data change of an item reaches onChanged, not only a finished rename, and onChanged
    // drops everything except a changed text.
    connect(m_tree, &QTreeWidget::itemChanged, this, &FavoritesTree::onChanged);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click makes the item current first, because the menu commands act on the current
        // item. A click on empty space shows no menu.
        QTreeWidgetItem *item = m_tree->itemAt(pos);
        if (!item)
            return;
        m_tree->setCurrentItem(item);
        m_menu->popup(m_tree->viewport()->mapToGlobal(pos));
    });
}

void FavoritesTree::setLanguage(int language)
{
    m_language = language;
    m_add->setText(Language::pick(language, "Add...", "添加..."));
    m_add->setToolTip(Language::pick(language, "Add to Favorites", "添加到收藏夹"));
    m_organize->setText(Language::pick(language, "Org...", "组织..."));
    m_organize->setToolTip(Language::pick(language, "Organize Favorites", "整理收藏夹"));
    m_refresh->setText(Language::pick(language, "Refresh", "刷新"));
    // A tool button drops the "..." of a text it derives; these show it.
    for (QAction *button : {m_add, m_organize, m_refresh})
        button->setIconText(button->text());
    m_newPage->setText(Language::pick(language, "New Page", "新增当前页"));
    m_newFolder->setText(Language::pick(language, "New Folder", "新建文件夹"));
    m_delete->setText(Language::pick(language, "Del", "删除"));
    m_rename->setText(Language::pick(language, "Rename", "重命名"));
}

QTreeWidgetItem *FavoritesTree::makeItem(const QString &path, bool link)
{
    auto *item = new FavoriteItem;
    const QString name = path.section(QLatin1Char('/'), -1);
    // A link's text is its file name without the last four characters, the .url extension, passed
    // through displayName: "News.url" shows as "News".
    item->setText(0, FavoritesFolder::displayName(link ? name.chopped(4) : name));
    item->setIcon(0, link ? icons().link : icons().folder);
    item->setData(0, PathRole, path);
    item->setData(0, LinkRole, link);
    // A link has nothing to list, so it starts as filled. A folder starts unfilled, with an expand
    // arrow shown before its contents are known.
    item->setData(0, FilledRole, link);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (!link)
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

void FavoritesTree::addChildren(QTreeWidgetItem *parent, const QString &path)
{
    const FavoritesFolder::Listing listing = FavoritesFolder::list(path);
    QList<QTreeWidgetItem *> items;
    items.reserve(listing.folders.size() + listing.links.size());
    for (const QString &name : listing.folders)
        items << makeItem(path + QLatin1Char('/') + name, false);
    for (const QString &name : listing.links)
        items << makeItem(path + QLatin1Char('/') + name, true);
    // Folders come first, then links, added in one batch. m_applying keeps the insertion from
    // reaching onChanged as a rename.
    m_applying = true;
    if (parent)
        parent->addChildren(items);
    else
        m_tree->addTopLevelItems(items);
    m_applying = false;
}

void FavoritesTree::reset()
{
    // clear deletes every item, so the root pointer has to be dropped as well.
    m_tree->clear();
    m_root = nullptr;
    // Without a root caption, the folder's contents are themselves the top level.
    if (m_rootShown.isEmpty()) {
        addChildren(nullptr, m_folder);
        return;
    }
    m_root = makeItem(m_folder, false);
    m_root->setText(0, m_rootShown);
    // The root cannot be renamed. It counts as filled because its children are added right below.
    m_root->setFlags(m_root->flags() & ~Qt::ItemIsEditable);
    m_root->setData(0, FilledRole, true);
    m_applying = true;
    m_tree->addTopLevelItem(m_root);
    m_applying = false;
    addChildren(m_root, m_folder);
    m_root->setExpanded(true);
    m_tree->setCurrentItem(m_root);
}

void FavoritesTree::showRoot(const QString &text)
{
    m_rootShown = text;
    reset();
}

void FavoritesTree::refresh()
{
    // Folders are found again by their paths, outer ones first, so that opening one fills it
    // before its own open folders are looked for.
    QStringList expanded;
    // The iterator visits parents before their children, which gives the outer-first order.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (!isLink(*it) && (*it)->isExpanded())
            expanded << pathOf(*it);
    }
    const QString current = pathOf(m_tree->currentItem());
    const int scroll = m_tree->verticalScrollBar()->value();
    reset();
    auto find = [this](const QString &path) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
            if (pathOf(*it) == path)
                return *it;
        }
        return nullptr;
    };
    // Expanding an item emits itemExpanded, which fills it, so this folder's children exist when
    // the next path is looked up. A folder that is gone from disk is simply not found.
    for (const QString &path : std::as_const(expanded)) {
        if (QTreeWidgetItem *item = find(path))
            item->setExpanded(true);
    }
    if (QTreeWidgetItem *item = current.isEmpty() ? nullptr : find(current))
        m_tree->setCurrentItem(item);
    // The scroll value is restored last, after re-expanding has grown the list back to its old
    // height.
    m_tree->verticalScrollBar()->setValue(scroll);
}

bool FavoritesTree::isEditing() const
{
    // The in-place editor is the edited item's index widget while it is open; an item is
    // edited only as the current one.
    return m_tree->indexWidget(m_tree->currentIndex()) != nullptr;
}

void FavoritesTree::fill(QTreeWidgetItem *item)
{
    if (!item || item->data(0, FilledRole).toBool())
        return;
    // The item is marked before listing, so a second expansion or click adds nothing twice.
    item->setData(0, FilledRole, true);
    addChildren(item, pathOf(item));
    // Once the contents are known, an empty folder loses its expand arrow.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QString FavoritesTree::addressOf(const QTreeWidgetItem *item)
{
    return isLink(item) ? FavoritesFolder::ReadUrl(pathOf(item)) : QString();
}

void FavoritesTree::onClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A click also fills a folder, so its children are ready even when it is not expanded. A
    // folder reports an empty address to highlighted, and only a link is opened.
    fill(item);
    const QString address = addressOf(item);
    emit highlighted(address);
    if (isLink(item))
        emit openRequested(address);
}

bool FavoritesTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on a link opens it, and the key is consumed so the tree does not also act on it.
        // On a folder, and for any other key, the tree handles the key as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isLink(m_tree->currentItem())) {
            emit openRequested(addressOf(m_tree->currentItem()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString FavoritesTree::targetFolder(QTreeWidgetItem **parentItem) const
{
    // Picks where a new entry goes: the current folder, or the folder holding the current link. A
    // top-level link has no parent item, so it falls back to m_root. With no root shown,
    // parentItem is null and the path is the Favorites folder itself, meaning the top level;
    // parentItem is written in every case.
    QTreeWidgetItem *item = m_tree->currentItem();
    if (isLink(item))
        item = item->parent();
    if (!item)
        item = m_root;
    *parentItem = item;
    return item ? pathOf(item) : m_folder;
}

void FavoritesTree::place(QTreeWidgetItem *item, QTreeWidgetItem *parentItem)
{
    m_applying = true;
    // Appends at the end, not in listing order. m_applying again hides the insertion from
    // onChanged.
    if (parentItem)
        parentItem->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    m_applying = false;
}

void FavoritesTree::edit(QTreeWidgetItem *item)
{
    // The root is never renamed. The parent is expanded so the editor is visible, and the item is
    // made current because isEditing looks only at the current index.
    if (item == m_root)
        return;
    if (item->parent())
        item->parent()->setExpanded(true);
    m_tree->setCurrentItem(item);
    m_tree->editItem(item, 0);
}

void FavoritesTree::newLinkToCurrentPage()
{
    const Page page = m_currentPage ? m_currentPage() : Page();
    // With no page callback, or a page without an address, nothing is added.
    if (page.address.isEmpty())
        return;
    QTreeWidgetItem *parentItem = nullptr;
    const QString folder = targetFolder(&parentItem);
    // The folder is filled before the file is written. Filling it afterwards would list the new
    // file from disk and add it a second time, beside the item placed below.
    if (parentItem)
        fill(parentItem);
    const auto written = FavoritesFolder::WriteUrlFile(folder, page.title, page.address);
    // An empty path means the file was not written.
    if (written.path.isEmpty())
        return;
    // The same address twice is one file, and so one item.
    const int count = parentItem ? parentItem->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *child = parentItem ? parentItem->child(i) : m_tree->topLevelItem(i);
        if (pathOf(child) == written.path) {
            emit folderEdited();
            edit(child);
            return;
        }
    }
    // The new link is appended and opened for editing, so its name can be changed at once.
    QTreeWidgetItem *item = makeItem(written.path, true);
    place(item, parentItem);
    emit folderEdited();
    edit(item);
}

void FavoritesTree::newFolder()
{
    QTreeWidgetItem *parentItem = nullptr;
    const QString folder = targetFolder(&parentItem);
    if (parentItem)
        fill(parentItem);
    const QString path
        = folder + QLatin1Char('/') + Language::pick(m_language, "New Folder", "新文件夹");
    // The new folder always takes the fixed name in the current language. When that name is
    // already taken, nothing is created; the symlink check also catches a dangling link, which
    // exists() does not see.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink() || !QDir().mkpath(path))
        return;
    QTreeWidgetItem *item = makeItem(path, false);
    // A new folder is empty, so it counts as filled already and shows no arrow.
    item->setData(0, FilledRole, true);
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    place(item, parentItem);
    emit folderEdited();
    edit(item);
}

void FavoritesTree::deleteSelected()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    // The root stands for the whole Favorites folder and cannot be deleted.
    if (!item || item == m_root)
        return;
    const QString question
        = Language::pick(m_language, "Delete the selected item [%1]?", "是否要删除选定项[%1]？")
              .arg(item->text(0));
    if (!m_prompter.askYesNo(question))
        return;
    // The path is read before the item is deleted along with its children.
    const QString path = pathOf(item);
    delete item;
    FavoritesFolder::removeEntry(m_folder, path);
    emit folderEdited();
}

bool FavoritesTree::moveSelected(const QString &folder)
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || item == m_root)
        return false;
    const QString path = pathOf(item);
    const std::optional<QString> moved = FavoritesFolder::moveEntry(m_folder, path, folder);
    // No value means the move did not happen. An unchanged path means the entry already lives in
    // folder, so nothing changed and no signal is sent.
    if (!moved)
        return false;
    if (*moved == path)
        return true;
    emit folderEdited();
    const bool link = isLink(item);
    // The old item goes with its children. A moved folder comes back unfilled below and lists its
    // contents from the new path when it is opened.
    delete item;
    // This is the parent directory of the new path: ".../Favorites/News/Site.url" gives
    // ".../Favorites/News".
    const QString target = moved->section(QLatin1Char('/'), 0, -2);
    // A move to the top goes under m_root, which is null when no root is shown, meaning the top
    // level.
    QTreeWidgetItem *parentItem = m_root;
    if (target != m_folder) {
        parentItem = nullptr;
        for (QTreeWidgetItemIterator it(m_tree); *it && !parentItem; ++it) {
            if (!isLink(*it) && pathOf(*it) == target)
                parentItem = *it;
        }
        // A folder not filled yet shows the entry when it is.
        if (!parentItem || !parentItem->data(0, FilledRole).toBool())
            return true;
    }
    QTreeWidgetItem *movedItem = makeItem(*moved, link);
    const int count = parentItem ? parentItem->childCount() : m_tree->topLevelItemCount();
    // Scans for the first sibling that does not sort before the moved item. Moving folder "B"
    // among folders "A" and "C" and link "x.url" stops at "C", index 1.
    int index = 0;
    while (index < count
           && comesBefore(parentItem ? parentItem->child(index) : m_tree->topLevelItem(index),
                          movedItem))
        ++index;
    m_applying = true;
    if (parentItem) {
        parentItem->insertChild(index, movedItem);
        // The target folder is opened so that the moved entry is visible when it is selected.
        parentItem->setExpanded(true);
    } else {
        m_tree->insertTopLevelItem(index, movedItem);
    }
    m_applying = false;
    m_tree->setCurrentItem(movedItem);
    return true;
}

void FavoritesTree::renameSelected()
{
    if (QTreeWidgetItem *item = m_tree->currentItem())
        edit(item);
}

void FavoritesTree::onChanged(QTreeWidgetItem *item)
{
    // Changes the tree makes itself are ignored.
    if (m_applying)
        return;
    const QString path = pathOf(item);
    const bool link = isLink(item);
    const QString oldName = path.section(QLatin1Char('/'), -1);
    const QString oldText = FavoritesFolder::displayName(link ? oldName.chopped(4) : oldName);
    const QString text = item->text(0);
    // Only a changed text is a rename. Other data changes end here, such as fill marking a folder
    // filled, which happens outside m_applying.
    if (text == oldText)
        return;
    // The typed text goes to renameEntry, which returns the new path; when it returns nothing, the
    // old text is put back.
    const std::optional<QString> renamed = FavoritesFolder::renameEntry(m_folder, path, text);
    // m_applying stays on for the text and the paths set below, because each of them emits
    // itemChanged again.
    m_applying = true;
    if (!renamed) {
        item->setText(0, oldText);
        m_applying = false;
        return;
    }
    const QString newPath = *renamed;
    item->setData(0, PathRole, newPath);
    emit folderEdited();
    // The items below a renamed folder follow it.
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < item->childCount(); ++i)
        pending << item->child(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *child = pending.takeLast();
        // Each descendant's path gets the new prefix in place of the old one: renaming
        // ".../Fav/Old" to ".../Fav/New" turns ".../Fav/Old/a.url" into ".../Fav/New/a.url". The
        // list works as a stack, so every depth is reached without recursion.
        child->setData(0, PathRole, newPath + pathOf(child).mid(path.size()));
        for (int i = 0; i < child->childCount(); ++i)
            pending << child->child(i);
    }
    m_applying = false;
}
