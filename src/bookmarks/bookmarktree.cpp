/*
 * Shows the bookmark store as a three-level tree of main classes, sub-classes and entries, with a
 * filter line above it, a hidden tool bar and two context menus. Every edit (append, change,
 * delete, move, create, rename) goes first through m_edits, and the tree nodes change only once
 * that edit comes back Saved; a Failed edit is reported and the main classes it names are rebuilt
 * from m_edits. Each node keeps its kind, path and address in item data roles, which the static
 * kind, path and address helpers read back. The filter keeps a flat index of every node in tree
 * order, marked stale by any model signal and rebuilt lazily before it is next used.
 */
#include "bookmarks/bookmarktree.h"

#include "base/language.h"
#include "base/plaintext.h"
#include "base/prompter.h"
#include "base/resources.h"
#include "bookmarks/bookmarktexts.h"

#include <QAction>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The three node icons, built once on first use of icons() as a function-local static and then
// handed out by copy.
struct Icons
{
    QIcon mainClass{QStringLiteral(":/icons/bookmark-class.svg")};
    QIcon subClass{QStringLiteral(":/icons/address-folder.svg")};
    QIcon page{QStringLiteral(":/icons/address-web.svg")};
};

const Icons &icons()
{
    static const Icons shared;
    return shared;
}

// Kind and path go into data roles so kind() and path() can read them back. Only entries can be
// dragged and never have children; entries and sub-classes accept drops, matching
// BookmarkTreeView::target, and main classes accept neither.
QTreeWidgetItem *makeItem(BookmarkTree::Kind kind, const QString &text, const QString &path)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, text);
    item->setData(0, BookmarkTree::KindRole, int(kind));
    item->setData(0, BookmarkTree::PathRole, path);
    item->setIcon(0, BookmarkTree::icon(kind));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == BookmarkTree::EntryNode)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
    else if (kind == BookmarkTree::SubClassNode)
        flags |= Qt::ItemIsDropEnabled;
    item->setFlags(flags);
    return item;
}

// An entry keeps an empty path, because path() climbs to the parent sub-class for it; the address
// goes both into AddressRole and into the tooltip.
QTreeWidgetItem *makeEntry(const BookmarkStore::Entry &entry)
{
    QTreeWidgetItem *item = makeItem(BookmarkTree::EntryNode, entry.name, {});
    item->setData(0, BookmarkTree::AddressRole, entry.address);
    item->setToolTip(0, plainToolTip(entry.address));
    return item;
}

} // namespace

