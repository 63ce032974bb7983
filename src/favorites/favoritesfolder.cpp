#include "favorites/favoritesfolder.h"

#include "base/filenamerule.h"
#include "base/localtext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QUrl>

#include <algorithm>

namespace FavoritesFolder {
namespace {

constexpr qint64 MaxShortcutBytes = 64 * 1024;
// A name no file system takes is far shorter; this only keeps the name rule's work small.
constexpr qsizetype MaxTitleChars = 1024;
// How far "Title (n).url" counts before giving up on a name.
constexpr int MaxNumber = 1000;

const QString Url = QStringLiteral(".url");

// Windows refuses these in names; shortcuts carried between the systems keep working.
bool isForbiddenInName(QChar c)
{
    return QStringView(u"\"*:<>?\\|").contains(c);
}

QString withoutForbidden(const QString &text)
{
    QString clean;
    const QString cut = text.left(MaxTitleChars);
    clean.reserve(cut.size());
    for (QChar c : cut) {
        if (!isForbiddenInName(c))
            clean.append(c);
    }
    return clean;
}

bool isRegularFile(const QFileInfo &info)
{
    return info.isFile() && !info.isSymLink();
}

} // namespace

QString location(const QString &setting, const QString &dataHome)
{
    const QString chosen = setting.trimmed();
    if (QDir::isAbsolutePath(chosen) && !chosen.startsWith(QLatin1Char(':')))
        return QDir::cleanPath(chosen);
    return QDir::cleanPath(dataHome + QStringLiteral("/velaro/Favorites"));
}

bool isLinkName(const QString &fileName)
{
    return fileName.size() > Url.size() && fileName.endsWith(Url, Qt::CaseInsensitive);
}

Listing list(const QString &folder)
{
    Listing listing;
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (info.isSymLink() || name.startsWith(QLatin1Char('.')))
            continue;
        if (info.isDir())
            listing.folders << name;
        else if (info.isFile() && isLinkName(name))
            listing.links << name;
    }
    auto byName = [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    };
    std::sort(listing.folders.begin(), listing.folders.end(), byName);
    std::sort(listing.links.begin(), listing.links.end(), byName);
    return listing;
}

QString ReadUrl(const QString &path)
{
    const QString blank = QStringLiteral("about:blank");
    QFile file(path);
    if (!isRegularFile(QFileInfo(path)) || !file.open(QIODevice::ReadOnly))
        return blank;
    const QByteArray bytes = file.read(MaxShortcutBytes);
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        const QString line = LocalText::decode(bytes.mid(start, end - start)).trimmed();
        const qsizetype at = line.indexOf(QLatin1String("url="), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            QString address = line.mid(at + 4);
            // A NUL or other control character ends the address: what follows is not text.
            const auto control = std::find_if(address.cbegin(), address.cend(),
                                              [](QChar c) { return c.unicode() < 0x20; });
            address.truncate(control - address.cbegin());
            address = address.trimmed();
            return address.isEmpty() ? blank : address;
        }
        start = end + 1;
    }
    return blank;
}

