#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Fresh per-user folders for one measured run, so no run starts from another's profile, cache or
// running instance. Programs started with environment() share them.
class IsolatedFolders final
{
public:
    IsolatedFolders();

    bool isValid() const { return m_dir.isValid(); }
    QProcessEnvironment environment() const { return m_environment; }
    QString logFile() const { return m_dir.filePath(QStringLiteral("output.log")); }
    // The program's data folder (VELARO_APPPATH), where the last visit is kept.
    QString appPath() const { return m_dir.filePath(QStringLiteral("app")) + QLatin1Char('/'); }
    // Adds "Key=value" lines to the [setting] section the program reads at its start.
    bool addSettings(const QByteArray &lines) const;

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// Starts program in its own process group, output to folders.logFile(), so that endGroup() also
// reaches the engine's helper processes.
void startInGroup(QProcess &process, const IsolatedFolders &folders, const QString &program,
                  const QStringList &arguments);
// Kills the process group led by the process and waits until none of its members is left.
bool endGroup(QProcess &process);

// Runs the event loop until done() holds or timeoutMs passes; returns done().
bool waitUntil(const std::function<bool()> &done, int timeoutMs);

// The CPU time of a process tree: the process and every descendant of it, the engine's helper
// processes among them, read from /proc at each sample(). A process that starts between two
// samples counts from its start, one that ends counts until the last sample that saw it.
class TreeCpu final
{
public:
    explicit TreeCpu(qint64 root);

    void sample();
    // CPU seconds the tree used since the first sample, in total and in the root process alone.
    double seconds() const;
    double rootSeconds() const;
    // The processes seen in the tree, the root included.
    int processes() const { return int(m_used.size()); }

private:
    struct Used
    {
        double first = 0;
        double last = 0;
        bool root = false;
    };

    qint64 m_root;
    bool m_sampled = false;
    QHash<QByteArray, Used> m_used; // by "pid start-time", so that a reused pid is another process
};

// The memory of a process tree, read from /proc/PID/smaps_rollup: proportional set size (PSS),
// which shares a page mapped by several processes among them. A process outside the tree that maps
// the engine's library takes a share of it, so the tree's figure reads low: that count is
// reported, and the figure is only judged when it is 0.
struct TreeMemory
{
    double pssMiB = 0;
    int processes = 0;
    // The engine's renderer processes in the tree.
    int renderers = 0;
    // Processes outside the tree that map the engine's library.
    int outsideEngineUsers = 0;
};
TreeMemory treeMemory(qint64 root);

// The last lines of a run's output, for reporting a failure.
QString logTail(const IsolatedFolders &folders);
