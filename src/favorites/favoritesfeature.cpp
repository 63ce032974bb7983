/*
 * Wires the Favorites area into the program: the menu rows, the favorites bar's tree, the
 * Favorites menu, and adding, organising, importing and exporting favorites. bind() routes the
 * commands to the methods below, and each command that changes the folder ends in RefFavMnu().
 * RefFavMnu() rebuilds the menu, re-registers the watched folders, stores a snapshot of what they
 * hold and resets the tree. Changes to those folders restart a single-shot timer, and
 * outsideChange() rebuilds only when a fresh snapshot differs from the stored one. Edits made in
 * the tree go through ownEdit(), which moves the snapshot forward so the watcher's later news of
 * them is ignored.
 */
#include "favorites/favoritesfeature.h"

#include "toolbar/toolbarcommands.h"

#include "base/actionregistry.h"
#include "base/filedialogs.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/prompter.h"
#include "favorites/addfavoritedialog.h"
#include "favorites/favoritesfolder.h"
#include "favorites/favoritesmenu.h"
#include "favorites/favoritestransfer.h"
#include "favorites/favoritestree.h"
#include "favorites/organizefavoritesdialog.h"
#include "pages/browserview.h"
#include "pages/pageset.h"
#include "platform/xdglocations.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>

namespace {

using Action::Kind;
using Action::Owner;

// The last row belongs to the tab menu and triggers "favadd", so it runs the same add command as
// the Favorites menu entry.
const Action::Row Rows[] = {
    {.name = "AmassMnu", .kind = Kind::SubMenu, .english = "F&avorites", .chinese = "收藏(&A)"},
    {.name = "favadd", .parent = "AmassMnu", .english = "&Add to Favorites...", .chinese = "添加到收藏夹(&A)...", .key = "Ctrl+D", .windowKey = true},
    {.name = "favmng", .parent = "AmassMnu", .english = "&Organize Favorites...", .chinese = "整理收藏夹(&O)...", .key = "Ctrl+B", .windowKey = true},
    {.name = "favimp", .parent = "AmassMnu", .english = "&Import Favorites...", .chinese = "导入收藏夹(&I)..."},
    {.name = "favexp", .parent = "AmassMnu", .english = "&Export Favorites...", .chinese = "导出收藏夹(&E)..."},
    {.name = "favCol", .parent = "AmassMnu", .kind = Kind::Check, .english = "&Multirow", .chinese = "分列显示收藏夹菜单"},
    {.owner = Owner::TabMenu, .name = "rrrrfavie", .english = "Add to &Favorites...", .chinese = "添加到收藏夹(&F)...", .triggers = "favadd"},
};

// Descriptions and patterns alternate, separated by '|', with ';' between the patterns of one
// entry; this text is used whatever the language setting.
const QString BookmarkFilter =
    QStringLiteral("HTML 文件 (*.htm, *.html)|*.HTM;*.HTML|所有文件 (*.*)|*.*");

// The chooser of a bookmark file to read or write.
FileDialogs::Request bookmarkFileRequest(const QString &title)
{
    FileDialogs::Request request;
    request.title = title;
    request.fileName = QStringLiteral("bookmark.htm");
    request.filter = BookmarkFilter;
    request.defaultExtension = QStringLiteral("htm");
    return request;
}

// Changes by other programs come in bursts (a sync tool writes many files); one rebuild follows.
constexpr int RebuildDelayMs = 500;

// The lambda reads the current view each time it is called, not once here. It keeps a pointer to
// the PageSet, so the PageSet must outlive whatever holds the lambda. With no view open it yields
// an empty Page.
FavoritesTree::CurrentPage currentPageOf(PageSet &pages)
{
    PageSet *pageSet = &pages;
    return [pageSet] {
        const BrowserView *view = pageSet->currentView();
        return view ? FavoritesTree::Page{view->LocationURL(), view->LocationName()}
                    : FavoritesTree::Page{};
    };
}

// Reading a large folder takes a moment: the pointer says so meanwhile.
struct WaitCursor
{
    // Override cursors stack, so each object must restore exactly once; copying is deleted for
    // that reason.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The favorites bar's row in View > Explorer, which the window keeps as the bar shown.
constexpr int ExplorerBarNumber = 4;

} // namespace

// The folder is resolved from the settings here, once; the feature keeps that path for its whole
// life.
FavoritesFeature::Inputs FavoritesFeature::Inputs::from(const Ground &ground)
{
    return Inputs{ground.settings,    ground.language,     ground.prompter,          ground.pages,
                  ground.fileDialogs, ground.dialogParent, folderFor(ground.settings)};
}

// cleanPath gives the folder one spelling for building child paths and for the watcher, e.g.
// "/home/u/Favorites/" becomes "/home/u/Favorites". The tree is created without a parent, so the
// destructor deletes it unless the explorer bar has taken it.
FavoritesFeature::FavoritesFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_settings(inputs.settings)
    , m_language(inputs.language)
    , m_prompter(inputs.prompter)
    , m_pages(inputs.pages)
    , m_dialogs(inputs.dialogs)
    , m_dialogParent(inputs.dialogParent)
    , m_folder(QDir::cleanPath(inputs.folder))
    , m_runner(new FavoritesTransferRunner(this))
{
    m_tree = new FavoritesTree(m_folder, m_prompter, currentPageOf(m_pages), m_language.value());
    connect(m_tree, &FavoritesTree::openRequested, this,
            [this](const QString &address) { m_pages.OpenAsCurrentPage(address); });
    // An empty address puts the current page's address back once the highlight is gone.
    connect(m_tree, &FavoritesTree::highlighted, this, [this](const QString &address) {
        if (!address.isEmpty()) {
            m_pages.showAddress(address);
        } else if (const BrowserView *view = m_pages.currentView()) {
            m_pages.showAddress(view->LocationURL());
        }
    });
    connect(m_tree, &FavoritesTree::addRequested, this, &FavoritesFeature::addFavorite);
    connect(m_tree, &FavoritesTree::organizeRequested, this,
            &FavoritesFeature::organizeFavorites);
    connect(m_tree, &FavoritesTree::refreshRequested, this, &FavoritesFeature::RefFavMnu);
    connect(m_tree, &FavoritesTree::folderEdited, this, &FavoritesFeature::ownEdit);

    // The options dialog or the menu switch wrote the menu's columns.
    m_settings.onChange({FavMnuCol.key()}, this, [this] {
        applyColumns();
        RefFavMnu();
    });

    // Each directoryChanged restarts the 500 ms timer, so a burst of changes gives one
    // outsideChange() 500 ms after the last change.
    m_rebuildTimer.setSingleShot(true);
    m_rebuildTimer.setInterval(RebuildDelayMs);
    connect(&m_rebuildTimer, &QTimer::timeout, this, &FavoritesFeature::outsideChange);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            [this] { m_rebuildTimer.start(); });

