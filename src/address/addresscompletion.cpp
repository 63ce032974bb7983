#include "addresscompletion.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace AddressCompletion {
namespace {

// The address without "scheme://" and a leading "www.".
QStringView hostPart(const QString &address)
{
    QStringView view(address);
    const qsizetype scheme = view.indexOf(QLatin1String("://"));
    if (scheme > 0 && scheme < 12)
        view = view.mid(scheme + 3);
    if (view.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        view = view.mid(4);
    return view;
}

bool matches(const QString &address, const QString &text, bool withScheme)
{
    if (address.startsWith(text, Qt::CaseInsensitive))
        return true;
    return !withScheme && hostPart(address).startsWith(text, Qt::CaseInsensitive);
}

} // namespace

QStringList candidates(const QString &text, const QList<TypedEntry> &typed,
                       const QStringList &visited, int limit)
{
    QStringList result;
    const QString needle = text.trimmed();
    if (needle.isEmpty() || limit <= 0)
        return result;
    const bool withScheme = needle.contains(QLatin1String("://"));
    QSet<QString> seen;
    auto offer = [&](const QString &address) {
        if (result.size() >= limit || !matches(address, needle, withScheme))
            return;
        // Because of this test, the first spelling met is the one kept, and typed addresses come
        // before visited ones and paths.
        const QString folded = address.toCaseFolded();
        if (seen.contains(folded))
            return;
        seen.insert(folded);
        result << address;
    };
    for (const TypedEntry &entry : typed)
        offer(entry.text);
    for (qsizetype i = 0; i < visited.size() && result.size() < limit; ++i)
        offer(visited.at(i));
    if (result.size() < limit) {
        const QStringList paths = pathCandidates(needle, limit - int(result.size()));
        for (const QString &path : paths)
            offer(path);
    }
    return result;
}

QStringList pathCandidates(const QString &text, int limit)
{
    QString shownPrefix;
    QString local = text;
    if (text.startsWith(QLatin1String("file:///"), Qt::CaseInsensitive)) {
        shownPrefix = text.left(7);
        local = text.mid(7);
    }
    if (!local.startsWith(QLatin1Char('/')) || limit <= 0)
        return {};
    // "/usr/lo" gives folder "/usr/" and stem "lo"; a text ending in '/' has an empty stem and
    // lists the whole folder.
    const qsizetype slash = local.lastIndexOf(QLatin1Char('/'));
    const QString folder = local.left(slash + 1);
    const QString stem = local.mid(slash + 1);

    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (stem.startsWith(QLatin1Char('.')))
        filters |= QDir::Hidden;
    QStringList found;
    QDirIterator entries(folder, filters);
    // ScannedEntries bounds the entries read, whether they match or not. Matches are compared to
    // the stem case-sensitively, then sorted and cut to the limit.
    for (int scanned = 0; entries.hasNext() && scanned < ScannedEntries; ++scanned) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!info.fileName().startsWith(stem))
            continue;
        found << shownPrefix + folder + info.fileName() +
                     (info.isDir() ? QStringLiteral("/") : QString());
    }
    found.sort();
    if (found.size() > limit)
        found.resize(limit);
    return found;
}

} // namespace AddressCompletion
