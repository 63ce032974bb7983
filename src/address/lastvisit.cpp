/*
 * Reads and writes the last-visit address file and its titles file through LineFile, holding at
 * most MaxAddresses entries of each. Titles are kept as address–title pairs, and takeTitle removes
 * the first pair that matches, so duplicate addresses get their titles in file order.
 */
#include "lastvisit.h"

#include "linefile.h"

void LastVisitList::ReadLastVisit(const QString &path)
{
    m_addresses.clear();
    LineFile::read(path, LineFile::Limits{}, [this](const QString &line) {
        const QString text = line.trimmed();
        if (text.isEmpty())
            return true;
        if (m_addresses.size() >= MaxAddresses)
            return false;
        m_addresses << text;
        return true;
    });
}

bool LastVisitList::SaveLastVisit(const QString &path, const QStringList &pageAddresses)
{
    return LineFile::write(path, pageAddresses);
}

QString LastVisitList::titlesPath(const QString &lastVisitPath)
{
    // Everything up to the last "/" is kept, so "a/b/LastVisitUrl.ini" gives
    // "a/b/LastVisitTitles.ini". A path without "/" gives -1 + 1 = 0, and the name stands alone.
    const QString folder = lastVisitPath.left(lastVisitPath.lastIndexOf(QLatin1Char('/')) + 1);
    return folder + QStringLiteral("LastVisitTitles.ini");
}

void LastVisitList::ReadTitles(const QString &path)
{
    m_titles.clear();
    LineFile::read(path, LineFile::Limits{}, [this](const QString &line) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A line without a tab, or one that starts with a tab (no address), is skipped.
        if (tab <= 0)
            return true;
        if (m_titles.size() >= MaxAddresses)
            return false;
        m_titles.append({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
        return true;
    });
}

bool LastVisitList::SaveTitles(const QString &path, const QStringList &addresses,
                               const QStringList &titles)
{
    QStringList lines;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const QString address = addresses.at(i).trimmed();
        QString title = i < titles.size() ? titles.at(i) : QString();
        // One line per page: the title's own line breaks and tabs become blanks.
        for (QChar &c : title) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        }
        // Empty addresses and addresses containing a tab are left out, because the tab separates
        // the address from its title. Each line carries its own address, so a skipped page shifts
        // nothing.
        if (!address.isEmpty() && !address.contains(QLatin1Char('\t')))
            lines << address + QLatin1Char('\t') + title.trimmed();
    }
    return LineFile::write(path, lines);
}

QString LastVisitList::takeTitle(const QString &address)
{
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        // Exact, case-sensitive match.
        if (m_titles.at(i).first == address)
            return m_titles.takeAt(i).second;
    }
    return {};
}