    // The status line shows the runner's count, e.g. "12/340" after 12 of 340 entries.
    connect(m_runner, &FavoritesTransferRunner::progressed, this, [this](int done, int total) {
        m_pages.showStatusText(m_language.value() == Language::English
                                   ? QStringLiteral("Importing favorites... %1/%2").arg(done).arg(total)
                                   : QStringLiteral("正在导入收藏夹... %1/%2").arg(done).arg(total));
    });
    connect(m_runner, &FavoritesTransferRunner::importFinished, this,
            &FavoritesFeature::importDone);
    // A negative count signals a failed write; otherwise the count of exported links goes to the
    // status line.
    connect(m_runner, &FavoritesTransferRunner::exportFinished, this, [this](int links) {
        const bool english = m_language.value() == Language::English;
        if (links < 0) {
            m_prompter.inform(english ? QStringLiteral("The bookmark file could not be written.")
                                      : QStringLiteral("无法写入书签文件。"),
                              Prompter::Icon::Warning);
            return;
        }
        m_pages.showStatusText(english ? QStringLiteral("Exported %1 links.").arg(links)
                                       : QStringLiteral("已导出 %1 个链接。").arg(links));
    });
    // Either part may be absent: the tree once the explorer bar has destroyed it, the menu before
    // attachMenu().
    connect(&m_language, &Language::changed, this, [this](int value) {
        if (m_tree)
            m_tree->setLanguage(value);
        if (m_menu)
            m_menu->setLanguage(value);
    });
}

// The QPointer is null if the tree was already destroyed elsewhere.
FavoritesFeature::~FavoritesFeature()
{
    // The panel may sit in the explorer bar, which the window owns; the tree is gone with it.
    if (m_tree && !m_tree->parent())
        delete m_tree.data();
}

