#include "platform/settingslock.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
// How long an empty lock may stay empty before it counts as left behind; a live writer fills it
// within microseconds of creating it.
constexpr int EmptyLockGrace = 200; // ms
constexpr int PollInterval = 10;    // ms
} // namespace

void clearStaleSettingsLock(const QString &iniPath)
{
    const QString lockPath = iniPath + QStringLiteral(".lock");
    for (int waited = 0;; waited += PollInterval) {
        const QFileInfo lock(lockPath);
        if (!lock.exists() || lock.size() != 0)
            return;
        if (waited >= EmptyLockGrace)
            break;
        QThread::msleep(PollInterval);
    }
    QFile::remove(lockPath);
}
