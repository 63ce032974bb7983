#pragma once

#include "bookmarks/bookmarkedits.h"
#include "bookmarks/bookmarkfilter.h"
#include "bookmarks/bookmarkstore.h"

#include <QHash>
#include <QIcon>
#include <QSet>
#include <QWidget>

#include <vector>

class Prompter;
class QAction;
class QLineEdit;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The bookmark bar's content: a filter box above the tree "Tl1" of main classes,
// sub-classes and entries, the header's tool bar "Toolbar3" (add, properties) and the context
// menus "rrmnu" (entry) and "rrrmnu" (sub-class). The tree shows the model of a BookmarkEdits
// and makes every change through it; a failed write is reported and the main classes it touched
// show what was read back from disk. Items carry their kind, real path and address as data.
class BookmarkTree final : public QWidget
{
    Q_OBJECT
public:
    enum Kind { NoNode = 0, MainClassNode, SubClassNode, EntryNode };
    enum Role { KindRole = 0x0101, PathRole, AddressRole };
    // Opening all pages of a sub-class asks first when it holds more.
    static constexpr int OpenAllWithoutAsking = 20;
    // The filter opens the sub-classes of the entries it found while they are at most this many.
    static constexpr int ExpandAtMost = BookmarkFilter::ExpandAtMost;

    // language: 0 English, 1 Chinese; any other value keeps the Chinese texts.
    BookmarkTree(BookmarkStore &store, Prompter &prompter, int language,
                 QWidget *parent = nullptr);
    ~BookmarkTree() override;

    QTreeWidget *Tl1() const { return m_tree; }
    QToolBar *Toolbar3() const { return m_toolbar; }
    QLineEdit *filterBox() const { return m_filter; }
    QMenu *rrmnu() const { return m_entryMenu; }
    QMenu *rrrmnu() const { return m_classMenu; }
    // Toolbar3's "addweb" and "chgweb".
    QAction *toolButton(const QString &name) const;
    // An item of either context menu: openweb, delweb, chgweb, eskey, pskey, delskey, chgskey,
    // openall.
    QAction *menuItem(const QString &name) const;
    BookmarkStore &store() const { return m_edits.store(); }
    const BookmarkEdits &edits() const { return m_edits; }
    int language() const { return m_language; }

    // LoadWeb: empties the tree, fills it and selects the first node.
    void LoadWeb(const QList<BookmarkStore::MainClass> &classes);

    static Kind kind(const QTreeWidgetItem *item);
    // The picture of a kind of node, the same in the tree and the dialogs.
    static QIcon icon(Kind kind);
    static QString path(const QTreeWidgetItem *item);
    static QString address(const QTreeWidgetItem *item);
    QTreeWidgetItem *currentItem() const;
    QTreeWidgetItem *mainClassItem(const QString &path) const;
    QTreeWidgetItem *subClassItem(const QString &path) const;
    // The entries of a sub-class node, in tree order.
    static QList<BookmarkStore::Entry> entriesOf(const QTreeWidgetItem *subClass);

    // The operations; each returns whether the files changed. The class-name checks of the
    // dialogs come first, so a name found taken here is left for the dialog to report.
    bool appendEntry(QTreeWidgetItem *subClass, const QString &name, const QString &address);
    bool editEntry(QTreeWidgetItem *entry, const QString &name, const QString &address);
    bool deleteEntry(QTreeWidgetItem *entry);    // asks first
    bool deleteSubClass(QTreeWidgetItem *subClass); // asks first
    BookmarkStore::Outcome createSubClass(QTreeWidgetItem *mainClass, const QString &name);
    BookmarkStore::Outcome renameSubClass(QTreeWidgetItem *subClass, const QString &name);
    // Moves an entry to position row of a sub-class (its own or another).
    bool moveEntry(QTreeWidgetItem *entry, QTreeWidgetItem *subClass, int row);
    // Asks above OpenAllWithoutAsking pages, then announces the addresses of the sub-class.
    void openAll(QTreeWidgetItem *subClass);

    // Selects the node and readies the menu a right click on it shows; null for a main class or
    // empty space.
    QMenu *menuFor(QTreeWidgetItem *item);

    void setLanguage(int language);

signals:
    // An entry was clicked, or Enter pressed on it.
    void openRequested(const QString &address);
    // A click on a node: the entry's address, empty for a class.
    void clicked(const QString &address);
    void addRequested();
    void propertiesRequested();
    void openAllRequested(const QStringList &addresses);

private:
    friend class BookmarkTreeView;
    QTreeWidgetItem *makeSubClass(const BookmarkStore::SubClass &subClass);
    void fillEntries(QTreeWidgetItem *subClass, const QList<BookmarkStore::Entry> &entries);
    // Shows a sub-class's entries as the model has them.
    void showEntries(QTreeWidgetItem *subClass);
    // Reports a failed edit and shows the main classes the model read again; false.
    bool showFailure(const BookmarkEdits::Edit &edit);
    // Shows a main class's sub-classes as the model has them, keeping what was expanded and
    // selected.
    void readBack(QTreeWidgetItem *mainClass);
    void report(const BookmarkStore::Outcome &outcome);
    // Shows the nodes that hold the filter text, the classes above them and the entries of a
    // class that holds it; an empty text shows every node again, expanded as before filtering.
    void applyFilter();
    void clearFilter();
    void rebuildFilterIndex();
    QSet<QString> expandedClasses() const;
    void updateButtons();
    void onItemClicked(QTreeWidgetItem *item);
    void openCurrent();

    BookmarkEdits m_edits;
    Prompter &m_prompter;
    int m_language;
    QLineEdit *m_filter;
    QTreeWidget *m_tree;
    QToolBar *m_toolbar;
    QAction *m_addButton;
    QAction *m_propertiesButton;
    QMenu *m_entryMenu;
    QMenu *m_classMenu;
    QHash<QString, QAction *> m_menuItems;
    bool m_filtered = false; // some node may be hidden by the filter

    // The filter's index of the tree, and each node's item in the same order with whether it is
    // hidden, so a key touches only the nodes whose state changes.
    struct FilterNode
    {
        QTreeWidgetItem *item;
        bool hidden;
    };
    BookmarkFilter m_index;
    std::vector<FilterNode> m_nodes;
    bool m_indexStale = true; // the tree changed since the index was built
    QSet<QString> m_expandedBefore; // the classes expanded when filtering began
};
