#pragma once

#include "favorites/favoritestree.h"

#include <QDialog>

class Prompter;
class QPushButton;

// Organize Favorites: the whole Favorites folder in the favorites bar's tree, with buttons that
// make a folder, rename in place, move to another folder and delete (after a question, to the
// desktop's trash where there is one). Every change is made on disk at once.
class OrganizeFavoritesDialog final : public QDialog
{
    Q_OBJECT
public:
    OrganizeFavoritesDialog(const QString &favorites, Prompter &prompter,
                            FavoritesTree::CurrentPage currentPage, int language,
                            QWidget *parent = nullptr);

    FavoritesTree *favorites() const { return m_tree; }
    // Asks for a folder and moves the current item into it; a refusal is explained.
    void moveSelected();

private:
    void updateButtons();

    Prompter &m_prompter;
    int m_language;
    FavoritesTree *m_tree;
    QPushButton *m_newFolder;
    QPushButton *m_rename;
    QPushButton *m_move;
    QPushButton *m_delete;
};
