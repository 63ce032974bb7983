#pragma once

#include <QString>

// QSettings guards each write of an INI file with "<file>.lock". A process killed right after
// creating that lock leaves it empty, and every later writer then waits half a minute for it to
// age. A writer that finds an empty lock older than a second removes it first: a live writer puts
// its process id into the lock the moment it creates it.
void clearStaleSettingsLock(const QString &iniPath);