// The tree itself: Enter opens an entry, and entries are dragged within and between
// sub-classes, each move going through the store.
class BookmarkTreeView final : public QTreeWidget
{
public:
    explicit BookmarkTreeView(BookmarkTree *owner)
        : QTreeWidget(owner), m_owner(owner)
    {
        // Move is the only drop action, because the drop handler itself moves the entry through
        // the store.
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

    // Many nodes expanded or collapsed at once cost one layout, not a shift of every row below
    // each of them.
    void relayoutLater() { scheduleDelayedItemsLayout(); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return or Enter on an entry opens it and skips the default key handling; any other key
        // or node goes to the base class.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && BookmarkTree::kind(currentItem()) == BookmarkTree::EntryNode) {
            m_owner->openCurrent();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

    // Nothing is removed after the drag: the drop has moved the entry already.
    void startDrag(Qt::DropActions) override
    {
        // Only the current item is dragged, and only when it is an entry, so main classes and
        // sub-classes never start a drag.
        QTreeWidgetItem *item = currentItem();
        if (BookmarkTree::kind(item) != BookmarkTree::EntryNode)
            return;
        auto *drag = new QDrag(this);
        drag->setMimeData(mimeData({item}));
        drag->exec(Qt::MoveAction);
    }

    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // The base class runs first so its drop indicator still updates; then the drag is accepted
        // only when it came from this view and target finds a sub-class, which refuses other
        // widgets' drags, main classes and empty space.
        QTreeWidget::dragMoveEvent(event);
        int row = 0;
        if (event->source() == this && target(event->position().toPoint(), &row))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    void dropEvent(QDropEvent *event) override
    {
        // The dragged entry is taken as the current item, the one startDrag dragged. The checks of
        // dragMoveEvent are repeated so the drop does not depend on the last move event, and
        // moveEntry changes the tree only when the store saved.
        int row = 0;
        QTreeWidgetItem *entry = currentItem();
        QTreeWidgetItem *subClass = target(event->position().toPoint(), &row);
        if (event->source() != this || !subClass
            || BookmarkTree::kind(entry) != BookmarkTree::EntryNode) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::MoveAction);
        event->accept();
        m_owner->moveEntry(entry, subClass, row);
    }

private:
    // The sub-class a drop at pos goes to, and the position in it: before or after the entry
    // under the pointer, or last on a sub-class.
    QTreeWidgetItem *target(const QPoint &pos, int *row) const
    {
        QTreeWidgetItem *over = itemAt(pos);
        switch (BookmarkTree::kind(over)) {
        // Over an entry the row is its index, plus one when the pointer is below the row's middle:
        // in the lower half of the entry at index 2 the row is 3, so the drop goes after it.
        case BookmarkTree::EntryNode: {
            QTreeWidgetItem *subClass = over->parent();
            const QRect rect = visualItemRect(over);
            *row = subClass->indexOfChild(over) + (pos.y() > rect.center().y() ? 1 : 0);
            return subClass;
        }
        // On a sub-class node the drop goes last: a sub-class with five entries gives row 5.
        case BookmarkTree::SubClassNode:
            *row = over->childCount();
            return over;
        // Main classes and empty space give no target, which refuses the drag.
        default:
            return nullptr;
        }
    }

    // The owner is the view's parent widget, so it outlives the view.
    BookmarkTree *m_owner;
};

// Builds the filter, the view, the hidden tool bar and both menus, wires them together, and ends
// with setLanguage; the actions are created with empty texts so that all captions are set in that
// one place.
BookmarkTree::BookmarkTree(BookmarkStore &store, Prompter &prompter, int language,
                           QWidget *parent)
    : QWidget(parent)
    , m_edits(store)
    , m_prompter(prompter)
    , m_language(language)
{
    initResources();

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setClearButtonEnabled(true);
    m_tree = new BookmarkTreeView(this);
    m_tree->setObjectName(QStringLiteral("Tl1"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_filter);
    // Stretch 1 gives the tree all the spare height while the filter keeps its own.
    layout->addWidget(m_tree, 1);

    // The header shows the tool bar; it belongs to this widget so that it goes with it.
    m_toolbar = new QToolBar;
    m_toolbar->setParent(this);
    m_toolbar->hide();
    m_toolbar->setObjectName(QStringLiteral("Toolbar3"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // toolButton finds the two tool bar actions by these object names.
    m_addButton = m_toolbar->addAction(QString());
    m_addButton->setObjectName(QStringLiteral("addweb"));
    m_propertiesButton = m_toolbar->addAction(QString());
    m_propertiesButton->setObjectName(QStringLiteral("chgweb"));
    m_propertiesButton->setEnabled(false);
    connect(m_addButton, &QAction::triggered, this, &BookmarkTree::addRequested);
    // The kind is checked again when the action fires, so a main class or no selection never leads
    // to propertiesRequested.
    connect(m_propertiesButton, &QAction::triggered, this, [this] {
        const Kind k = kind(currentItem());
        if (k == SubClassNode || k == EntryNode)
            emit propertiesRequested();
    });

    m_entryMenu = new QMenu(this);
    m_entryMenu->setObjectName(QStringLiteral("rrmnu"));
    m_classMenu = new QMenu(this);
    m_classMenu->setObjectName(QStringLiteral("rrrmnu"));
    // Each menu action is registered in m_menuItems under its object name, which is how menuItem,
    // menuFor and setLanguage reach it later.
    auto add = [this](QMenu *menu, const char *name, auto handler) {
        QAction *item = menu->addAction(QString());
        item->setObjectName(QString::fromLatin1(name));
        m_menuItems.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, handler);
    };
    add(m_entryMenu, "openweb", [this] { emit addRequested(); });
    add(m_entryMenu, "delweb", [this] { deleteEntry(currentItem()); });
    add(m_entryMenu, "chgweb", [this] { emit propertiesRequested(); });
    // Expand and collapse act on the current item, which menuFor set to the clicked sub-class
    // before the menu popped up.
    add(m_classMenu, "eskey", [this] {
        if (QTreeWidgetItem *item = currentItem())
            item->setExpanded(true);
    });
    add(m_classMenu, "pskey", [this] {
        if (QTreeWidgetItem *item = currentItem())
            item->setExpanded(false);
    });
    add(m_classMenu, "delskey", [this] { deleteSubClass(currentItem()); });
    add(m_classMenu, "chgskey", [this] { emit propertiesRequested(); });
    m_classMenu->addSeparator();
    add(m_classMenu, "openall", [this] { openAll(currentItem()); });

    connect(m_tree, &QTreeWidget::itemClicked, this, &BookmarkTree::onItemClicked);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &BookmarkTree::updateButtons);
    // menuFor makes the clicked node current and gives no menu for a main class or empty space, so
    // nothing pops up there.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QMenu *menu = menuFor(m_tree->itemAt(pos)))
            menu->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_filter, &QLineEdit::textChanged, this, &BookmarkTree::applyFilter);
    // Any change of the nodes or their texts makes the filter read the tree again.
    QAbstractItemModel *model = m_tree->model();
    const auto stale = [this] { m_indexStale = true; };
    connect(model, &QAbstractItemModel::rowsInserted, this, stale);
    connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(model, &QAbstractItemModel::rowsMoved, this, stale);
    connect(model, &QAbstractItemModel::dataChanged, this, stale);
    connect(model, &QAbstractItemModel::modelReset, this, stale);
    connect(model, &QAbstractItemModel::layoutChanged, this, stale);
    // Runs last because it reaches every action through m_menuItems, which is filled by now.
    setLanguage(language);
}

BookmarkTree::~BookmarkTree()
{
    // The tree view and its model go with the widget base, after this object's members: the
    // model's last signals must not reach the filter's index.
    m_tree->model()->disconnect(this);
}

// Only the two tool bar actions are found here; menu actions are reached through menuItem, and any
// other name gives null.
QAction *BookmarkTree::toolButton(const QString &name) const
{
    if (name == m_addButton->objectName())
        return m_addButton;
    if (name == m_propertiesButton->objectName())
        return m_propertiesButton;
    return nullptr;
}

// An unknown name gives a null action.
QAction *BookmarkTree::menuItem(const QString &name) const
{
    return m_menuItems.value(name);
}

// Replaces the whole tree: m_edits takes the classes first and the nodes are built from
// m_edits.classes(), not from the argument, so the tree shows what the edits layer holds. Updates
// stay off while the nodes go in, children are added in one batch per parent, the first main class
// becomes current and the filter runs over the new nodes.
void BookmarkTree::LoadWeb(const QList<BookmarkStore::MainClass> &classes)
{
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_edits.load(classes);
    QList<QTreeWidgetItem *> top;
    top.reserve(classes.size());
    for (const BookmarkStore::MainClass &main : m_edits.classes()) {
        QTreeWidgetItem *item = makeItem(MainClassNode, main.name, main.path);
        QList<QTreeWidgetItem *> children;
        children.reserve(main.subClasses.size());
        for (const BookmarkStore::SubClass &sub : main.subClasses)
            children << makeSubClass(sub);
        item->addChildren(children);
        top << item;
    }
    m_tree->addTopLevelItems(top);
    if (!top.isEmpty())
        m_tree->setCurrentItem(top.first());
    m_tree->setUpdatesEnabled(true);
    applyFilter();
    updateButtons();
}

QTreeWidgetItem *BookmarkTree::makeSubClass(const BookmarkStore::SubClass &subClass)
{
    QTreeWidgetItem *item = makeItem(SubClassNode, subClass.name, subClass.path);
    fillEntries(item, subClass.entries);
    return item;
}

// Appends and never replaces, so a caller clears the old children first, as showEntries does, or
// passes a fresh node.
void BookmarkTree::fillEntries(QTreeWidgetItem *subClass,
                               const QList<BookmarkStore::Entry> &entries)
{
    QList<QTreeWidgetItem *> children;
    children.reserve(entries.size());
    for (const BookmarkStore::Entry &entry : entries)
        children << makeEntry(entry);
    subClass->addChildren(children);
}

QIcon BookmarkTree::icon(Kind kind)
{
    // Every kind other than the two class kinds, NoNode included, gets the page icon.
    switch (kind) {
    case MainClassNode:
        return icons().mainClass;
    case SubClassNode:
        return icons().subClass;
    default:
        return icons().page;
    }
}

BookmarkTree::Kind BookmarkTree::kind(const QTreeWidgetItem *item)
{
    // A null item gives NoNode, so callers can pass currentItem() without checking it first.
    return item ? Kind(item->data(0, KindRole).toInt()) : NoNode;
}

QString BookmarkTree::path(const QTreeWidgetItem *item)
{
    // An entry answers with its sub-class's path, since entries carry none; other nodes give their
    // own PathRole, and null gives an empty string.
    if (kind(item) == EntryNode)
        item = item->parent();
    return item ? item->data(0, PathRole).toString() : QString();
}

QString BookmarkTree::address(const QTreeWidgetItem *item)
{
    return item ? item->data(0, AddressRole).toString() : QString();
}

QTreeWidgetItem *BookmarkTree::currentItem() const
{
    return m_tree->currentItem();
}

QTreeWidgetItem *BookmarkTree::mainClassItem(const QString &path) const
{
    // Linear search of the top level by path; null when nothing matches, which readBack then
    // ignores.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_tree->topLevelItem(i);
        if (BookmarkTree::path(item) == path)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem *BookmarkTree::subClassItem(const QString &path) const
{
    // Searches only the second level, so a main-class path never matches here.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *main = m_tree->topLevelItem(i);
        for (int j = 0; j < main->childCount(); ++j) {
            if (BookmarkTree::path(main->child(j)) == path)
                return main->child(j);
        }
    }
    return nullptr;
}

QList<BookmarkStore::Entry> BookmarkTree::entriesOf(const QTreeWidgetItem *subClass)
{
    // Rebuilds the entries from the nodes' texts and AddressRole, in row order; a null sub-class
    // gives an empty list.
    QList<BookmarkStore::Entry> entries;
    if (!subClass)
        return entries;
    entries.reserve(subClass->childCount());
    for (int i = 0; i < subClass->childCount(); ++i) {
        const QTreeWidgetItem *entry = subClass->child(i);
        entries << BookmarkStore::Entry{entry->text(0), address(entry)};
    }
    return entries;
}

bool BookmarkTree::appendEntry(QTreeWidgetItem *subClass, const QString &name,
                               const QString &address)
{
    if (kind(subClass) != SubClassNode)
        return false;
    const BookmarkEdits::Edit edit = m_edits.appendEntry(path(subClass), name, address);
    if (edit.result != BookmarkEdits::Result::Saved)
        return showFailure(edit);
    // After a saved append the sub-class's nodes are rebuilt from m_edits rather than one node
    // added, so the tree shows the entry as the edits layer holds it.
    showEntries(subClass);
    return true;
}

bool BookmarkTree::editEntry(QTreeWidgetItem *entry, const QString &name, const QString &address)
{
    if (kind(entry) != EntryNode)
        return false;
    QTreeWidgetItem *subClass = entry->parent();
    // The row links node and model: the edit is made by row, and the node then takes the name and
    // address stored at that row, so it shows the saved form rather than the typed one.
    const int row = subClass->indexOfChild(entry);
    const BookmarkEdits::Edit edit = m_edits.editEntry(path(subClass), row, name, address);
    if (edit.result != BookmarkEdits::Result::Saved)
        return showFailure(edit);
    const BookmarkStore::Entry &saved = m_edits.subClass(path(subClass))->entries.at(row);
    entry->setText(0, saved.name);
    entry->setData(0, AddressRole, saved.address);
    entry->setToolTip(0, plainToolTip(saved.address));
    applyFilter();
    return true;
}

bool BookmarkTree::deleteEntry(QTreeWidgetItem *entry)
{
    if (kind(entry) != EntryNode)
        return false;
    // Asks first; a No returns false with nothing changed. The row is read before the edit, and
    // the node is deleted only once the store has saved.
    const QString question
        = Language::pick(m_language, QStringLiteral("Delete the selected item [%1]?"),
                         QStringLiteral("是否要删除选定项[%1]？"))
              .arg(entry->text(0));
    if (!m_prompter.askYesNo(question))
        return false;
    QTreeWidgetItem *subClass = entry->parent();
    const BookmarkEdits::Edit edit
        = m_edits.deleteEntry(path(subClass), subClass->indexOfChild(entry));
    if (edit.result != BookmarkEdits::Result::Saved)
        return showFailure(edit);
    // Deleting the item also removes it from its parent, which marks the filter index stale
    // through rowsRemoved.
    delete entry;
    return true;
}

bool BookmarkTree::deleteSubClass(QTreeWidgetItem *subClass)
{
    if (kind(subClass) != SubClassNode)
        return false;
    const QString question
        = Language::pick(m_language, QStringLiteral("Delete the selected class [%1]?"),
                         QStringLiteral("是否要删除选定类别[%1]？"))
              .arg(subClass->text(0));
    if (!m_prompter.askYesNo(question))
        return false;
    const BookmarkEdits::Edit edit = m_edits.deleteSubClass(path(subClass));
    if (edit.result != BookmarkEdits::Result::Saved)
        return showFailure(edit);
    delete subClass;
    // The current item may have gone with the deleted node, so the properties button is set again.
    updateButtons();
    return true;
}

BookmarkStore::Outcome BookmarkTree::createSubClass(QTreeWidgetItem *mainClass,
                                                    const QString &name)
{
    // Returns an Outcome rather than a bool so the dialog learns the stored name. A Skipped edit
    // comes back as CreateFailed with the typed name and no message; any other result that is not
    // Saved goes through showFailure and is returned unchanged.
    const BookmarkEdits::Edit edit = kind(mainClass) == MainClassNode
                                         ? m_edits.createSubClass(path(mainClass), name)
                                         : BookmarkEdits::Edit{};
    if (edit.result == BookmarkEdits::Result::Skipped)
        return {BookmarkStore::Status::CreateFailed, {}, name};
    if (edit.result != BookmarkEdits::Result::Saved) {
        showFailure(edit);
        return edit.outcome;
    }
    // Added last, as in the model.
    mainClass->addChild(makeSubClass(m_edits.mainClass(path(mainClass))->subClasses.last()));
    applyFilter();
    return edit.outcome;
}

BookmarkStore::Outcome BookmarkTree::renameSubClass(QTreeWidgetItem *subClass,
                                                    const QString &name)
{
    const BookmarkEdits::Edit edit = kind(subClass) == SubClassNode
                                         ? m_edits.renameSubClass(path(subClass), name)
                                         : BookmarkEdits::Edit{};
    if (edit.result == BookmarkEdits::Result::Skipped)
        return {BookmarkStore::Status::RenameFailed, {}, name};
    if (edit.result != BookmarkEdits::Result::Saved) {
        showFailure(edit);
        return edit.outcome;
    }
    // On success the node takes the name and path the store ended with, which may differ from the
    // typed name under the file-name rule.
    subClass->setText(0, edit.outcome.name);
    subClass->setData(0, PathRole, edit.outcome.path);
    applyFilter();
    return edit.outcome;
}

bool BookmarkTree::moveEntry(QTreeWidgetItem *entry, QTreeWidgetItem *subClass, int row)
{
    if (kind(entry) != EntryNode || kind(subClass) != SubClassNode)
        return false;
    QTreeWidgetItem *from = entry->parent();
    const int fromRow = from->indexOfChild(entry);
    // The node is inserted at edit.row, the row m_edits reports, not the row the drop asked for.
    const BookmarkEdits::Edit edit = m_edits.moveEntry(path(from), fromRow, path(subClass), row);
    if (edit.result != BookmarkEdits::Result::Saved)
        return showFailure(edit);
    // takeChild detaches without deleting, so the same node, with all its data, is inserted at its
    // new place.
    from->takeChild(fromRow);
    subClass->insertChild(edit.row, entry);
    subClass->setExpanded(true);
    m_tree->setCurrentItem(entry);
    applyFilter();
    return true;
}

void BookmarkTree::openAll(QTreeWidgetItem *subClass)
{
    if (kind(subClass) != SubClassNode)
        return;
    // Collects every non-empty address in row order. Nothing happens for a sub-class without one,
    // and only more than OpenAllWithoutAsking pages needs a Yes first; exactly that many opens
    // without a question.
    QStringList addresses;
    for (int i = 0; i < subClass->childCount(); ++i) {
        const QString target = address(subClass->child(i));
        if (!target.isEmpty())
            addresses << target;
    }
    if (addresses.isEmpty())
        return;
    if (addresses.size() > OpenAllWithoutAsking) {
        // The two arg calls fill %1 with the count and then %2 with the name; the Chinese text
        // uses %2 before %1, which still works because placeholders are matched by number.
        const QString question
            = Language::pick(m_language, QStringLiteral("Open all %1 pages of [%2]?"),
                             QStringLiteral("是否打开类别[%2]中的全部 %1 个网页？"))
                  .arg(addresses.size())
                  .arg(subClass->text(0));
        if (!m_prompter.askYesNo(question))
            return;
    }
    emit openAllRequested(addresses);
}

QMenu *BookmarkTree::menuFor(QTreeWidgetItem *item)
{
    // The clicked node becomes current so the menu handlers, which act on currentItem(), reach it.
    // For a sub-class, expand is enabled only when it has children and is collapsed, collapse only
    // when it is expanded, and open-all whenever it has children.
    switch (kind(item)) {
    case EntryNode:
        m_tree->setCurrentItem(item);
        return m_entryMenu;
    case SubClassNode: {
        m_tree->setCurrentItem(item);
        const bool children = item->childCount() > 0;
        m_menuItems.value(QStringLiteral("eskey"))->setEnabled(children && !item->isExpanded());
        m_menuItems.value(QStringLiteral("pskey"))->setEnabled(children && item->isExpanded());
        m_menuItems.value(QStringLiteral("openall"))->setEnabled(children);
        return m_classMenu;
    }
    default:
        return nullptr;
    }
}

void BookmarkTree::showEntries(QTreeWidgetItem *subClass)
{
    // Discards the sub-class's entry nodes and rebuilds them from m_edits; if m_edits no longer
    // knows the path, the sub-class is left empty.
    qDeleteAll(subClass->takeChildren());
    if (const BookmarkStore::SubClass *shown = m_edits.subClass(path(subClass)))
        fillEntries(subClass, shown->entries);
    applyFilter();
}

bool BookmarkTree::showFailure(const BookmarkEdits::Edit &edit)
{
    // Always returns false, so callers can return its result directly. Only a Failed edit is
    // reported; other results that are not Saved pass silently. Each main class the edit names in
    // readBack is then rebuilt from m_edits.
    if (edit.result != BookmarkEdits::Result::Failed)
        return false;
    report(edit.outcome);
    for (const QString &mainClass : edit.readBack)
        readBack(mainClassItem(mainClass));
    return false;
}

void BookmarkTree::readBack(QTreeWidgetItem *mainClass)
{
    // Rebuilds one main class's sub-classes from m_edits while keeping the view: expanded
    // sub-classes are remembered by path and opened again, and a current node anywhere inside is
    // found again by path.
    if (kind(mainClass) != MainClassNode)
        return;
    QSet<QString> expanded;
    for (int i = 0; i < mainClass->childCount(); ++i) {
        if (mainClass->child(i)->isExpanded())
            expanded << path(mainClass->child(i));
    }
    QTreeWidgetItem *current = currentItem();
    const QString currentPath = path(current);
    // Covers the main class itself, one of its sub-classes, or an entry two levels down; the last
    // two are deleted by the rebuild below.
    const bool currentInside = current && (current == mainClass || current->parent() == mainClass
                                           || (current->parent()
                                               && current->parent()->parent() == mainClass));

    qDeleteAll(mainClass->takeChildren());
    QList<QTreeWidgetItem *> children;
    if (const BookmarkStore::MainClass *shown = m_edits.mainClass(path(mainClass))) {
        for (const BookmarkStore::SubClass &sub : shown->subClasses)
            children << makeSubClass(sub);
    }
    mainClass->addChildren(children);
    for (QTreeWidgetItem *child : std::as_const(children))
        child->setExpanded(expanded.contains(path(child)));
    // An entry that was current comes back as its sub-class, because path() of an entry is its
    // sub-class's path; if that sub-class is gone, the main class becomes current.
    if (currentInside) {
        QTreeWidgetItem *again = subClassItem(currentPath);
        m_tree->setCurrentItem(again ? again : mainClass);
    }
    applyFilter();
    updateButtons();
}

void BookmarkTree::report(const BookmarkStore::Outcome &outcome)
{
    m_prompter.inform(BookmarkStore::failureMessage(outcome, m_language),
                      Prompter::Icon::Warning);
}

void BookmarkTree::applyFilter()
{
    // A blank or all-space filter undoes any earlier filtering. The first non-blank text saves
    // which classes were expanded so clearFilter can restore them.
    const QString text = m_filter->text();
    if (text.trimmed().isEmpty()) {
        // Nothing is hidden while no filter was ever set, so a large tree fills without a walk.
        if (m_filtered)
            clearFilter();
        return;
    }
    if (!m_filtered) {
        m_expandedBefore = expandedClasses();
        m_filtered = true;
    }
    if (m_indexStale)
        rebuildFilterIndex();

    // Only the changes are made. The entries of a hidden class are left as they are: nobody
    // sees them, and they are set when their class shows again.
    const BookmarkFilter::Result result = m_index.match(text);
    // m_nodes and m_index were filled in the same order, so index i names the same node in both; a
    // negative parent counts as shown. node.hidden is the flag last set on the item, so no
    // setHidden call is made for a node that does not change.
    const std::vector<char> &shown = result.shown;
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        FilterNode &node = m_nodes[i];
        const int parent = m_index.parent(i);
        if ((parent < 0 || shown[parent]) && node.hidden == bool(shown[i])) {
            node.hidden = !shown[i];
            node.item->setHidden(node.hidden);
        }
    }
    // relaid lets relayoutLater run once, before the first node that really needs expanding; nodes
    // already open cost nothing.
    bool relaid = false;
    for (const int i : result.expand) {
        QTreeWidgetItem *item = m_nodes[i].item;
        if (!item->isExpanded()) {
            if (!std::exchange(relaid, true))
                static_cast<BookmarkTreeView *>(m_tree)->relayoutLater();
            item->setExpanded(true);
        }
    }
}

