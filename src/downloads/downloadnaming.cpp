#include "downloads/downloadnaming.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>

namespace DownloadNaming {
namespace {

constexpr int MaxNameBytes = 255;
constexpr int MaxNumbered = 999;

// The extension kept when a name is shortened or numbered: the last suffix, with ".tar" before
// it when there is one.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {};
    QString extension = name.mid(dot);
    if (extension.size() > 16 || extension.contains(QLatin1Char(' ')))
        return {};
    const QString stem = name.left(dot);
    if (stem.endsWith(QLatin1String(".tar"), Qt::CaseInsensitive) && stem.size() > 4)
        extension = stem.right(4) + extension;
    return extension;
}

// A name inside the folder. Not QDir::filePath: to it a name beginning with ":" names one of
// the program's resources, and stands outside any folder.
QString inFolder(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).path();
    return path.endsWith(QLatin1Char('/')) ? path + name : path + QLatin1Char('/') + name;
}

// stem, shortened to at most room bytes, followed by end, which is kept whole.
QString fitted(QString stem, const QString &end)
{
    const qsizetype room = MaxNameBytes - end.toUtf8().size();
    if (stem.toUtf8().size() <= room)
        return stem + end;
    while (!stem.isEmpty() && stem.toUtf8().size() > room) {
        stem.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem.trimmed() + end;
}

QString shortened(const QString &name)
{
    if (name.toUtf8().size() <= MaxNameBytes)
        return name;
    const QString extension = extensionOf(name);
    return fitted(name.left(name.size() - extension.size()), extension);
}

} // namespace

QString safeFileName(const QString &suggested)
{
    QString name = suggested;
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    QString clean;
    clean.reserve(name.size());
    for (QChar c : std::as_const(name)) {
        if (c.category() != QChar::Other_Control && c != QChar::Null)
            clean.append(c);
    }
    // Blanks between leading dots would leave a hidden name once trimmed.
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.'))) {
        clean.remove(0, 1);
        clean = clean.trimmed();
    }
    clean = shortened(clean);
    return clean.isEmpty() ? QStringLiteral("download") : clean;
}

QString proposedPath(const QString &folder, const QString &suggested,
                     const std::function<bool(const QString &)> &exists)
{
    const auto present =
        exists ? exists : [](const QString &path) { return QFileInfo::exists(path); };
    const QString name = safeFileName(suggested);
    const QString base = inFolder(folder, name);
    if (!present(base))
        return base;
    const QString extension = extensionOf(name);
    const QString stem = name.left(name.size() - extension.size());
    for (int n = 1; n <= MaxNumbered; ++n) {
        // The number is kept whole, like the extension: cut, it would give the same name again.
        const QString numbered = fitted(stem, QStringLiteral(" (%1)").arg(n) + extension);
        const QString path = inFolder(folder, numbered);
        if (!present(path))
            return path;
    }
    return base;
}

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.isExecutable())
        return true;
    static const char *const ProgramTypes[] = {
        "application/x-executable",
        "application/x-sharedlib",
        "application/x-pie-executable",
        "application/x-shellscript",
        "application/x-desktop",
        "application/x-ms-dos-executable",
        "application/x-msdownload",
        "application/x-msi",
        "application/x-ms-shortcut",
        "application/vnd.appimage",
        "application/x-java-archive",
        "application/x-java-jnlp-file",
        "application/vnd.microsoft.portable-executable",
        "application/x-dosexec",
        "application/x-bat",
    };
    const QMimeDatabase mimes;
    // By name and by content: a program is caught whichever of the two gives it away.
    const QMimeType types[] = {mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension),
                               mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent)};
    for (const QMimeType &type : types) {
        for (const char *program : ProgramTypes) {
            if (type.inherits(QLatin1String(program)))
                return true;
        }
    }
    return false;
}

} // namespace DownloadNaming
