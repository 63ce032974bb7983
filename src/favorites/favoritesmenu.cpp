/*
 * Builds the Favorites part of a menu from the folder: ten fixed sub-menus for the first ten
 * sub-folders, each with an open-all item and its links, followed by the top-level links. The
 * constructor makes the fixed items once, including one first link item per sub-menu and one at
 * top level. RefFavMnu reuses those first items but deletes and recreates every later one kept in
 * m_built. Each link item holds its file's path in a dynamic property and reads the address only
 * when triggered, then emits openRequested. setColumns swaps the menu's proxy style to choose
 * columns or scrolling.
 */
#include "favorites/favoritesmenu.h"

#include "base/language.h"
#include "base/menuorder.h"
#include "favorites/favoritesfolder.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>

namespace {

// The toolkit starts a new column where the screen ends unless the menu scrolls instead, which
// gives the columns of screen-height items the Favorites menu asks for.
class MenuColumnsStyle final : public QProxyStyle
{
public:
    explicit MenuColumnsStyle(bool columns) : m_columns(columns) {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Scrolling off lets the toolkit wrap the menu into columns; on gives one scrolling
        // column. Every other hint goes to the base style.
        if (hint == SH_Menu_Scrollable)
            return m_columns ? 0 : 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    bool m_columns;
};

// The first item of every folder's sub-menu, favfolder2_k.
QString openAllCaption(int language)
{
    return Language::pick(language, "&Open Current Class Links", "打开本层链接(&O)");
}

// The dynamic property holding a link item's full file path; empty marks a hidden, unused item.
const char *const PathProperty = "favoritePath";

} // namespace

FavoritesMenu::FavoritesMenu(QMenu *menu, int language, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
{
    // Each sub-menu goes before the same end marker, so they keep index order and stay above the
    // top-level links added after them.
    for (int k = 0; k < FolderMenus; ++k) {
        auto *sub = new QMenu(m_menu);
        const QString name = QStringLiteral("favfolder1(%1)").arg(k);
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        // Hidden until RefFavMnu finds a folder for this index.
        sub->menuAction()->setVisible(false);
        m_folderMenus[k] = sub;
        m_openAll[k] = sub->addAction(openAllCaption(language));
        m_openAll[k]->setObjectName(QStringLiteral("favfolder2_%1").arg(k));
        connect(m_openAll[k], &QAction::triggered, this, [this, k] { openAll(k); });
        sub->addSeparator();
        // The first link, favfile2_k(0), is made once and only updated later; its empty file name
        // keeps it hidden for now.
        m_firstLink[k] = addLink(sub, nullptr, 0, QString(), QString(),
                                 QStringLiteral("favfile2_%1").arg(k));
        m_menu->insertMenu(listEnd(m_menu), sub);
    }
    m_topFirst = addLink(m_menu, nullptr, 0, QString(), QString(), QStringLiteral("favfile1"));
    // Installs the first style, so m_style is set from here on.
    setColumns(false);
}

QAction *FavoritesMenu::addLink(QMenu *menu, QAction *first, int index, const QString &folder,
                                const QString &fileName, const QString &name)
{
    QAction *item = first;
    // A new item is made for any index above 0, or for index 0 when no first item exists yet;
    // index 0 with a first item only updates it.
    if (index > 0 || !item) {
        item = new QAction(menu);
        item->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
        connect(item, &QAction::triggered, this, [this, item] { openLink(item); });
        menu->insertAction(listEnd(menu), item);
        // Only items from index 1 on are recorded, so the first items survive the qDeleteAll of
        // each rebuild.
        if (index > 0)
            m_built << item;
    }
    // An empty file name clears caption and path and hides the item.
    item->setText(fileName.isEmpty() ? QString() : FavoritesFolder::menuCaption(fileName));
    item->setProperty(PathProperty,
                      fileName.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName);
    item->setVisible(!fileName.isEmpty());
    return item;
}

QAction *FavoritesMenu::listEnd(const QMenu *menu) const
{
    // Only the top-level menu has a placement marker; in a sub-menu, inserting before null
    // appends.
    return menu == m_menu ? MenuOrder::placeEnd(m_menu, MenuOrder::FavoritesList) : nullptr;
}

void FavoritesMenu::RefFavMnu(const QString &folder)
{
    // Deleting an action takes it out of its menu; the first items are kept and reset below.
    qDeleteAll(m_built);
    m_built.clear();
    const FavoritesFolder::Listing top = FavoritesFolder::list(folder);
    for (int k = 0; k < FolderMenus; ++k) {
        QMenu *sub = m_folderMenus[k];
        // Folders past the tenth are not shown; an index without a folder has its sub-menu hidden
        // and its first link cleared.
        if (k >= top.folders.size()) {
            sub->setTitle(QString());
            sub->menuAction()->setVisible(false);
            addLink(sub, m_firstLink[k], 0, QString(), QString(), QString());
            continue;
        }
        const QString name = top.folders.at(k);
        QString title = FavoritesFolder::displayName(name);
        sub->setTitle(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        sub->menuAction()->setVisible(true);
        const QString path = folder + QLatin1Char('/') + name;
        const QStringList links = FavoritesFolder::list(path).links;
        // links.value(0) is empty for a folder without links, which hides the first item and
        // leaves only the open-all item.
        addLink(sub, m_firstLink[k], 0, path, links.value(0), QString());
        const QString family = QStringLiteral("favfile2_%1").arg(k);
        for (int i = 1; i < links.size(); ++i)
            addLink(sub, nullptr, i, path, links.at(i), family);
    }
    addLink(m_menu, m_topFirst, 0, folder, top.links.value(0), QString());
    for (int i = 1; i < top.links.size(); ++i)
        addLink(m_menu, nullptr, i, folder, top.links.at(i), QStringLiteral("favfile1"));
}

void FavoritesMenu::setColumns(bool on)
{
    m_columns = on;
    // The new style is set on the menu before the old one is deleted, so the menu never points at
    // a freed style.
    QProxyStyle *old = m_style;
    m_style = new MenuColumnsStyle(on);
    m_style->setParent(m_menu);
    m_menu->setStyle(m_style);
    delete old;
}

void FavoritesMenu::setLanguage(int language)
{
    for (QAction *item : m_openAll)
        item->setText(openAllCaption(language));
}

void FavoritesMenu::openLink(const QAction *item)
{
    const QString path = item->property(PathProperty).toString();
    // An unused item has no path and does nothing.
    if (!path.isEmpty())
        emit openRequested(FavoritesFolder::ReadUrl(path));
}

void FavoritesMenu::openAll(int k)
{
    // A hidden first link means the folder had no links.
    if (!m_firstLink[k]->isVisible())
        return;
    // The links in index order: item 0, then the built ones of this family.
    QList<const QAction *> links;
    // In menu order; the open-all item and the separator have no path and drop out.
    for (QAction *item : m_folderMenus[k]->actions()) {
        if (!item->property(PathProperty).toString().isEmpty())
            links << item;
    }
    for (const QAction *item : links)
        openLink(item);
}
