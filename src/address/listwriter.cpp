/*
 * Runs one worker thread that waits for requests, takes the whole queue under the mutex, and
 * writes with the lock released so callers keep queueing. Line files are keyed by path and the
 * typed store is one optional, so a newer request replaces one that has not started. The visited
 * list is mirrored on the worker by Reset, Remove and Prepend changes applied in order before a
 * history write. flush waits until the worker is idle with nothing queued.
 */
#include "listwriter.h"

#include "addressrules.h"
#include "linefile.h"
#include "base/registryhelpers.h"
#include "platform/settingslock.h"
#include "typedurlstore.h"

// m_thread is the last member, so every other member is built before run() starts.
ListWriter::ListWriter(const QString &registryFile)
    : m_registryFile(registryFile)
    , m_thread([this] { run(); })
{
}

ListWriter::~ListWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // run() leaves its loop only when nothing is queued, so join returns after the remaining
    // requests are written.
    m_thread.join();
}

void ListWriter::writeLines(const QString &path, const QStringList &lines)
{
    {
        const std::lock_guard lock(m_mutex);
        m_lines.insert(path, lines);
    }
    m_wake.notify_all();
}

void ListWriter::writeTyped(const QStringList &texts)
{
    {
        const std::lock_guard lock(m_mutex);
        m_typed = texts;
    }
    m_wake.notify_all();
}

void ListWriter::discardLines(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    // A write the thread has already taken is not affected.
    m_lines.remove(path);
}

void ListWriter::discardTyped()
{
    const std::lock_guard lock(m_mutex);
    m_typed.reset();
}

void ListWriter::resetHistory(const QString &path, const QStringList &visited)
{
    // A list of its own, not one shared with the caller's: the caller's next change would
    // otherwise copy the whole list on the user-interface thread.
    QStringList copy;
    copy.reserve(visited.size());
    for (const QString &address : visited)
        copy.append(address);
    const std::lock_guard lock(m_mutex);
    // A reset replaces the whole list, so earlier changes are dropped. A pending history write is
    // cancelled and must be requested again.
    m_historyChanges.clear();
    m_historyChanges.append(HistoryChange{HistoryChange::Reset, 0, {}, std::move(copy), path});
    m_historyWanted = false;
}

void ListWriter::historyRemoved(qsizetype index)
{
    const std::lock_guard lock(m_mutex);
    m_historyChanges.append(HistoryChange{HistoryChange::Remove, index, {}, {}, {}});
}

void ListWriter::historyPrepended(const QString &address)
{
    const std::lock_guard lock(m_mutex);
    m_historyChanges.append(HistoryChange{HistoryChange::Prepend, 0, address, {}, {}});
}

void ListWriter::writeHistory()
{
    {
        const std::lock_guard lock(m_mutex);
        m_historyWanted = true;
    }
    m_wake.notify_all();
}

bool ListWriter::hasWork() const
{
    // Called with m_mutex held. Queued history changes alone are not work; they wait for
    // writeHistory.
    return !m_lines.isEmpty() || m_typed || m_historyWanted;
}

void ListWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && !hasWork(); });
}

int ListWriter::writesOf(const QString &path) const
{
    const std::lock_guard lock(m_mutex);
    return m_writes.value(path);
}

int ListWriter::typedWrites() const
{
    const std::lock_guard lock(m_mutex);
    return m_typedWrites;
}

void ListWriter::run()
{
    // The store's file object belongs to this thread alone.
    Registry registry(m_registryFile, nullptr, std::make_unique<SettingsLock>());
    TypedUrlStore store(registry);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || hasWork(); });
        // With m_stopping set but work left, the loop runs once more, so nothing queued is lost.
        if (!hasWork())
            break; // stopping with nothing left
        // Everything pending is taken at once, and requests that arrive during the writes wait for
        // the next pass.
        const QHash<QString, QStringList> lines = std::exchange(m_lines, {});
        const std::optional<QStringList> typed = std::exchange(m_typed, std::nullopt);
        const QList<HistoryChange> changes = std::exchange(m_historyChanges, {});
        const bool history = std::exchange(m_historyWanted, false);
        m_busy = true;
        lock.unlock();

        for (const HistoryChange &change : changes) {
            switch (change.kind) {
            case HistoryChange::Reset:
                m_history = change.visited;
                m_historyPath = change.path;
                break;
            case HistoryChange::Remove:
                // An index outside the mirrored list is ignored.
                if (change.index >= 0 && change.index < m_history.size())
                    m_history.removeAt(change.index);
                break;
            case HistoryChange::Prepend:
                m_history.prepend(change.address);
                break;
            }
        }
        QStringList written;
        // Nothing is written until a Reset has given the history file's path.
        if (history && !m_historyPath.isEmpty()) {
            QStringList content;
            content.reserve(m_history.size());
            for (const QString &address : std::as_const(m_history)) {
                if (!AddressRules::isResourceAddress(address))
                    content.append(address);
            }
            if (LineFile::write(m_historyPath, content))
                written << m_historyPath;
        }
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            if (LineFile::write(it.key(), it.value()))
                written << it.key();
        }
        if (typed)
            store.save(*typed);

        lock.lock();
        // Only successful writes count, while every store save counts.
        for (const QString &path : std::as_const(written))
            ++m_writes[path];
        if (typed)
            ++m_typedWrites;
        m_busy = false;
        m_idle.notify_all();
    }
    // Reached only when stopping, which wakes any flush still waiting.
    m_busy = false;
    m_idle.notify_all();
}
