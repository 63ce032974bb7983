/*
 * Builds the Add Favorite dialog: a name field filled from the page title, a folder tree rooted at
 * the Favorites folder, and a button that prompts for a new folder's name. On OK, accept() checks
 * that the chosen folder is Favorites or inside it, writes the shortcut file there and records its
 * path, and only then closes. Any failed step leaves the dialog open with nothing recorded.
 */
#include "favorites/addfavoritedialog.h"

#include "base/language.h"
#include "favorites/favoritesfolder.h"
#include "favorites/folderpicker.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The Favorites path is cleaned once here, so that accept's equality test against the chosen
// folder matches it even when the caller passed a trailing separator or dot segments.
AddFavoriteDialog::AddFavoriteDialog(const QString &favorites, const QString &title,
                                     const QString &address, int language, QWidget *parent)
    : QDialog(parent)
    , m_favorites(QDir::cleanPath(favorites))
    , m_address(address)
    , m_language(language)
    , m_name(new QLineEdit(this))
    , m_folders(
          new FolderPicker(m_favorites, Language::pick(language, "Favorites", "收藏夹"), this))
{
    setWindowTitle(Language::pick(language, "Add Favorite", "添加到收藏夹"));
    // The field starts from the name the title's shortcut file would get, minus that name's last
    // four characters.
    m_name->setText(FavoritesFolder::shortcutName(title).chopped(4));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *create
        = buttons->addButton(Language::pick(language, "&New Folder...", "新建文件夹(&N)..."),
                             QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddFavoriteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, windowTitle(), Language::pick(m_language, "Folder name:", "文件夹名称："),
            QLineEdit::Normal, QString(), &ok);
        // A cancelled prompt makes nothing; a folder that cannot be made is ignored here.
        if (ok)
            newFolder(name);
    });

    auto *layout = new QVBoxLayout(this);
    auto *nameLabel = new QLabel(Language::pick(language, "&Name:", "名称(&N)："), this);
    nameLabel->setBuddy(m_name);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(Language::pick(language, "Create in:", "创建到："), this));
    layout->addWidget(m_folders);
    layout->addWidget(buttons);
}

void AddFavoriteDialog::selectFolder(const QString &path)
{
    m_folders->selectFolder(path);
}

bool AddFavoriteDialog::newFolder(const QString &name)
{
    return m_folders->newFolder(name);
}

void AddFavoriteDialog::accept()
{
    const QString folder = m_folders->chosenFolder();
    // A folder outside Favorites keeps the dialog open rather than writing there.
    if (folder != m_favorites && !FavoritesFolder::isInside(folder, m_favorites))
        return;
    // The typed name is the title the file name is made from, by the same rule as any title.
    const QString title = m_name->text().trimmed().isEmpty() ? m_address : m_name->text();
    const auto written = FavoritesFolder::WriteUrlFile(folder, title, m_address);
    // On a failed write the dialog stays open and writtenPath() stays empty.
    if (written.path.isEmpty())
        return;
    m_written = written.path;
    QDialog::accept();
}
