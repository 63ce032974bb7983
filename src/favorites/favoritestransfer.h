#pragma once

#include "favorites/bookmarkfile.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

// Bookmark files into and out of the Favorites folder. Import adds and never replaces: a
// shortcut of the same name and address is skipped (importing a file twice adds nothing), one of
// the same name and another address gets "Name (2).url"; folders of the same name are merged.
// Export writes the whole tree in one atomic replace.
namespace FavoritesTransfer {

struct ImportSummary
{
    BookmarkFile::Status status = BookmarkFile::Status::Unreadable;
    int added = 0;    // new shortcuts, numbered ones included
    int numbered = 0; // of those, the ones whose name was taken by another address
    int skipped = 0;  // already there with the same address
    int failed = 0;   // could not be written
    int folders = 0;  // folders created
    bool truncated = false;
};

using Progress = std::function<void(int done, int total)>;

// Writes the tree's folders and links below favorites. cancel, when set, stops between items.
ImportSummary importTree(const BookmarkFile::Node &root, const QString &favorites,
                         const Progress &progress = {},
                         const std::atomic_bool *cancel = nullptr);
ImportSummary importFile(const QString &path, const QString &favorites,
                         const Progress &progress = {},
                         const std::atomic_bool *cancel = nullptr);

// The folder as a bookmark tree, every level, in listing order; bounded like a read file.
BookmarkFile::Node readTree(const QString &favorites, int *links = nullptr);
// Exports the folder to path; the number of links written, or -1 when the file was not written.
int exportFile(const QString &favorites, const QString &path);

// The summary shown after an import, in the language (0 English, else Chinese).
QString summaryText(const ImportSummary &summary, int language);

} // namespace FavoritesTransfer

// Runs an import or an export on a worker thread and reports back on the thread that made it.
// One job at a time; destroying the runner stops a running import between two items.
class FavoritesTransferRunner final : public QObject
{
    Q_OBJECT
public:
    explicit FavoritesTransferRunner(QObject *parent = nullptr);
    ~FavoritesTransferRunner() override;

    bool busy() const { return m_thread != nullptr; }
    // False when a job is already running.
    bool startImport(const QString &bookmarkFile, const QString &favorites);
    bool startExport(const QString &favorites, const QString &bookmarkFile);
    // Blocks until the running job, if any, has reported (tests, shutdown).
    void wait();

signals:
    void progressed(int done, int total);
    void importFinished(const FavoritesTransfer::ImportSummary &summary);
    // links is -1 when the file could not be written.
    void exportFinished(int links);

private:
    bool start(std::function<void()> work);

    QThread *m_thread = nullptr;
    std::atomic_bool m_cancel{false};
};
