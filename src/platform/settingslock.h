#pragma once

#include "base/storelock.h"

#include <QString>

// QSettings guards each write of an INI file with "<file>.lock". A process killed right after
// creating that lock leaves it empty, and every later writer then waits half a minute for it to
// age. A live writer puts its process id into the lock the moment it creates it, so a lock that
// stays empty for a moment belongs to a writer that is gone: it is removed before the write.
void clearStaleSettingsLock(const QString &iniPath);

// The lock above, for the stores that write settings-format files.
class SettingsLock final : public StoreLock
{
public:
    void clearStale(const QString &iniPath) const override { clearStaleSettingsLock(iniPath); }
};
