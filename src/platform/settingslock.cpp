#include "settingslock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

void clearStaleSettingsLock(const QString &iniPath)
{
    const QString lockPath = iniPath + QStringLiteral(".lock");
    const QFileInfo lock(lockPath);
    if (!lock.exists() || lock.size() != 0)
        return;
    const QDateTime modified = lock.lastModified();
    if (modified.isValid() && modified.msecsTo(QDateTime::currentDateTime()) > 1000)
        QFile::remove(lockPath);
}
