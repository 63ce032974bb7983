#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QProxyStyle;

// The Favorites menu AmassMnu below its fixed items: ten sub-menus favfolder1(0) to
// favfolder1(9) for the first ten folders of Favorites, each with its "open all" item
// favfolder2_k and its links favfile2_k(i), then the top-level links favfile1(i). Rebuilt whole
// from the folder by RefFavMnu; a link's address is read from its file when it is opened, so a
// large folder builds quickly.
class FavoritesMenu final : public QObject
{
    Q_OBJECT
public:
    static constexpr int FolderMenus = 10;

    // menu already holds the fixed items; the built part goes in its Favorites list
    // (MenuOrder::FavoritesList), or at its end.
    FavoritesMenu(QMenu *menu, int language, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    QMenu *folderMenu(int k) const { return m_folderMenus[k]; }

    // Rebuilds the links and folder sub-menus from folder.
    void RefFavMnu(const QString &folder);
    // The top level in columns as tall as the screen allows, else one column that scrolls.
    void setColumns(bool on);
    bool columns() const { return m_columns; }
    void setLanguage(int language);

signals:
    // A link item was chosen: open address as a new page.
    void openRequested(const QString &address);

private:
    QAction *addLink(QMenu *menu, QAction *first, int index, const QString &folder,
                     const QString &fileName, const QString &name);
    void openLink(const QAction *item);
    // The item the built part of a menu goes before; null: the end.
    QAction *listEnd(const QMenu *menu) const;
    void openAll(int k);

    QMenu *m_menu;
    QMenu *m_folderMenus[FolderMenus] = {};
    QAction *m_openAll[FolderMenus] = {};
    QAction *m_firstLink[FolderMenus] = {}; // favfile2_k(0)
    QAction *m_topFirst = nullptr;          // favfile1(0)
    QList<QAction *> m_built;               // the items from index 1 on, destroyed at each build
    QProxyStyle *m_style = nullptr;
    bool m_columns = false;
};
