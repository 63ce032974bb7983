#pragma once

#include <QWidget>

#include <functional>

class Prompter;
class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The favorites bar's panel: the tree tl2 over the Favorites folder, every level, a folder filled
// when it is first opened. Items keep their real path and kind; a link's address is read from its
// file when it is needed. The header's tool bar Toolbar7 (addfav, orgfav, ref) and the context
// menu rfavmnu (rfnewpage, rfnewfolder, rfdel, rfrename) work on the folder directly.
class FavoritesTree final : public QWidget
{
    Q_OBJECT
public:
    struct Page
    {
        QString address;
        QString title;
    };
    using CurrentPage = std::function<Page()>;

    enum Role { PathRole = Qt::UserRole + 1, LinkRole, FilledRole };

    FavoritesTree(QString folder, Prompter &prompter, CurrentPage currentPage, int language,
                  QWidget *parent = nullptr);

    QTreeWidget *tree() const { return m_tree; }
    QToolBar *headerTools() const { return m_toolBar; }
    QMenu *contextMenu() const { return m_menu; }
    QString folder() const { return m_folder; }

    // Empties the tree and shows the folder's top level, every folder unfilled.
    void reset();
    // Reads the folder again, keeping the folders that are open and the current item where
    // they still exist.
    void refresh();
    // Shows the folder itself as the one top item, with text, holding everything; chosen when
    // the tree is reset, so that a new folder goes to the top.
    void showRoot(const QString &text);
    QTreeWidgetItem *rootItem() const { return m_root; }
    // The user is typing a new name into an item.
    bool isEditing() const;
    // Adds a folder item's children once.
    void fill(QTreeWidgetItem *item);
    static QString addressOf(const QTreeWidgetItem *item);

    // The context menu's commands on the current item (none: the top level).
    void newLinkToCurrentPage();
    void newFolder();
    void deleteSelected();
    void renameSelected();
    // Moves the current item into folder (Favorites itself or a folder in it); false when refused.
    bool moveSelected(const QString &folder);

    void setLanguage(int language);

signals:
    void openRequested(const QString &address);
    // A click showed an item: its address for a link, empty for a folder.
    void highlighted(const QString &address);
    void addRequested();
    void organizeRequested();
    void refreshRequested();
    // The tree's own command changed the folder on disk (and the tree already shows it).
    void folderEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *makeItem(const QString &path, bool link);
    void addChildren(QTreeWidgetItem *parent, const QString &path);
    QString targetFolder(QTreeWidgetItem **parentItem) const;
    void place(QTreeWidgetItem *item, QTreeWidgetItem *parentItem);
    void onClicked(QTreeWidgetItem *item);
    void onChanged(QTreeWidgetItem *item);
    void edit(QTreeWidgetItem *item);

    QString m_folder;
    Prompter &m_prompter;
    CurrentPage m_currentPage;
    int m_language;
    QTreeWidget *m_tree;
    QToolBar *m_toolBar;
    QMenu *m_menu;
    QAction *m_add;
    QAction *m_organize;
    QAction *m_refresh;
    QAction *m_newPage;
    QAction *m_newFolder;
    QAction *m_delete;
    QAction *m_rename;
    QString m_rootShown;
    QTreeWidgetItem *m_root = nullptr;
    bool m_applying = false; // the tree changes an item's text itself
};
