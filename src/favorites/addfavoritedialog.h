#pragma once

#include <QDialog>

class FolderPicker;
class QLineEdit;

// Add Favorite: the shortcut's name and the folder of Favorites it goes in (every level, the
// top item being Favorites itself), with a button that makes a new folder under the chosen one.
// accept() writes the shortcut.
class AddFavoriteDialog final : public QDialog
{
    Q_OBJECT
public:
    AddFavoriteDialog(const QString &favorites, const QString &title, const QString &address,
                      int language, QWidget *parent = nullptr);

    QLineEdit *nameEdit() const { return m_name; }
    FolderPicker *folderTree() const { return m_folders; }
    // Selects the folder at path, when it is in the tree.
    void selectFolder(const QString &path);
    // Makes a folder of that name under the chosen one and selects it; false when it cannot.
    bool newFolder(const QString &name);
    // The shortcut written by accept(); empty before or when nothing could be written.
    QString writtenPath() const { return m_written; }

public slots:
    void accept() override;

private:
    QString m_favorites;
    QString m_address;
    int m_language;
    QLineEdit *m_name;
    FolderPicker *m_folders;
    QString m_written;
};