// Shows every hidden node and puts each class back to its expansion from before the filter,
// matched by path, so a class created or renamed while filtering ends collapsed. The index's
// search state is dropped afterwards.
void BookmarkTree::clearFilter()
{
    // Rebuilt first so that m_nodes holds the nodes now in the tree and none that were deleted
    // since.
    if (m_indexStale)
        rebuildFilterIndex();
    static_cast<BookmarkTreeView *>(m_tree)->relayoutLater();
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        FilterNode &node = m_nodes[i];
        if (node.hidden) {
            node.hidden = false;
            node.item->setHidden(false);
        }
        if (m_index.isClass(i)) {
            const bool wasExpanded = m_expandedBefore.contains(path(node.item));
            if (node.item->isExpanded() != wasExpanded)
                node.item->setExpanded(wasExpanded);
        }
    }
    m_filtered = false;
    m_index.forgetSearches();
    m_expandedBefore.clear();
}

// Walks depth first (main class, its sub-classes, each sub-class's entries), so position i in
// m_nodes and in m_index names the same node. Each node's present hidden state is copied, so
// applyFilter's change test starts from what the tree shows.
void BookmarkTree::rebuildFilterIndex()
{
    m_index.clear();
    m_nodes.clear();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *main = m_tree->topLevelItem(i);
        m_index.addMainClass(main->text(0));
        m_nodes.push_back({main, main->isHidden()});
        for (int j = 0; j < main->childCount(); ++j) {
            QTreeWidgetItem *sub = main->child(j);
            m_index.addSubClass(sub->text(0));
            m_nodes.push_back({sub, sub->isHidden()});
            for (int k = 0; k < sub->childCount(); ++k) {
                QTreeWidgetItem *entry = sub->child(k);
                m_index.addEntry(entry->text(0), address(entry));
                m_nodes.push_back({entry, entry->isHidden()});
            }
        }
    }
    m_indexStale = false;
}

