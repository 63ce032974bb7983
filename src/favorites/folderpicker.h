#pragma once

#include <QTreeWidget>

// The folders of Favorites as a tree, every level, the top item standing for Favorites itself.
class FolderPicker final : public QTreeWidget
{
    Q_OBJECT
public:
    FolderPicker(const QString &favorites, const QString &rootCaption, QWidget *parent = nullptr);

    // The current item's folder; Favorites when nothing is current.
    QString chosenFolder() const;
    // Makes the folder at path current, when it is in the tree.
    void selectFolder(const QString &path);
    // Greys out the folder at path and everything below it.
    void disableFolder(const QString &path);
    // Makes a folder of that name under the chosen one and selects it; false when it cannot.
    bool newFolder(const QString &name);

private:
    QTreeWidgetItem *itemFor(const QString &path) const;

    QString m_favorites;
};