QString FavoritesFeature::folderFor(const SettingsStore &settings)
{
    return FavoritesFolder::location(settings.text(FavFolder),
                                     XdgLocations::fromEnvironment().dataHome);
}

std::span<const Action::Row> FavoritesFeature::rows()
{
    return Rows;
}

void FavoritesFeature::attach(Frame &frame)
{
    frame.addExplorerBar(ExplorerBarNumber, [this] {
        return Frame::ExplorerBarContent{content(), headerTools()};
    });
}

void FavoritesFeature::bind(ActionRegistry &actions)
{
    // Kept so that applyColumns() can later set the check mark; before bind() only the menu is
    // updated.
    m_actions = &actions;
    actions.on("favadd", [this] { addFavorite(); });
    actions.on("favmng", [this] { organizeFavorites(); });
    actions.on("favimp", [this] { importFavorites(); });
    actions.on("favexp", [this] { exportFavorites(); });
    actions.onToggled("favCol", [this](bool on) { setColumns(on); });
    // attachMenu() ignores a second call, so finding the menu here and attaching it from outside
    // can both happen.
    if (QAction *amass = actions.action(QStringLiteral("AmassMnu")); amass && amass->menu())
        attachMenu(amass->menu());
    // The main toolbar's Favorites button first brings the menu up to date.
    if (QAction *favie = actions.command(ToolbarCommands::FavoritesButton).action()) {
        // The flag is still set while an import runs, between importFavorites() and importDone(),
        // so pressing the button then rebuilds the menu.
        connect(favie, &QAction::triggered, this, [this] {
            if (favChanged())
                RefFavMnu();
        });
    }
}

void FavoritesFeature::attachMenu(QMenu *amassMnu)
{
    if (m_menu || !amassMnu)
        return;
    m_menu = new FavoritesMenu(amassMnu, m_language.value(), this);
    // Only the value 1 turns columns on; any other number counts as off.
    m_menu->setColumns(m_settings.number(FavMnuCol) == 1);
    connect(m_menu, &FavoritesMenu::openRequested, this,
            [this](const QString &address) { m_pages.gotopage(PageSet::NewPage, address); });
}

void FavoritesFeature::load()
{
    applyColumns();
}

void FavoritesFeature::applyColumns()
{
    const bool columns = m_settings.number(FavMnuCol) == 1;
    if (m_actions)
        m_actions->setChecked("favCol", columns);
    if (m_menu)
        m_menu->setColumns(columns);
}

void FavoritesFeature::startup(const StatusLine &status)
{
    status(QStringLiteral("正在载入收藏夹列表数据..."));
    // The folder is created before the first rebuild because a missing directory cannot be added
    // to the watcher.
    QDir().mkpath(m_folder);
    RefFavMnu();
}

QWidget *FavoritesFeature::content() const
{
    return m_tree;
}

FavoritesTree *FavoritesFeature::tree() const
{
    return m_tree;
}

QToolBar *FavoritesFeature::headerTools() const
{
    return m_tree ? m_tree->headerTools() : nullptr;
}

// The old paths are removed first because the subfolders may have changed. Only the root and,
// through mid(), at most FavoritesMenu::FolderMenus of its subfolders are watched.
void FavoritesFeature::watch()
{
    const QStringList watched = m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    QStringList folders{m_folder};
    for (const QString &name : FavoritesFolder::list(m_folder).folders.mid(0, FavoritesMenu::FolderMenus))
        folders << m_folder + QLatin1Char('/') + name;
    m_watcher.addPaths(folders);
}

// Each folder contributes its path, its subfolder names, "/", its link names, then "//". The
// separators keep lists apart, so moving a name from subfolder to link, or from one folder to the
// next, still changes the snapshot.
QStringList FavoritesFeature::watchedState() const
{
    QStringList state;
    for (const QString &folder : m_watcher.directories()) {
        const FavoritesFolder::Listing listing = FavoritesFolder::list(folder);
        state << folder << listing.folders << QStringLiteral("/") << listing.links
              << QStringLiteral("//");
    }
    return state;
}

// The snapshot is taken after watch(), so it covers the same folders as the new watch list.
void FavoritesFeature::rebuildMenu()
{
    if (m_menu)
        m_menu->RefFavMnu(m_folder);
    watch();
    m_watchedState = watchedState();
}

