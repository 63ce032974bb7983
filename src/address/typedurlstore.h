#pragma once

#include "base/registryhelpers.h"

#include <QStringList>

// The typed addresses in the registry store: one string value per address, named "url" and its
// position, the most recent first.
//   [HKEY_CURRENT_USER]
//   Software\Microsoft\Internet%20Explorer\TypedURLs\url1=http://www.example.com/
//   Software\Microsoft\Internet%20Explorer\TypedURLs\url2=ftp://files.example.org/
class TypedUrlStore final
{
public:
    static inline const QString Key =
        QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs");
    // Positions read back: 1 to 9999.
    static constexpr int MaxPosition = 9999;

    explicit TypedUrlStore(Registry &registry)
        : m_registry(registry)
    {
    }

    // The stored texts in the order of their numbers. A value counts when its name is "url" in
    // any case followed by a number from 1 to MaxPosition (digits after the number are ignored,
    // so url12x is 12); a later value with the same number replaces an earlier one; empty texts
    // leave gaps that close up.
    QStringList load() const;
    // Deletes every value of the key, then writes url1, url2, ... for the texts; an empty text
    // leaves its number unused.
    void save(const QStringList &texts);
    // Deletes every value; stops at the first failure (listing shows its message). Returns false
    // when it stopped early.
    bool clear();

    // The position named by a value name, 0 when the name does not count.
    static int positionOf(const QString &valueName);

private:
    QStringList valueNames() const;

    Registry &m_registry;
};
