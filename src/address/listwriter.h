#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// Writes the list files and the typed-address store on a thread of its own, so that the user
// interface never waits for the disk. A request replaces an earlier one for the same file that
// has not started yet; each write is whole or not at all.
//
// The visited list is long, so this side keeps its own copy of it, kept in step by the changes
// the list makes (a removal, an address put on top) rather than by copies of the whole list.
class ListWriter final
{
public:
    explicit ListWriter(const QString &registryFile);
    // Writes what was requested, then stops.
    ~ListWriter();

    void writeLines(const QString &path, const QStringList &lines);
    void writeTyped(const QStringList &texts);
    // Forgets a request for the file (or the store) that has not started.
    void discardLines(const QString &path);
    void discardTyped();

    // The history file and the visited list it holds; the lines of "res://" addresses are
    // never written.
    void resetHistory(const QString &path, const QStringList &visited);
    void historyRemoved(qsizetype index);
    void historyPrepended(const QString &address);
    void writeHistory();

    // Returns once every request made so far is on disk.
    void flush();

    // Completed writes of a file, and of the store.
    int writesOf(const QString &path) const;
    int typedWrites() const;

private:
    struct HistoryChange
    {
        enum Kind { Reset, Remove, Prepend } kind;
        qsizetype index = 0;
        QString address;
        QStringList visited;
        QString path;
    };

    void run();
    bool hasWork() const;

    const QString m_registryFile;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    QHash<QString, QStringList> m_lines;
    std::optional<QStringList> m_typed;
    QList<HistoryChange> m_historyChanges;
    bool m_historyWanted = false;
    bool m_busy = false;
    bool m_stopping = false;
    QHash<QString, int> m_writes;
    int m_typedWrites = 0;
    // Touched by the writing thread only.
    QString m_historyPath;
    QStringList m_history;
    std::thread m_thread;
};