QString menuCaption(const QString &fileName)
{
    const QString name = isLinkName(fileName) ? fileName.chopped(Url.size()) : fileName;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut37 = -1;
    int count = 0;
    QString shown = name;
    while (graphemes.toNextBoundary() >= 0) {
        ++count;
        if (count == 37)
            cut37 = graphemes.position();
        if (count > 40) {
            shown = name.left(cut37) + QStringLiteral("...");
            break;
        }
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QString shortcutName(const QString &title, int n)
{
    QString stem = title;
    QString suffix = Url;
    if (stem.endsWith(Url, Qt::CaseInsensitive)) {
        suffix = stem.right(Url.size());
        stem.chop(Url.size());
    }
    if (n > 1)
        suffix = QStringLiteral(" (%1)").arg(n) + suffix;
    return FileNameRule::fromTitle(withoutForbidden(stem), suffix, QStringLiteral("Untitled"));
}

QString folderName(const QString &title, int n)
{
    const QString suffix = n > 1 ? QStringLiteral(" (%1)").arg(n) : QString();
    return FileNameRule::fromTitle(withoutForbidden(title), suffix, QStringLiteral("Folder"));
}

bool isAcceptableName(const QString &name)
{
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(u'/'))
        return false;
    for (QChar c : name) {
        if (isForbiddenInName(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return name.toUtf8().size() + Url.size() <= FileNameRule::MaxNameBytes;
}

namespace {

// The address as a shortcut line can hold it: a line break would end it early.
QString lineAddress(const QString &address)
{
    QString clean = address;
    clean.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return clean.trimmed();
}

} // namespace

QByteArray shortcutContent(const QString &address)
{
    const QByteArray bytes = lineAddress(address).toUtf8();
    return "[DEFAULT]\r\nBASEURL=" + bytes + "\r\n[InternetShortcut]\r\nURL=" + bytes + "\r\n";
}

WriteResult WriteUrlFile(const QString &folder, const QString &title, const QString &address,
                         SameAddress same)
{
    WriteResult result;
    if (!QDir().mkpath(folder))
        return result;
    const QByteArray content = shortcutContent(address);
    // What ReadUrl gives back for this file.
    QString expected = lineAddress(address);
    if (expected.isEmpty())
        expected = QStringLiteral("about:blank");
    for (int n = 1; n <= MaxNumber; ++n) {
        const QString path = folder + QLatin1Char('/') + shortcutName(title, n);
        const QFileInfo info(path);
        const bool free = !info.exists() && !info.isSymLink();
        if (!free && !(isRegularFile(info) && ReadUrl(path) == expected))
            continue;
        result.number = n;
        if (!free && same == SameAddress::Keep) {
            result.path = path;
            return result;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return result;
        file.write(content);
        if (!file.commit())
            return result;
        result.path = path;
        result.added = free;
        return result;
    }
    return result;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder);
    const QString inner = QDir::cleanPath(path);
    return QDir::isAbsolutePath(inner) && QDir::isAbsolutePath(root)
        && inner.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
        && inner.size() > root.size() + 1;
}

namespace {

bool nameTaken(const QString &folder, const QString &name, const QString &self)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden
                                                       | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QString &entry) {
        return entry != self && entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool isEditable(const QString &root, const QString &path)
{
    const QFileInfo info(path);
    return isInside(path, root) && !info.isSymLink() && info.exists();
}

bool isRootOrInside(const QString &path, const QString &root)
{
    return path == root || isInside(path, root);
}

} // namespace

std::optional<QString> renameEntry(const QString &root, const QString &path, const QString &name)
{
    if (!isEditable(root, path) || !isAcceptableName(name))
        return std::nullopt;
    const QFileInfo info(path);
    const QString source = QDir::cleanPath(path);
    const QString oldName = info.fileName();
    const QString newName = isRegularFile(info) && isLinkName(oldName) ? name + Url : name;
    if (newName == oldName)
        return source;
    const QString parent = source.section(QLatin1Char('/'), 0, -2);
    if (nameTaken(parent, newName, oldName))
        return std::nullopt;
    // QFile::rename never replaces an existing entry.
    const QString newPath = parent + QLatin1Char('/') + newName;
    if (!QFile::rename(source, newPath))
        return std::nullopt;
    return newPath;
}

std::optional<QString> moveEntry(const QString &root, const QString &path, const QString &folder)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString source = QDir::cleanPath(path);
    const QString target = QDir::cleanPath(folder);
    const QFileInfo targetInfo(target);
    if (!isEditable(cleanRoot, source) || !targetInfo.isDir() || targetInfo.isSymLink()
        || !isRootOrInside(target, cleanRoot) || isRootOrInside(target, source))
        return std::nullopt;
    // Resolved as well: no folder on the way may lead out of Favorites or back into the entry.
    const QString realRoot = QFileInfo(cleanRoot).canonicalFilePath();
    const QString realTarget = targetInfo.canonicalFilePath();
    if (realRoot.isEmpty() || !isRootOrInside(realTarget, realRoot)
        || isRootOrInside(realTarget, QFileInfo(source).canonicalFilePath()))
        return std::nullopt;
    if (source.section(QLatin1Char('/'), 0, -2) == target)
        return source;
    const QString name = source.section(QLatin1Char('/'), -1);
    if (nameTaken(target, name, QString()))
        return std::nullopt;
    const QString newPath = target + QLatin1Char('/') + name;
    if (!QFile::rename(source, newPath))
        return std::nullopt;
    return newPath;
}

bool removeEntry(const QString &root, const QString &path)
{
    if (!isEditable(root, path))
        return false;
    if (QFile::moveToTrash(path))
        return true;
    const QFileInfo info(path);
    return info.isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

} // namespace FavoritesFolder
