/*
 * Starts, measures and stops a benchmarked program together with every process it spawns, reading
 * Linux /proc. IsolatedFolders builds fresh config, data, runtime and home folders with an
 * environment pointing at them; startInGroup launches the program with that environment as the
 * leader of a new process group, and endGroup kills that group and polls until only zombies of it
 * remain. TreeCpu and treeMemory rebuild the process table from /proc on each call and follow
 * parent links down from the root, so helper processes count too. waitUntil keeps the event loop
 * running while such conditions are polled.
 */
#include "benchprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QCoreApplication>
#include <QSet>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

namespace {

// The fields of /proc/PID/stat after the command name, which may itself hold spaces and ')'.
QList<QByteArray> statFields(const QString &pid)
{
    QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    // mid(end + 2) skips ") ", so index 0 is the state (field 3), index 1 the parent (field 4),
    // index 2 the process group (field 5); index 11, 12 and 19 are fields 14, 15 and 22.
    return end < 0 ? QList<QByteArray>() : stat.mid(end + 2).split(' ');
}

// Every process running now, by pid, with the fields of its stat line.
using ProcessTable = QHash<qint64, QList<QByteArray>>;

ProcessTable readProcesses()
{
    ProcessTable table;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : pids) {
        bool numeric = false;
        const qint64 pid = name.toLongLong(&numeric);
        if (!numeric)
            continue;
        QList<QByteArray> fields = statFields(name);
        // At least two fields guarantee the parent at index 1 that treeOf reads.
        if (fields.size() >= 2)
            table.insert(pid, std::move(fields));
    }
    return table;
}

// The root and every descendant of it in the table (field 4 of a stat line is the parent).
QSet<qint64> treeOf(const ProcessTable &table, qint64 root)
{
    QMultiHash<qint64, qint64> children;
    for (auto process = table.cbegin(); process != table.cend(); ++process)
        children.insert(process.value().at(1).toLongLong(), process.key());
    QSet<qint64> tree;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        // A pid gone from the table is skipped, and the tree check stops a pid from being walked
        // twice; a root missing from the table gives an empty set.
        if (!table.contains(pid) || tree.contains(pid))
            continue;
        tree.insert(pid);
        pending << children.values(pid);
    }
    return tree;
}

// Whether a process other than a zombie is still in the group. Zombies count as gone: orphaned
// helpers may wait for a reaper that never comes in a container.
bool groupAlive(qint64 group)
{
    const ProcessTable table = readProcesses();
    for (const QList<QByteArray> &fields : table) {
        // Index 0 is the state and index 2 the group, so a line needs more than two fields.
        if (fields.size() > 2 && fields.at(0) != "Z" && fields.at(2).toLongLong() == group)
            return true;
    }
    return false;
}

} // namespace

