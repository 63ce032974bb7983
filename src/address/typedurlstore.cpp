/*
 * Keeps the address bar's typed addresses as numbered string values under one registry key of the
 * current user. Each operation starts from valueNames, which lists the key's current value names.
 * load parses each name's number with positionOf and sorts the readable texts by it. save deletes
 * every listed value and rewrites the whole list from scratch, and clear deletes value by value.
 * Both save and clear end with a registry sync.
 */
#include "typedurlstore.h"

#include <QList>

int TypedUrlStore::positionOf(const QString &valueName)
{
    // The name needs at least one character after "url", so "url" alone gives 0.
    if (valueName.size() < 4 || !valueName.startsWith(QLatin1String("url"), Qt::CaseInsensitive))
        return 0;
    int number = 0;
    // Digits are read from the fourth character and reading stops at the first non-digit, so
    // "url12x" gives 12 and "urlx" gives 0.
    for (qsizetype i = 3; i < valueName.size(); ++i) {
        const QChar c = valueName.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        number = number * 10 + (c.unicode() - '0');
        // The limit is checked after every digit, so "url10000" returns 0 and a long run of digits
        // cannot overflow the int.
        if (number > MaxPosition)
            return 0;
    }
    return number;
}

QStringList TypedUrlStore::valueNames() const
{
    QStringList names;
    // Each enumerated entry is cut after Key.size() + 1 characters, the key path and one
    // separator, which leaves the bare value name.
    const qsizetype prefix = Key.size() + 1;
    // Indices are counted up until EnumRegValue returns nothing.
    for (int index = 0;; ++index) {
        const auto entry = m_registry.EnumRegValue(Registry::HKEY_CURRENT_USER, Key, index);
        if (!entry)
            break;
        names << entry->mid(prefix);
    }
    return names;
}

QStringList TypedUrlStore::load() const
{
    // There is one slot per position and slot 0 is unused. A second value with the same position
    // overwrites the first, so the last in enumeration order wins.
    QList<QString> byPosition(MaxPosition + 1);
    const QStringList names = valueNames();
    for (const QString &name : names) {
        const int position = positionOf(name);
        if (position == 0)
            continue;
        if (const auto text = m_registry.ReadRegValue(Registry::HKEY_CURRENT_USER, Key, name))
            byPosition[position] = *text;
    }
    QStringList texts;
    // Empty slots are skipped, so url1 and url3 come back as a two-item list.
    for (int position = 1; position <= MaxPosition; ++position) {
        if (!byPosition.at(position).isEmpty())
            texts << byPosition.at(position);
    }
    return texts;
}

void TypedUrlStore::save(const QStringList &texts)
{
    const QStringList names = valueNames();
    for (const QString &name : names)
        m_registry.DeleteRegValue(Registry::HKEY_CURRENT_USER, Key, name);
    // Positions follow list indices, so {"a", "", "c"} writes url1=a and url3=c.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).isEmpty()) {
            m_registry.WriteRegString(Registry::HKEY_CURRENT_USER, Key,
                                      QStringLiteral("url") + QString::number(i + 1), texts.at(i));
        }
    }
    m_registry.sync();
}

bool TypedUrlStore::clear()
{
    const QStringList names = valueNames();
    bool whole = true;
    for (const QString &name : names) {
        // The values after a failed delete stay in place, but the sync below still runs.
        if (!m_registry.DeleteRegValue(Registry::HKEY_CURRENT_USER, Key, name)) {
            whole = false;
            break;
        }
    }
    m_registry.sync();
    return whole;
}