void FavoritesFeature::RefFavMnu()
{
    // The pending timer is stopped because this full rebuild already covers any outside change it
    // would report.
    const WaitCursor wait;
    m_rebuildTimer.stop();
    m_favChanged = false;
    rebuildMenu();
    if (m_tree)
        m_tree->reset();
}

void FavoritesFeature::ownEdit()
{
    // The tree shows the change already: the menu follows, and the watcher's news of it is
    // known when it comes, unless news from outside is waiting, which still refreshes the tree.
    const bool outsidePending = m_rebuildTimer.isActive();
    const QStringList known = m_watchedState;
    // This stores a snapshot that already includes the tree's edit.
    rebuildMenu();
    if (outsidePending)
        m_watchedState = known;
}

// The tree is refreshed rather than reset as in RefFavMnu().
void FavoritesFeature::outsideChange()
{
    // A name being typed is not taken away; the refresh waits for its end.
    if (m_tree && m_tree->isEditing()) {
        // The check is repeated 500 ms later until the editing ends.
        m_rebuildTimer.start();
        return;
    }
    // An unchanged snapshot means the news was of this program's own edit, so nothing is rebuilt.
    if (watchedState() == m_watchedState)
        return;
    const WaitCursor wait;
    rebuildMenu();
    if (m_tree)
        m_tree->refresh();
}

// The settings' change handler set up in the constructor calls applyColumns() and RefFavMnu().
void FavoritesFeature::setColumns(bool on)
{
    // The change of the setting applies it.
    m_settings.setNumber(FavMnuCol, on ? 1 : 0);
}

void FavoritesFeature::addFavorite()
{
    const BrowserView *view = m_pages.currentView();
    // Without a view or with an empty address there is nothing to add, so no dialog opens.
    if (!view || view->LocationURL().isEmpty())
        return;
    AddFavoriteDialog dialog(m_folder, view->LocationName(), view->LocationURL(),
                             m_language.value(), m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_favChanged = true;
    RefFavMnu();
}

void FavoritesFeature::organizeFavorites()
{
    QDir().mkpath(m_folder);
    OrganizeFavoritesDialog dialog(m_folder, m_prompter, currentPageOf(m_pages),
                                   m_language.value(), m_dialogParent);
    // The dialog's result is ignored; the rebuild follows either way, since the dialog may have
    // changed the folder before it was cancelled.
    dialog.exec();
    m_favChanged = true;
    RefFavMnu();
}

void FavoritesFeature::importFavorites()
{
    const bool english = m_language.value() == Language::English;
    FileDialogs::Request request =
        bookmarkFileRequest(english ? QStringLiteral("Import a bookmark file into Favorites")
                                    : QStringLiteral("将书签文件导入到收藏夹"));
    request.fileMustExist = true;
    const FileDialogs::Result result = m_dialogs.ShowOpen(request);
    if (!result.accepted || result.file().isEmpty())
        return;
    // The flag is set only once an import has really started; importDone() clears it through
    // RefFavMnu().
    if (!m_runner->startImport(result.file(), m_folder))
        return;
    m_favChanged = true;
}

// Clearing the status text removes the last progress count. The summary shows the information icon
// only when the file was read as bookmarks, and the warning icon otherwise.
void FavoritesFeature::importDone(const FavoritesTransfer::ImportSummary &summary)
{
    RefFavMnu();
    m_pages.showStatusText(QString());
    m_prompter.inform(FavoritesTransfer::summaryText(summary, m_language.value()),
                      summary.status == BookmarkFile::Status::Read
                          ? Prompter::Icon::Information
                          : Prompter::Icon::Warning);
}

void FavoritesFeature::exportFavorites()
{
    const bool english = m_language.value() == Language::English;
    FileDialogs::Request request =
        bookmarkFileRequest(english ? QStringLiteral("Export Favorites to a bookmark file")
                                    : QStringLiteral("将收藏夹导出到书签文件"));
    // The chooser asks before replacing an existing file.
    request.overwritePrompt = true;
    const FileDialogs::Result result = m_dialogs.ShowSave(request);
    if (!result.accepted || result.file().isEmpty())
        return;
    // The runner reports the outcome through exportFinished, handled in the constructor.
    m_runner->startExport(m_folder, result.file());
}
