#include "favorites/addfavoritedialog.h"

#include "base/language.h"
#include "favorites/favoritesfolder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

QString pick(int language, const char *english, const char *chinese)
{
    return Language::pick(language == Language::English ? Language::English : Language::Chinese,
                          english, chinese);
}

constexpr int PathRole = Qt::UserRole + 1;
// The dialog lists folders only; a deeper tree than this is not offered.
constexpr int MaxDepth = 64;

} // namespace

AddFavoriteDialog::AddFavoriteDialog(const QString &favorites, const QString &title,
                                     const QString &address, int language, QWidget *parent)
    : QDialog(parent)
    , m_favorites(QDir::cleanPath(favorites))
    , m_address(address)
    , m_language(language)
    , m_name(new QLineEdit(this))
    , m_folders(new QTreeWidget(this))
{
    setWindowTitle(pick(language, "Add Favorite", "添加到收藏夹"));
    m_name->setText(FavoritesFolder::shortcutName(title).chopped(4));
    m_folders->setHeaderHidden(true);

    auto *root = new QTreeWidgetItem(m_folders, {pick(language, "Favorites", "收藏夹")});
    root->setData(0, PathRole, m_favorites);
    struct Level
    {
        QTreeWidgetItem *item;
        int depth;
    };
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
    m_folders->setCurrentItem(root);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *create =
        buttons->addButton(pick(language, "&New Folder...", "新建文件夹(&N)..."),
                           QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddFavoriteDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(create, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(
            this, windowTitle(), pick(m_language, "Folder name:", "文件夹名称："),
            QLineEdit::Normal, QString(), &ok);
        if (ok)
            newFolder(name);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(pick(language, "&Name:", "名称(&N)："), this));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(pick(language, "Create in:", "创建到："), this));
    layout->addWidget(m_folders);
    layout->addWidget(buttons);
}

QString AddFavoriteDialog::chosenFolder() const
{
    const QTreeWidgetItem *item = m_folders->currentItem();
    return item ? item->data(0, PathRole).toString() : m_favorites;
}

void AddFavoriteDialog::selectFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    for (QTreeWidgetItemIterator it(m_folders); *it; ++it) {
        if ((*it)->data(0, PathRole).toString() == clean) {
            m_folders->setCurrentItem(*it);
            return;
        }
    }
}

bool AddFavoriteDialog::newFolder(const QString &name)
{
    QTreeWidgetItem *parent = m_folders->currentItem();
    if (!parent || !FavoritesFolder::isAcceptableName(name))
        return false;
    const QString path = chosenFolder() + QLatin1Char('/') + name;
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink() || !QDir().mkdir(path))
        return false;
    auto *item = new QTreeWidgetItem(parent, {name});
    item->setData(0, PathRole, path);
    parent->setExpanded(true);
    m_folders->setCurrentItem(item);
    return true;
}

void AddFavoriteDialog::accept()
{
    const QString folder = chosenFolder();
    if (folder != m_favorites && !FavoritesFolder::isInside(folder, m_favorites))
        return;
    // The typed name is the title the file name is made from, by the same rule as any title.
    const QString title = m_name->text().trimmed().isEmpty() ? m_address : m_name->text();
    const auto written = FavoritesFolder::WriteUrlFile(folder, title, m_address);
    if (written.path.isEmpty())
        return;
    m_written = written.path;
    QDialog::accept();
}
