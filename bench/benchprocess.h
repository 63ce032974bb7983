#pragma once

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

// CPU seconds (user and system) the process has used so far; negative when it is gone.
double cpuSeconds(qint64 pid);

// The last lines of a run's output, for reporting a failure.
QString logTail(const IsolatedFolders &folders);
