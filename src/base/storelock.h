#pragma once

#include <QString>

// The lock a settings-format store takes around each write of its file. A writer killed while it
// held the lock can leave it behind; before each write the store asks its lock to clear such a
// leftover, so the write does not wait for it to age. The platform's implementation knows the
// lock file's form; a store built without one writes without clearing anything.
class StoreLock
{
public:
    virtual ~StoreLock() = default;

    // Called with the store's file before each write.
    virtual void clearStale(const QString &file) const = 0;
};
