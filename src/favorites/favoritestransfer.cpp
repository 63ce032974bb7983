/*
 * Imports a bookmark tree into the Favorites folder and exports the folder as a bookmark tree,
 * both walked with explicit stacks rather than recursion, and runs either job on a worker thread.
 * importTree writes each link with WriteUrlFile in Keep mode, so an address already standing under
 * its title or a numbered form counts as skipped. It tallies the results in an ImportSummary that
 * summaryText turns into a message. readTree builds nodes from list and ReadUrl, within
 * BookmarkFile's depth and link limits. FavoritesTransferRunner runs one job at a time, hands the
 * import a cancel flag and posts progress and results back to its own thread.
 */
#include "favorites/favoritestransfer.h"

#include "base/language.h"
#include "favorites/favoritesfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <vector>

namespace FavoritesTransfer {
namespace {

// How many folder names "Name (n)" are tried before a folder's items go to its parent.
constexpr int MaxFolderNumber = 1000;

int countLinks(const BookmarkFile::Node &root)
{
    // Counts links over the whole tree, folders aside, so progress has its total before any file
    // is written.
    int links = 0;
    std::vector<const BookmarkFile::Node *> pending{&root};
    while (!pending.empty()) {
        const BookmarkFile::Node *node = pending.back();
        pending.pop_back();
        for (const BookmarkFile::Node &child : node->children) {
            if (child.folder)
                pending.push_back(&child);
            else
                ++links;
        }
    }
    return links;
}

// The folder an imported folder goes to: an existing real folder of that name is merged into,
// anything else of that name moves on to "Name (2)". Empty when none could be made.
QString targetFolder(const QString &parent, const QString &title, ImportSummary &summary)
{
    // Example: for the title "News", a real folder "News" is merged into, while a file named
    // "News" moves on to "News (2)".
    for (int n = 1; n <= MaxFolderNumber; ++n) {
        const QString path = parent + QLatin1Char('/') + FavoritesFolder::folderName(title, n);
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            return path;
        // Taken by a file, a link or anything else: the next number is tried.
        if (info.exists() || info.isSymLink())
            continue;
        // A failed mkdir ends the search rather than trying further numbers.
        if (!QDir().mkdir(path))
            return {};
        // Only folders made here are counted.
        ++summary.folders;
        return path;
    }
    return {};
}

QString linkTitle(const BookmarkFile::Node &link)
{
    // An untitled link is named after its host, or after the whole address when it has none.
    if (!link.title.isEmpty())
        return link.title;
    const QString host = QUrl(link.url).host();
    return host.isEmpty() ? link.url : host;
}

} // namespace

ImportSummary importTree(const BookmarkFile::Node &root, const QString &favorites,
                         const Progress &progress, const std::atomic_bool *cancel)
{
    ImportSummary summary;
    // Starts as Read; importFile replaces it only when reading failed.
    summary.status = BookmarkFile::Status::Read;
    const int total = countLinks(root);
    int done = 0;
    if (!QDir().mkpath(favorites)) {
        // Nothing can be written, so every link counts as failed.
        summary.failed = total;
        return summary;
    }
    struct Level
    {
        const BookmarkFile::Node *node;
        QString path;
        qsizetype next;
    };
    // Each level keeps its next child index, so a folder resumes after a sub-folder is done;
    // nesting depth costs stack entries, not calls.
    std::vector<Level> stack{{&root, QDir::cleanPath(favorites), 0}};
    while (!stack.empty()) {
        // Checked before each child; what was already written stays.
        if (cancel && cancel->load())
            break;
        Level &level = stack.back();
        if (level.next >= level.node->children.size()) {
            stack.pop_back();
            continue;
        }
        const BookmarkFile::Node &child = level.node->children.at(level.next++);
        // The path is copied because the push_back below may reallocate the stack and leave level
        // dangling.
        const QString folder = level.path;
        if (child.folder) {
            QString path = targetFolder(folder, child.title, summary);
            // A folder that cannot be made gives its items to the one above.
            if (path.isEmpty() || !FavoritesFolder::isInside(path, favorites))
                path = folder;
            stack.push_back({&child, path, 0});
            continue;
        }
        const auto written = FavoritesFolder::WriteUrlFile(folder, linkTitle(child), child.url,
                                                           FavoritesFolder::SameAddress::Keep);
        if (written.path.isEmpty()) {
            ++summary.failed;
        } else if (!written.added) {
            ++summary.skipped;
        } else {
            ++summary.added;
            if (written.number > 1)
                ++summary.numbered;
        }
        ++done;
        // Reported every 50 links and at the last one, keeping the queued calls few.
        if (progress && (done % 50 == 0 || done == total))
            progress(done, total);
    }
    return summary;
}

ImportSummary importFile(const QString &path, const QString &favorites,
                         const Progress &progress, const std::atomic_bool *cancel)
{
    const BookmarkFile::ReadResult read = BookmarkFile::read(path);
    if (read.status != BookmarkFile::Status::Read) {
        ImportSummary summary;
        summary.status = read.status;
        return summary;
    }
    ImportSummary summary = importTree(read.root, favorites, progress, cancel);
    // Truncated when either the reading or the import says so.
    summary.truncated = summary.truncated || read.truncated;
    return summary;
}

BookmarkFile::Node readTree(const QString &favorites, int *links)
{
    BookmarkFile::Node root;
    root.folder = true;
    int count = 0;
    struct Level
    {
        BookmarkFile::Node *node;
        QString path;
        int depth;
    };
    // Each folder is listed once; its sub-folders are filled after its links are added, so the
    // node pointers stay valid (a folder's child list is complete before any child is visited).
    std::vector<Level> pending{{&root, QDir::cleanPath(favorites), 0}};
    while (!pending.empty()) {
        const Level level = pending.back();
        pending.pop_back();
        const FavoritesFolder::Listing listing = FavoritesFolder::list(level.path);
        // At MaxDepth a folder's sub-folders are left out entirely, but its own links are still
        // read.
        const bool deepest = level.depth >= BookmarkFile::MaxDepth;
        if (!deepest) {
            for (const QString &name : listing.folders) {
                BookmarkFile::Node folder;
                folder.folder = true;
                folder.title = FavoritesFolder::decodedName(name);
                level.node->children.append(folder);
            }
        }
        for (const QString &name : listing.links) {
            // After MaxLinks links, later folders still get their folder nodes but no links.
            if (count >= BookmarkFile::MaxLinks)
                break;
            BookmarkFile::Node link;
            // chopped(4) drops the ".url" in whatever case it is written.
            link.title = FavoritesFolder::decodedName(name.chopped(4));
            link.url = FavoritesFolder::ReadUrl(level.path + QLatin1Char('/') + name);
            level.node->children.append(link);
            ++count;
        }
        if (deepest)
            continue;
        // Pushed in reverse, so folders are visited in listing order.
        for (qsizetype i = listing.folders.size() - 1; i >= 0; --i) {
            // Index i fits because the folder nodes were appended first, in listing order, before
            // any link.
            pending.push_back({&level.node->children[i],
                               level.path + QLatin1Char('/') + listing.folders.at(i), level.depth + 1});
        }
    }
    if (links)
        *links = count;
    return root;
}

int exportFile(const QString &favorites, const QString &path)
{
    int links = 0;
    const BookmarkFile::Node root = readTree(favorites, &links);
    // -1 when the file cannot be written, otherwise the number of links exported.
    return BookmarkFile::write(path, root) ? links : -1;
}

QString summaryText(const ImportSummary &summary, int language)
{
    // Every language but English gets the Chinese text.
    const bool english = language == Language::English;
    using BookmarkFile::Status;
    switch (summary.status) {
    case Status::Unreadable:
        return english ? QStringLiteral("The bookmark file could not be read. Favorites are unchanged.")
                       : QStringLiteral("无法读取书签文件，收藏夹未改变。");
    case Status::NotAFile:
        return english ? QStringLiteral("The chosen item is not a regular file (a pipe, device or folder) and was not read. Favorites are unchanged.")
                       : QStringLiteral("所选项目不是普通文件（管道、设备或文件夹），未读取，收藏夹未改变。");
    case Status::TooLarge:
        return english ? QStringLiteral("The bookmark file is larger than 64 MB and was not imported. Favorites are unchanged.")
                       : QStringLiteral("书签文件超过 64 MB，未导入，收藏夹未改变。");
    case Status::NoBookmarks:
        return english ? QStringLiteral("The file holds no bookmarks. Favorites are unchanged.")
                       : QStringLiteral("文件中没有书签，收藏夹未改变。");
    case Status::Read:
        break;
    }
    QString text = english
        ? QStringLiteral("Imported %1 links (%2 under a numbered name), skipped %3 already in "
                         "Favorites, created %4 folders.")
              .arg(summary.added).arg(summary.numbered).arg(summary.skipped).arg(summary.folders)
        : QStringLiteral("已导入 %1 个链接（其中 %2 个使用了编号名称），跳过 %3 个已有的链接，新建 %4 个文件夹。")
              .arg(summary.added).arg(summary.numbered).arg(summary.skipped).arg(summary.folders);
    if (summary.failed > 0) {
        text += english ? QStringLiteral(" %1 links could not be written.").arg(summary.failed)
                        : QStringLiteral("有 %1 个链接无法写入。").arg(summary.failed);
    }
    if (summary.truncated) {
        text += english ? QStringLiteral(" The file was too large or too deep to be read whole.")
                        : QStringLiteral("文件过大或层次过深，未能全部读取。");
    }
    return text;
}

} // namespace FavoritesTransfer

