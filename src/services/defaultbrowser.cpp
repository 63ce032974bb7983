/*
 * Finds out whether this program is the desktop's default web browser, and makes it one or stops
 * it being one. defaultFor walks mimeAppsFiles in lookup order, reads each one within a size cap
 * and asks MimeAppsList for a type's defaults. It returns the first default whose desktop file
 * exists under the data folders, and IsDefaultBrowser needs all three types to resolve to
 * desktopId. SetDefaultBrowser writes the desktop entry built by desktopEntry from execProgram,
 * then edits only the user's mimeapps.list, replacing each file through QSaveFile.
 */
#include "defaultbrowser.h"

#include "mimeappslist.h"
#include "services/desktopentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// Association files are a few kilobytes; a larger one is not read, and not edited.
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;

// A file larger than MaxListBytes is refused, and reading one byte past the cap also catches a
// file that grew after the size check.
std::optional<QByteArray> readBounded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxListBytes)
        return std::nullopt;
    QByteArray bytes = file.read(MaxListBytes + 1);
    if (bytes.size() > MaxListBytes)
        return std::nullopt;
    return bytes;
}

// The parent folder is created first. QSaveFile writes to a temporary file and replaces the target
// only on commit(), so a failed write leaves the old file as it was.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

// A desktop file ID names applications/a-b.desktop or applications/a/b.desktop.
bool desktopFileIn(const QString &dir, const QString &id)
{
    // Tries the ID as a plain file, then splits it at each dash into a subfolder: for
    // "a-b-c.desktop" it checks a-b-c.desktop, then a/ with "b-c.desktop" (which tries
    // b/c.desktop), then a-b/ with "c.desktop".
    if (QFileInfo(dir + id).isFile())
        return true;
    // Starting at a dash index above zero means a leading dash never makes an empty folder name.
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0;
         dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString sub = dir + id.left(dash) + QLatin1Char('/');
        if (QFileInfo(sub).isDir() && desktopFileIn(sub, id.mid(dash + 1)))
            return true;
    }
    return false;
}

} // namespace

DefaultBrowser::DefaultBrowser(Locations locations, const QString &programPath)
    : m_locations(std::move(locations))
    , m_programPath(programPath)
{
}

QByteArrayList DefaultBrowser::mimeTypes()
{
    return {"text/html", "x-scheme-handler/http", "x-scheme-handler/https"};
}

QString DefaultBrowser::desktopFilePath() const
{
    return m_locations.dataHome + QStringLiteral("/applications/")
           + QString::fromLatin1(desktopId());
}

QString DefaultBrowser::userMimeAppsPath() const
{
    return m_locations.configHome + QStringLiteral("/mimeapps.list");
}

QStringList DefaultBrowser::mimeAppsFiles() const
{
    QStringList files;
    auto addDir = [&](const QString &dir) {
        for (const QString &desktop : m_locations.desktops)
            files << dir + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << dir + QStringLiteral("/mimeapps.list");
    };
    addDir(m_locations.configHome);
    for (const QString &dir : m_locations.configDirs)
        addDir(dir);
    addDir(m_locations.dataHome + QStringLiteral("/applications"));
    for (const QString &dir : m_locations.dataDirs)
        addDir(dir + QStringLiteral("/applications"));
    return files;
}

bool DefaultBrowser::isInstalled(const QByteArray &id) const
{
    const QString name = QString::fromUtf8(id);
    // An ID must end in ".desktop" and hold no "/", so it cannot point outside the applications
    // folders.
    if (!name.endsWith(QLatin1String(".desktop")) || name.contains(QLatin1Char('/')))
        return false;
    // The user's data folder is searched before the shared ones.
    if (desktopFileIn(m_locations.dataHome + QStringLiteral("/applications/"), name))
        return true;
    for (const QString &dir : m_locations.dataDirs) {
        if (desktopFileIn(dir + QStringLiteral("/applications/"), name))
            return true;
    }
    return false;
}

