/*
 * Finds a file name as it is spelled on disk. The exact spelling is tried first. Otherwise the
 * folder is listed, and the case-insensitive match lowest in QString's code-unit order is taken.
 */
#include "platform/filenames.h"

#include <QDir>
#include <QFileInfo>

QString existingPathAnyCase(const QString &folder, const QString &name)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString exact = base + name;
    // A dangling symbolic link fails exists(), which follows links, so isSymLink catches it as an
    // exact match.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || QFileInfo(exact).exists()
        || QFileInfo(exact).isSymLink())
        return exact;

    // Unsorted from the folder; the order is made below without the locale.
    const QStringList entries = QDir(base.isEmpty() ? QStringLiteral(".") : base)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot,
                                               QDir::Unsorted);
    const QString *best = nullptr;
    for (const QString &entry : entries) {
        // QString's operator< compares UTF-16 code units and ignores the locale, so every reader
        // picks the same match.
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (!best || entry < *best))
            best = &entry;
    }
    return best ? base + *best : exact;
}