IsolatedFolders::IsolatedFolders()
{
    // With no temporary folder the environment stays empty; callers test isValid().
    if (!m_dir.isValid())
        return;
    const QString root = m_dir.path() + QLatin1Char('/');
    const std::pair<const char *, QString> folders[] = {
        {"VELARO_APPPATH", root + QStringLiteral("app")},
        {"XDG_CONFIG_HOME", root + QStringLiteral("config")},
        {"XDG_DATA_HOME", root + QStringLiteral("data")},
        {"XDG_RUNTIME_DIR", root + QStringLiteral("run")},
        {"HOME", root + QStringLiteral("home")},
    };
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, path] : folders) {
        QDir().mkpath(path);
        m_environment.insert(QString::fromLatin1(name), path);
    }
    // The runtime folder is made private to its owner, as XDG runtime folders are expected to be.
    QFile::setPermissions(root + QStringLiteral("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Settings of a program that has run before, so no first-run dialog holds up the start.
    QDir().mkpath(root + QStringLiteral("config/velaro"));
    QFile settings(root + QStringLiteral("config/velaro/velaro.ini"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[setting]\nRun=1\nCheckDefault=0\n");

    // A platform chosen by the caller is kept.
    if (!m_environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The engine's sandbox refuses to start as root.
    if (geteuid() == 0) {
        const QString flags = m_environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        if (!flags.contains(QLatin1String("--no-sandbox"))) {
            m_environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                                 (flags + QStringLiteral(" --no-sandbox")).trimmed());
        }
    }
}

bool IsolatedFolders::addSettings(const QByteArray &lines) const
{
    QFile settings(m_dir.filePath(QStringLiteral("config/velaro/velaro.ini")));
    // True only if the file opened and every byte was written.
    return settings.open(QIODevice::Append) && settings.write(lines) == lines.size();
}

void startInGroup(QProcess &process, const IsolatedFolders &folders, const QString &program,
                  const QStringList &arguments)
{
    process.setProcessEnvironment(folders.environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending lets several programs started with the same folders share one log.
    process.setStandardOutputFile(folders.logFile(), QIODevice::Append);
    // Run in the child before exec: it leads a new group whose id equals its pid, which is why
    // endGroup takes the pid as the group.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start(program, arguments);
}

bool endGroup(QProcess &process)
{
    const qint64 group = process.processId();
    if (group > 0)
        ::kill(-pid_t(group), SIGKILL);
    process.waitForFinished(5000);
    // A process that never started (pid 0) counts as ended; otherwise the group has 10 s to empty.
    return group <= 0 || waitUntil([group] { return !groupAlive(group); }, 10000);
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // An already-true condition returns without entering the event loop.
    if (done())
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    // done() is polled every 20 ms; the deadline is only tested on those ticks.
    tick.start(20);
    loop.exec();
    // Re-evaluated after the loop, so a timeout and a condition met at the same moment still
    // report true.
    return done();
}

TreeCpu::TreeCpu(qint64 root)
    : m_root(root)
{
}

void TreeCpu::sample()
{
    // Each process's CPU time and start time (fields 14, 15 and 22 of its stat line).
    const double tick = double(sysconf(_SC_CLK_TCK));
    const ProcessTable table = readProcesses();
    for (const qint64 pid : treeOf(table, m_root)) {
        const QList<QByteArray> &fields = table[pid];
        if (fields.size() < 20)
            continue;
        // User plus system time in clock ticks, divided by ticks per second: 250 ticks at 100 Hz
        // make 2.5 s.
        const double cpu = double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / tick;
        const QByteArray key = QByteArray::number(pid) + ' ' + fields.at(19);
        const auto seen = m_used.find(key);
        if (seen == m_used.end()) {
            // Already running at the first sample: what it used before does not count.
            m_used.insert(key, {m_sampled ? 0.0 : cpu, cpu, pid == m_root});
        } else {
            // A process that has ended keeps the last value seen, so it still counts until then.
            seen->last = cpu;
        }
    }
    m_sampled = true;
}

double TreeCpu::seconds() const
{
    double total = 0;
    // A process first seen at the first sample contributes only what it used after it; later ones
    // contribute all.
    for (const Used &used : m_used)
        total += used.last - used.first;
    return total;
}

double TreeCpu::rootSeconds() const
{
    for (const Used &used : m_used) {
        if (used.root)
            return used.last - used.first;
    }
    return 0;
}

namespace {

QByteArray readProc(const QString &pid, const char *name)
{
    QFile file(QStringLiteral("/proc/") + pid + QLatin1Char('/') + QLatin1String(name));
    // An unreadable file, such as another user's process, gives an empty result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renderers are forked from the engine's zygote and keep its command line; they are told apart by
// their compositor thread.
bool isRenderer(const QString &pid)
{
    const QString tasks = QStringLiteral("/proc/") + pid + QStringLiteral("/task");
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        // comm holds a thread's name with a trailing newline, hence the trim.
        if (readProc(pid + QStringLiteral("/task/") + thread, "comm").trimmed() == "Compositor")
            return true;
    }
    return false;
}

bool mapsEngine(const QString &pid)
{
    return readProc(pid, "maps").contains("libQt6WebEngineCore");
}

} // namespace

TreeMemory treeMemory(qint64 root)
{
    const ProcessTable table = readProcesses();
    const QSet<qint64> tree = treeOf(table, root);
    TreeMemory memory;
    for (auto process = table.cbegin(); process != table.cend(); ++process) {
        const qint64 pid = process.key();
        const QString name = QString::number(pid);
        if (!tree.contains(pid)) {
            // The measuring process itself is not counted even if it maps the engine's library.
            if (pid != QCoreApplication::applicationPid() && mapsEngine(name))
                ++memory.outsideEngineUsers;
            continue;
        }
        ++memory.processes;
        // The root process is never counted as a renderer.
        if (pid != root && isRenderer(name))
            ++memory.renderers;
        const QList<QByteArray> lines = readProc(name, "smaps_rollup").split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("Pss:"))
                memory.pssMiB += line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return memory;
}

QString logTail(const IsolatedFolders &folders)
{
    QFile file(folders.logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    // At most the last 15 lines; a shorter log is returned whole, qMax keeping the start at 0.
    return QString::fromLocal8Bit(lines.mid(qMax(0, int(lines.size()) - 15)).join('\n'));
}