FavoritesTransferRunner::FavoritesTransferRunner(QObject *parent)
    : QObject(parent)
{
}

FavoritesTransferRunner::~FavoritesTransferRunner()
{
    // Set before waiting so a running import stops at its next child; an export does not look at
    // it and runs to its end.
    m_cancel = true;
    if (m_thread) {
        m_thread->wait();
        // m_thread is still set, so the finished handler has not cleared it, and it is deleted
        // here directly.
        delete m_thread;
    }
}

bool FavoritesTransferRunner::start(std::function<void()> work)
{
    // One job at a time: a start while one runs is refused.
    if (m_thread)
        return false;
    m_cancel = false;
    m_thread = QThread::create(std::move(work));
    // finished comes from the worker thread and is handled in this object's thread, where m_thread
    // is cleared so a new job may start.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
    });
    m_thread->start();
    return true;
}

bool FavoritesTransferRunner::startImport(const QString &bookmarkFile, const QString &favorites)
{
    return start([this, bookmarkFile, favorites] {
        auto progress = [this](int done, int total) {
            // Queued onto this object's thread, so receivers get the signal there and not on the
            // worker.
            QMetaObject::invokeMethod(this, [this, done, total] { emit progressed(done, total); },
                                      Qt::QueuedConnection);
        };
        const auto summary =
            FavoritesTransfer::importFile(bookmarkFile, favorites, progress, &m_cancel);
        QMetaObject::invokeMethod(this, [this, summary] { emit importFinished(summary); },
                                  Qt::QueuedConnection);
    });
}

bool FavoritesTransferRunner::startExport(const QString &favorites, const QString &bookmarkFile)
{
    return start([this, bookmarkFile, favorites] {
        const int links = FavoritesTransfer::exportFile(favorites, bookmarkFile);
        QMetaObject::invokeMethod(this, [this, links] { emit exportFinished(links); },
                                  Qt::QueuedConnection);
    });
}

void FavoritesTransferRunner::wait()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // Once the thread has ended, the calls posted to this object are delivered now, so the
    // finished signal has been sent before wait returns.
    QCoreApplication::sendPostedEvents(this);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
