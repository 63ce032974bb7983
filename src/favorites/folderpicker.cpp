/*
 * Lists the Favorites folder and all its subfolders, without files, as a tree for choosing a
 * target folder. The constructor reads the whole tree at once, and each item keeps its cleaned
 * path in PathRole. Callers then select or disable entries by path and read the choice with
 * chosenFolder. They may also create a folder under the current one, which joins the tree at once.
 */
#include "favorites/folderpicker.h"

#include "favorites/favoritesfolder.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

constexpr int PathRole = Qt::UserRole + 1;
// Only folders are listed; a deeper tree than this is not offered.
constexpr int MaxDepth = 64;

} // namespace

FolderPicker::FolderPicker(const QString &favorites, const QString &rootCaption, QWidget *parent)
    : QTreeWidget(parent)
    , m_favorites(QDir::cleanPath(favorites))
{
    setHeaderHidden(true);
    auto *root = new QTreeWidgetItem(this, {rootCaption});
    root->setData(0, PathRole, m_favorites);
    struct Level
    {
        QTreeWidgetItem *item;
        int depth;
    };
    // Uses an explicit stack instead of recursion. Items at depth MaxDepth are created but not
    // listed, so at most 64 levels below the root appear.
    std::vector<Level> pending{{root, 0}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        if (level.depth >= MaxDepth)
            continue;
        const QString path = level.item->data(0, PathRole).toString();
        for (const QString &name : FavoritesFolder::list(path).folders) {
            auto *child = new QTreeWidgetItem(level.item, {name});
            child->setData(0, PathRole, path + QLatin1Char('/') + name);
            pending.push_back({child, level.depth + 1});
        }
    }
    root->setExpanded(true);
    setCurrentItem(root);
}

QString FolderPicker::chosenFolder() const
{
    const QTreeWidgetItem *item = currentItem();
    // With nothing current, the Favorites folder itself is the choice.
    return item ? item->data(0, PathRole).toString() : m_favorites;
}

QTreeWidgetItem *FolderPicker::itemFor(const QString &path) const
{
    // Paths are compared cleaned, as they were stored, so "a//b/" matches "a/b".
    const QString clean = QDir::cleanPath(path);
    for (QTreeWidgetItemIterator it(const_cast<FolderPicker *>(this)); *it; ++it) {
        if ((*it)->data(0, PathRole).toString() == clean)
            return *it;
    }
    return nullptr;
}

void FolderPicker::selectFolder(const QString &path)
{
    if (QTreeWidgetItem *item = itemFor(path))
        setCurrentItem(item);
}

void FolderPicker::disableFolder(const QString &path)
{
    if (QTreeWidgetItem *item = itemFor(path))
        item->setDisabled(true);
}

bool FolderPicker::newFolder(const QString &name)
{
    QTreeWidgetItem *parent = currentItem();
    if (!parent || parent->isDisabled() || !FavoritesFolder::isAcceptableName(name))
        return false;
    const QString path = chosenFolder() + QLatin1Char('/') + name;
    // A disabled folder is refused above. mkdir makes only this one level, under the current
    // item's path.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink() || !QDir().mkdir(path))
        return false;
    auto *item = new QTreeWidgetItem(parent, {name});
    item->setData(0, PathRole, path);
    parent->setExpanded(true);
    setCurrentItem(item);
    return true;
}
