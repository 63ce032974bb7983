#include "base/filedialogs.h"

namespace {

bool isEveryFilePattern(const QString &pattern)
{
    return pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
}

// The chooser's filter syntax cannot hold a blank inside a pattern, so blanks separate patterns
// just as ";" does.
QStringList splitPatterns(QString patterns)
{
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return patterns.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QList<FileDialogs::NameFilter> FileDialogs::nameFilters(const QString &filter)
{
    QList<NameFilter> entries;
    const QStringList items = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        QStringList written;
        bool everyFile = false;
        for (const QString &pattern : splitPatterns(items.at(i + 1))) {
            if (isEveryFilePattern(pattern))
                everyFile = true;
            else
                written << pattern;
        }
        if (written.isEmpty() && !everyFile)
            continue;

        QStringList patterns;
        if (everyFile) {
            patterns << QStringLiteral("*");
        } else {
            // The filters were written for file systems that ignore case; the desktop's chooser
            // may compare names exactly, so both cases are listed.
            patterns = written;
            for (const QString &pattern : written)
                patterns << pattern.toUpper();
            for (const QString &pattern : written)
                patterns << pattern.toLower();
            patterns.removeDuplicates();
        }
        const QString list = patterns.join(QLatin1Char(' '));
        // The chooser collapses runs of blanks in what it is given; simplifying here keeps the
        // text equal to the one it shows, so a pair can be selected and found again by text.
        const QString label = items.at(i).simplified();
        const QString text =
            label.isEmpty() ? list : label + QStringLiteral(" (") + list + QLatin1Char(')');
        entries.append({text, int(i / 2 + 1), everyFile});
    }
    if (entries.isEmpty())
        entries.append({QStringLiteral("*"), 0, true});
    return entries;
}

QString FileDialogs::defaultSuffix(const Request &request, int filterIndex)
{
    QString suffix = request.defaultExtension.trimmed();
    while (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (suffix.contains(QLatin1Char('/')))
        return {};
    if (filterIndex > 0) {
        for (const NameFilter &entry : nameFilters(request.filter)) {
            if (entry.filterIndex == filterIndex && entry.everyFile)
                return {};
        }
    }
    return suffix;
}

QString FileDialogs::withDefaultExtension(const QString &fileName, const Request &request,
                                          int filterIndex)
{
    const QString suffix = defaultSuffix(request, filterIndex);
    const QString lastPart = fileName.section(QLatin1Char('/'), -1);
    if (suffix.isEmpty() || lastPart.isEmpty() || lastPart.contains(QLatin1Char('.')))
        return fileName;
    return fileName + QLatin1Char('.') + suffix;
}
