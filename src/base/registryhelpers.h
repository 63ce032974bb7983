#pragma once

#include "base/storelock.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Prompter;
class QSettings;

// A per-user store of values under registry-style keys, in one file. A key is a root, a key path
// of parts joined by "\" and a value name; each key is a group of the file:
//   [HKEY_CURRENT_USER]
//   Software\Microsoft\Internet%20Explorer\TypedURLs\url1=http://www.example.com/
// Names are compared exactly as written. Changes are kept in memory and written to the file by
// sync(), by the event loop of the thread that made them, or when the object goes away; the file
// is always replaced whole.
class Registry final
{
public:
    enum Root { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER };

    // prompter shows the one message of the helpers (an unexpected failure while listing values);
    // without one nothing is shown. lock clears what a killed writer left before each write;
    // without one nothing is cleared.
    explicit Registry(const QString &storeFile, Prompter *prompter = nullptr,
                      std::unique_ptr<const StoreLock> lock = {});
    ~Registry();

    // The value's text; nothing when the key path is refused (it begins or ends with "\" or
    // holds "\\"), or the key or value is missing or unreadable.
    std::optional<QString> ReadRegValue(Root root, const QString &key,
                                        const QString &valueName) const;
    // Creates the key when needed and sets the value. Nothing is reported.
    void WriteRegString(Root root, const QString &key, const QString &valueName,
                        const QString &text);
    // False when the key cannot be opened or holds no such value: the caller's error.
    bool DeleteRegValue(Root root, const QString &key, const QString &valueName);
    // key + "\" + the name of the value at index (0 first, in the store's order); nothing past the
    // last value. An unexpected failure also shows "读取系统注册表时发生意外错误!".
    std::optional<QString> EnumRegValue(Root root, const QString &key, int index) const;

    // Writes pending changes to the file; false when it cannot be written.
    bool sync();
    QString fileName() const;

    // Above this size the store file is not read: it is moved aside to "<file>.oversized" (then
    // ".oversized.1", …) and the store starts empty. A pipe, socket or device in its place
    // is moved aside as "<file>.damaged"; a symbolic link is read, then replaced by a
    // regular file so that no save writes through it.
    static constexpr qint64 MaxStoreBytes = 64 * 1024 * 1024;

private:
    std::optional<QString> group(Root root, const QString &key) const;
    const QStringList &valueNames(const QString &group) const;

    std::unique_ptr<QSettings> m_settings;
    Prompter *m_prompter;
    std::unique_ptr<const StoreLock> m_lock;
    // The last key's group, since callers work through one key at a time.
    mutable Root m_lastRoot = HKEY_CURRENT_USER;
    mutable QString m_lastKey;
    mutable std::optional<QString> m_lastGroup;
    // The value names of the last listed key, so that listing by index stays linear.
    mutable QString m_listedGroup;
    mutable QStringList m_listedNames;
    mutable bool m_listValid = false;
};
