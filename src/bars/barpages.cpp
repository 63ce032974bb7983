/*
 * Maps the two bar pages to file names, bar-scheme URLs and paths under the application folder,
 * then tests and installs them. url builds "scheme:/file", and pageAt accepts only that scheme
 * with the path "/file", so the two undo each other. isComponentFile normalises line ends and
 * hands the lines to isComponent. installMissing copies the shipped pages in without replacing
 * pages already there.
 */
#include "bars/barpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace BarPages {
namespace {

// This is both the size above which a file is rejected and the most that is read from it.
constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;

} // namespace

QString fileName(Page page)
{
    return page == Page::Search ? QStringLiteral("search.htm") : QStringLiteral("email.htm");
}

QUrl url(Page page)
{
    return QUrl(QString::fromLatin1(Scheme) + QStringLiteral(":/") + fileName(page));
}

std::optional<Page> pageAt(const QUrl &url)
{
    if (url.scheme() != QLatin1String(Scheme))
        return std::nullopt;
    for (Page page : {Page::Search, Page::Mail}) {
        if (url.path() == QLatin1Char('/') + fileName(page))
            return page;
    }
    return std::nullopt;
}

QString path(const QString &appPath, Page page)
{
    return appPath + QStringLiteral("data/html/") + fileName(page);
}

bool isComponent(const QStringList &lines)
{
    const QString marker = QString::fromLatin1(ComponentMarker);
    // At least 101 lines are needed, and the marker must be the first and the last line once
    // blanks are trimmed.
    return lines.size() >= MinimumLines && lines.first().trimmed() == marker
           && lines.last().trimmed() == marker;
}

bool isComponentFile(const QString &path)
{
    QFile file(path);
    // The size is checked before anything is read, and isFile rejects folders and paths that do
    // not exist.
    if (!QFileInfo(path).isFile() || file.size() > MaxPageBytes
        || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.read(MaxPageBytes));
    // CR LF is replaced first so that it becomes one LF rather than two line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line end closes the last line rather than starting an empty one.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return isComponent(text.split(QLatin1Char('\n')));
}

bool installMissing(const QString &sourceFolder, const QString &appPath)
{
    // A failed mkpath marks the result false, but copying is still attempted.
    bool allWritten = QDir().mkpath(appPath + QStringLiteral("data/html"));
    for (Page page : {Page::Search, Page::Mail}) {
        const QString target = path(appPath, page);
        // A dangling symbolic link, for which exists is false, is also left alone.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        QFile source(QDir(sourceFolder).filePath(fileName(page)));
        QSaveFile out(target);
        // A QSaveFile only puts the target in place on commit, so a failed read or write leaves no
        // partial page.
        if (!source.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)
            || out.write(source.readAll()) < 0 || !out.commit())
            allWritten = false;
    }
    return allWritten;
}

} // namespace BarPages
