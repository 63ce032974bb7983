/*
 * Builds a dialog around a FavoritesTree with a column of command buttons. New Folder, Rename and
 * Delete call the tree's own slots directly. Move opens a nested modal chooser built on
 * FolderPicker and passes the picked folder to the tree's moveSelected. The tree's current-item
 * signal drives updateButtons, which enables the three item commands only while an item other than
 * the root is current. F2 and Delete only click their buttons while those are enabled, so the keys
 * follow the same rule. A failed move is reported through the Prompter in the dialog's language.
 */
#include "favorites/organizefavoritesdialog.h"

#include "base/language.h"
#include "base/prompter.h"
#include "favorites/folderpicker.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

OrganizeFavoritesDialog::OrganizeFavoritesDialog(const QString &favorites, Prompter &prompter,
                                                 FavoritesTree::CurrentPage currentPage,
                                                 int language, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_language(language)
    , m_tree(new FavoritesTree(favorites, prompter, std::move(currentPage), language, this))
    , m_newFolder(new QPushButton(Language::pick(language, "New &Folder", "新建文件夹(&F)"), this))
    , m_rename(new QPushButton(Language::pick(language, "&Rename", "重命名(&R)"), this))
    , m_move(new QPushButton(Language::pick(language, "&Move to Folder...", "移至文件夹(&M)..."),
                             this))
    , m_delete(new QPushButton(Language::pick(language, "&Delete", "删除(&D)"), this))
{
    setWindowTitle(Language::pick(language, "Organize Favorites", "整理收藏夹"));
    // The dialog's own buttons stand for the header's tool bar.
    m_tree->headerTools()->hide();
    // updateButtons excludes this root item, so it can be current but is never renamed, moved or
    // deleted.
    m_tree->showRoot(Language::pick(language, "Favorites", "收藏夹"));
    // Fixed object names make each button reachable by name through QObject::findChild.
    m_newFolder->setObjectName(QStringLiteral("orgnewfolder"));
    m_rename->setObjectName(QStringLiteral("orgrename"));
    m_move->setObjectName(QStringLiteral("orgmove"));
    m_delete->setObjectName(QStringLiteral("orgdelete"));
    // The keys come on top of the access keys the captions show (Alt+R, Alt+D).
    const struct
    {
        QKeySequence key;
        QPushButton *button;
    } keys[] = {{QKeySequence(Qt::Key_F2), m_rename}, {QKeySequence::Delete, m_delete}};
    for (const auto &entry : keys) {
        QPushButton *button = entry.button;
        // Each shortcut is parented to the dialog, so it lives and dies with the dialog.
        auto *shortcut = new QShortcut(entry.key, this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            // The isEnabled check stops a key from acting on a disabled button. For example,
            // Delete does nothing while the root is current.
            if (button->isEnabled())
                button->click();
        });
    }
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter would press
    // whichever command button last had focus.
    for (QPushButton *button : {m_newFolder, m_rename, m_move, m_delete})
        button->setAutoDefault(false);

    connect(m_newFolder, &QPushButton::clicked, m_tree, &FavoritesTree::newFolder);
    connect(m_rename, &QPushButton::clicked, m_tree, &FavoritesTree::renameSelected);
    connect(m_move, &QPushButton::clicked, this, &OrganizeFavoritesDialog::moveSelected);
    connect(m_delete, &QPushButton::clicked, m_tree, &FavoritesTree::deleteSelected);
    // Every change of current item, including a change to none, recomputes which commands are
    // allowed.
    connect(m_tree->tree(), &QTreeWidget::currentItemChanged, this,
            &OrganizeFavoritesDialog::updateButtons);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The box holds only Close, and it rejects the dialog; every change has already been made on
    // disk.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_newFolder, m_rename, m_move, m_delete})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(buttons);
    auto *layout = new QHBoxLayout(this);
    // The stretch factor of 1 gives the tree all extra width, and the button column keeps its
    // natural size.
    layout->addWidget(m_tree, 1);
    layout->addLayout(commands);
    resize(520, 420);
    // This run sets the starting state, before the tree has any current item.
    updateButtons();
}

void OrganizeFavoritesDialog::updateButtons()
{
    const QTreeWidgetItem *current = m_tree->tree()->currentItem();
    // An item counts as chosen when one is current and it is not the root.
    const bool chosen = current && current != m_tree->rootItem();
    for (QPushButton *button : {m_rename, m_move, m_delete})
        button->setEnabled(chosen);
}

void OrganizeFavoritesDialog::moveSelected()
{
    const QTreeWidgetItem *item = m_tree->tree()->currentItem();
    // With no current item there is nothing to move, so the method returns without asking.
    if (!item)
        return;
    const QString path = item->data(0, FavoritesTree::PathRole).toString();
    // The caption is taken before the move so that a refusal message can still name the item.
    const QString text = item->text(0);

    // The chooser lives on the stack and runs modally. Its picker and buttons are children and go
    // with it on return.
    QDialog chooser(this);
    chooser.setObjectName(QStringLiteral("movechooser"));
    chooser.setWindowTitle(Language::pick(m_language, "Move to Folder", "移至文件夹"));
    auto *picker = new FolderPicker(m_tree->folder(),
                                    Language::pick(m_language, "Favorites", "收藏夹"), &chooser);
    // A folder cannot go into itself or below itself.
    picker->disableFolder(path);
    // Dropping the last segment selects the item's present folder. For example, "Work/Docs/link"
    // gives "Work/Docs", so pressing OK at once targets where the item already is.
    picker->selectFolder(path.section(QLatin1Char('/'), 0, -2));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    auto *layout = new QVBoxLayout(&chooser);
    layout->addWidget(picker);
    layout->addWidget(buttons);
    // Cancel, no current folder, or a greyed folder (the item itself or one below it) all end here
    // without a move.
    if (chooser.exec() != QDialog::Accepted || !picker->currentItem()
        || picker->currentItem()->isDisabled())
        return;
    // The tree does the move; a false result leads to the warning below.
    if (m_tree->moveSelected(picker->chosenFolder()))
        return;
    m_prompter.inform(Language::pick(m_language,
                                     "[%1] could not be moved there: that folder may already hold "
                                     "an item of the same name.",
                                     "无法将[%1]移到该文件夹：该文件夹中可能已有同名的项。")
                          .arg(text),
                      Prompter::Icon::Warning);
}