QSet<QString> BookmarkTree::expandedClasses() const
{
    // Both main classes and sub-classes go in, each by its own path.
    QSet<QString> paths;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *main = m_tree->topLevelItem(i);
        if (main->isExpanded())
            paths << path(main);
        for (int j = 0; j < main->childCount(); ++j) {
            if (main->child(j)->isExpanded())
                paths << path(main->child(j));
        }
    }
    return paths;
}

void BookmarkTree::updateButtons()
{
    // Properties are offered only for a sub-class or an entry; no current item gives NoNode and
    // disables the button.
    const Kind k = kind(currentItem());
    m_propertiesButton->setEnabled(k == SubClassNode || k == EntryNode);
}

void BookmarkTree::onItemClicked(QTreeWidgetItem *item)
{
    // Every click emits clicked, with an empty address for class nodes; a click on an entry also
    // opens it at once.
    const bool entry = kind(item) == EntryNode;
    emit clicked(entry ? address(item) : QString());
    if (entry)
        emit openRequested(address(item));
    updateButtons();
}

void BookmarkTree::openCurrent()
{
    QTreeWidgetItem *item = currentItem();
    if (kind(item) == EntryNode)
        emit openRequested(address(item));
}

void BookmarkTree::setLanguage(int language)
{
    // Sets every visible text for the given language; menu captions are found by object name in
    // m_menuItems, so each name in the table must match one registered in the constructor.
    m_language = language;
    m_addButton->setText(Language::pick(language, "Add...", "添加..."));
    m_propertiesButton->setText(Language::pick(language, "Mod...", "修改..."));
    // A tool button drops the "..." of a text it derives; these show it.
    for (QAction *button : {m_addButton, m_propertiesButton})
        button->setIconText(button->text());
    m_filter->setPlaceholderText(Language::pick(language, "Filter", "筛选"));
    const struct
    {
        const char *name;
        const char *english;
        const char *chinese;
    } captions[] = {
        {"openweb", "&New Page...", "新增当前页(&A)..."},
        {"delweb", "&Del", "删除(&D)"},
        {"chgweb", "Properties...", "属性..."},
        {"eskey", "&Expand", "展开(&E)"},
        {"pskey", "&Colla&pse", "折叠(&P)"},
        {"delskey", "&Del", "删除(&D)"},
        {"chgskey", "Properties...", "属性..."},
        {"openall", "Open &All", "全部打开(&O)"},
    };
    for (const auto &caption : captions)
        m_menuItems.value(QString::fromLatin1(caption.name))
            ->setText(Language::pick(language, caption.english, caption.chinese));
}