QByteArray DefaultBrowser::defaultFor(const QByteArray &type) const
{
    const QStringList files = mimeAppsFiles();
    // A missing or oversized file is skipped, and an ID that is not installed lets later IDs and
    // later files be tried. The first installed ID found wins.
    for (const QString &path : files) {
        const std::optional<QByteArray> content = readBounded(path);
        if (!content)
            continue;
        const QList<QByteArray> ids = MimeAppsList::defaults(*content, type);
        for (const QByteArray &id : ids) {
            if (isInstalled(id))
                return id;
        }
    }
    return {};
}

bool DefaultBrowser::IsDefaultBrowser() const
{
    const QByteArrayList types = mimeTypes();
    return std::all_of(types.cbegin(), types.cend(),
                       [this](const QByteArray &type) { return defaultFor(type) == desktopId(); });
}

bool DefaultBrowser::SetDefaultBrowser(bool on) const
{
    const QString listPath = userMimeAppsPath();
    QByteArray content;
    // An existing user list that cannot be read within the cap stops everything before any write.
    // A missing list with off requested has nothing to remove.
    if (QFile::exists(listPath)) {
        const std::optional<QByteArray> read = readBounded(listPath);
        if (!read)
            return false;
        content = *read;
    } else if (!on) {
        return true;
    }

    if (on) {
        // The desktop entry is written before the list, so a failure here leaves no default naming
        // an entry that does not exist.
        const std::optional<QByteArray> entry = desktopEntry(m_programPath);
        if (!entry || !writeAtomically(desktopFilePath(), *entry))
            return false;
    }
    QByteArray changed = content;
    for (const QByteArray &type : mimeTypes()) {
        changed = on ? MimeAppsList::setDefault(changed, type, desktopId())
                     : MimeAppsList::removeDefault(changed, type, desktopId());
    }
    // The write is skipped only when the edits changed nothing and the file already exists.
    if (changed == content && QFile::exists(listPath))
        return true;
    return writeAtomically(listPath, changed);
}

std::optional<QString> DefaultBrowser::execProgram(const QString &programPath)
{
    // Any of these characters in the path makes the whole path be quoted.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : programPath) {
        // Control characters and DEL cannot appear in an Exec line, so such a path gives nothing.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
        quote = quote || reserved.contains(c);
    }
    QString argument;
    if (quote) {
        argument += QLatin1Char('"');
        for (const QChar c : programPath) {
            // Inside the quotes, these four characters get a backslash: /opt/my app/v becomes
            // "/opt/my app/v" with the quotes included.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        argument = programPath;
    }
    // Field codes begin with "%"; the format's string escapes then double every backslash.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An unquoted "/opt/100%/v" becomes /opt/100%%/v. A quoted a\b first becomes "a\\b", and the
    // doubling then turns its two backslashes into four.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return argument;
}

std::optional<QString> DefaultBrowser::execLine(const QString &programPath)
{
    const std::optional<QString> program = execProgram(programPath);
    if (!program)
        return std::nullopt;
    return *program + QStringLiteral(" %u");
}

std::optional<QByteArray> DefaultBrowser::desktopEntry(const QString &programPath)
{
    const std::optional<QString> program = execProgram(programPath);
    if (!program)
        return std::nullopt;
    // The installed entry starts the program by its name; a registered one by its path.
    static const QByteArray installedExec = "Exec=velaro ";
    // Each template line that starts with "Exec=velaro " keeps the rest of the line after that
    // prefix, placed after the program's own path.
    const QByteArray exec = "Exec=" + program->toUtf8() + ' ';
    QList<QByteArray> lines = QByteArray(DesktopEntryTemplate).split('\n');
    for (QByteArray &line : lines) {
        if (line.startsWith(installedExec))
            line = exec + line.mid(installedExec.size());
    }
    return lines.join('\n');
}
