/*
 * Maps the Favorites folder on disk to text names and back, and lists, reads, writes, renames,
 * moves and removes its shortcut files and folders. Every path reaches the system through
 * toNative, which turns the lone surrogates that fromNative made for non-UTF-8 bytes back into
 * those bytes. As a result, a name read by entryNames is found again by lstat, open, rename and
 * unlink. Names meant for display are decoded separately by decodedName and displayName and never
 * used as paths. The editing functions first check with isEditable that the entry lies under root
 * and is not a symbolic link, then refuse names already taken regardless of case, and rename
 * without replacing.
 */
#include "favorites/favoritesfolder.h"

#include "base/filenamerule.h"
#include "base/localtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QStringDecoder>
#include <QUrl>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace FavoritesFolder {
namespace {

// ReadUrl reads at most this many bytes, so a huge file costs no more than 64 KiB.
constexpr qint64 MaxShortcutBytes = 64 * 1024;
// A name no file system takes is far shorter; this only keeps the name rule's work small.
constexpr qsizetype MaxTitleChars = 1024;
// How far "Title (n).url" counts before giving up on a name.
constexpr int MaxNumber = 1000;

// The ending of every link name; it is tested without regard to case everywhere, and new names get
// this lower-case form unless the title brings its own.
const QString Url = QStringLiteral(".url");

// Windows refuses these in names; shortcuts carried between the systems keep working.
bool isForbiddenInName(QChar c)
{
    // Eight characters: the double quote, * : < > ? backslash and |; the slash is tested
    // separately by isAcceptableName.
    return QStringView(u"\"*:<>?\\|").contains(c);
}

// Cuts to MaxTitleChars before filtering, so a 5000-character title keeps at most 1024 characters,
// fewer when forbidden ones are dropped.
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
    // A symbolic link to a regular file does not count, so WriteUrlFile never rewrites a shortcut
    // through a link.
    return info.isFile() && !info.isSymLink();
}

// A byte that is not part of UTF-8 text stands in a name as this lone surrogate plus the byte.
constexpr char16_t RawByte = 0xDC00;

// Only U+DC80 to U+DCFF match, the byte values 0x80 to 0xFF; bytes below 0x80 are always valid
// UTF-8 and never escaped. A low surrogate right after a high one is half of a real pair and stays
// text.
bool isRawByte(QChar c, QChar before)
{
    return c.unicode() >= RawByte + 0x80 && c.unicode() <= RawByte + 0xFF
        && !before.isHighSurrogate();
}

// The length of the well-formed UTF-8 sequence at bytes[i], 0 when there is none.
int utf8Length(const QByteArray &bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return uchar(bytes.at(k)); };
    // Bytes below 0x80 are one-byte ASCII.
    const uchar lead = at(i);
    if (lead < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    // 0xC0, 0xC1 and 0xF5 and above reach the else branch: the first two could only start overlong
    // forms, the others lie past the last code point.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, which rejects overlong three-byte
        // forms.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 the floor rises to reject overlong four-byte forms, and after 0xF4 the
        // ceiling falls so nothing past U+10FFFF passes.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end counts as invalid, so its lead byte becomes a raw byte and the
    // loose continuation bytes after it do too.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const uchar c = at(i + k);
        // Only the first continuation byte has the narrowed range; the rest must lie in 0x80 to
        // 0xBF. Example: E2 82 AC gives 3, while E2 28 A1 gives 0 because 0x28 is below 0x80.
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

// What lstat says of a path, by its real bytes.
enum class Kind { Missing, File, Folder, SymLink, Other };

// Uses lstat, so a link is reported as SymLink and not as its target; any lstat failure, not only
// a missing entry, gives Missing.
Kind kindOf(const QString &path)
{
    struct stat st = {};
    if (::lstat(toNative(path).constData(), &st) != 0)
        return Kind::Missing;
    if (S_ISLNK(st.st_mode))
        return Kind::SymLink;
    if (S_ISREG(st.st_mode))
        return Kind::File;
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
}

// Every entry of a folder but "." and "..", by name; empty when it cannot be read.
QStringList entryNames(const QString &folder)
{
    // Read with readdir so each name arrives as its raw bytes and passes through fromNative; the
    // order is whatever the system gives, and list sorts afterwards.
    QStringList names;
    DIR *dir = ::opendir(toNative(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << fromNative(name);
    }
    ::closedir(dir);
    return names;
}

// The real path of an existing entry, links resolved; empty when there is none.
QString canonical(const QString &path)
{
    // With a null buffer realpath allocates the result, which is freed after conversion; it fails
    // for a path that does not exist, giving an empty string.
    char *real = ::realpath(toNative(path).constData(), nullptr);
    if (!real)
        return QString();
    const QString result = fromNative(QByteArray(real));
    ::free(real);
    return result;
}

// Renames without replacing anything that stands at target.
bool renameNoReplace(const QString &source, const QString &target)
{
    const QByteArray from = toNative(source);
    const QByteArray to = toNative(target);
    // RENAME_NOREPLACE makes the system refuse in one step when target exists, leaving no gap
    // between a check and the rename.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only EINVAL and ENOSYS mean the flag itself is not supported; any other error, EEXIST among
    // them, is a real refusal.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: checked first, as QFile::rename does.
    return kindOf(target) == Kind::Missing && ::rename(from.constData(), to.constData()) == 0;
}

// Removes an entry for good, a folder with everything in it; symbolic links are removed, never
// followed.
bool removeForGood(const QString &path)
{
    // Anything that is not a real folder, a symbolic link included, is unlinked, so a link to a
    // folder loses only the link.
    if (kindOf(path) != Kind::Folder)
        return ::unlink(toNative(path).constData()) == 0;
    bool removed = true;
    for (const QString &name : entryNames(path))
        removed = removeForGood(path + QLatin1Char('/') + name) && removed;
    // rmdir fails while a child remains, so a folder with an undeletable entry stays; the result
    // is true only when everything went.
    return ::rmdir(toNative(path).constData()) == 0 && removed;
}

} // namespace

// Splits the bytes into runs of well-formed UTF-8, each decoded as a whole and followed by at most
// one bad byte stored as RawByte + byte. Example: bytes 41 B0 42 give "A", U+DCB0, "B", and
// toNative turns U+DCB0 back into 0xB0.
QString fromNative(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype run = i;
        int length = 0;
        // The run stops at the first byte utf8Length rejects.
        while (run < bytes.size() && (length = utf8Length(bytes, run)) > 0)
            run += length;
        text += QString::fromUtf8(bytes.constData() + i, run - i);
        i = run;
        // Only that one byte is escaped; the next pass starts a fresh run after it.
        if (i < bytes.size()) {
            text += QChar(char16_t(RawByte + uchar(bytes.at(i))));
            ++i;
        }
    }
    return text;
}

QByteArray toNative(const QString &path)
{
    // With no escaped byte, plain UTF-8 gives back the bytes fromNative read.
    if (!hasRawBytes(path))
        return path.toUtf8();
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        // Each escaped byte ends the text run before it; the run is written as UTF-8 and the byte
        // as itself.
        if (!isRawByte(path.at(i), i > 0 ? path.at(i - 1) : QChar()))
            continue;
        bytes += QStringView(path).mid(start, i - start).toUtf8();
        // Subtracting RawByte gives back the original byte, 0x80 to 0xFF.
        bytes += char(path.at(i).unicode() - RawByte);
        start = i + 1;
    }
    bytes += QStringView(path).mid(start).toUtf8();
    return bytes;
}

bool hasRawBytes(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isRawByte(path.at(i), i > 0 ? path.at(i - 1) : QChar()))
            return true;
    }
    return false;
}

QString decodedName(const QString &name)
{
    // A name that was valid UTF-8 already is its text.
    if (!hasRawBytes(name))
        return name;
    // Names copied from a Chinese Windows system are in its code page.
    QStringDecoder gb18030("GB18030");
    // When this build has no such decoder, each raw byte is shown as U+FFFD instead.
    if (gb18030.isValid())
        return gb18030.decode(toNative(name));
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (isRawByte(shown.at(i), i > 0 ? shown.at(i - 1) : QChar()))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QString location(const QString &setting, const QString &dataHome)
{
    const QString chosen = setting.trimmed();
    // A blank or relative setting, or one starting with ':' (a Qt resource path, which Qt calls
    // absolute), falls back to the data folder; cleanPath drops a trailing slash and resolves
    // "..".
    if (QDir::isAbsolutePath(chosen) && !chosen.startsWith(QLatin1Char(':')))
        return QDir::cleanPath(chosen);
    return QDir::cleanPath(dataHome + QStringLiteral("/velaro/Favorites"));
}

bool isLinkName(const QString &fileName)
{
    // The name must be longer than the ending, so a file named just ".url" is no link; ".URL" and
    // ".Url" count.
    return fileName.size() > Url.size() && fileName.endsWith(Url, Qt::CaseInsensitive);
}

Listing list(const QString &folder)
{
    Listing listing;
    // By the names' real bytes, so that a name that is not UTF-8 is listed and found again.
    for (const QString &name : entryNames(folder)) {
        // Hidden entries are skipped, a bare ".url" among them.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        // kindOf uses lstat, so a symbolic link is neither folder nor link and is left out.
        const Kind kind = kindOf(folder + QLatin1Char('/') + name);
        if (kind == Kind::Folder)
            listing.folders << name;
        else if (kind == Kind::File && isLinkName(name))
            listing.links << name;
    }
    // Compares without case first, so "apple" sorts before "Banana". Names equal but for case fall
    // back to the exact comparison, which puts "Apple" before "apple" and makes the order the same
    // on every run.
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
    // The lstat check refuses links and non-regular files up front; O_NOFOLLOW also refuses a link
    // put in the path's place between the check and the open.
    if (kindOf(path) != Kind::File)
        return blank;
    const int fd = ::open(toNative(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    QFile file;
    if (fd < 0)
        return blank;
    // QFile takes the descriptor and closes it when destroyed; when it cannot take it, it is
    // closed here by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return blank;
    }
    const QByteArray bytes = file.read(MaxShortcutBytes);
    // A UTF-8 byte order mark is skipped so it does not become part of the first line.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        // Both CR and LF end a line; with CR LF the empty piece between them has no "url=" and is
        // passed over.
        while (end < bytes.size() && bytes.at(end) != '\r' && bytes.at(end) != '\n')
            ++end;
        const QString line = LocalText::decode(bytes.mid(start, end - start)).trimmed();
        // The match may be anywhere in the line: in "BASEURL=x" it is found at 4, and the address
        // is what follows "url=".
        const qsizetype at = line.indexOf(QLatin1String("url="), 0, Qt::CaseInsensitive);
        if (at >= 0) {
            QString address = line.mid(at + 4);
            // A NUL or other control character ends the address: what follows is not text.
            const auto control = std::find_if(address.cbegin(), address.cend(),
                                              [](QChar c) { return c.unicode() < 0x20; });
            // Everything from the first character below U+0020 is dropped.
            address.truncate(control - address.cbegin());
            address = address.trimmed();
            // A "URL=" with nothing after it gives about:blank, not an empty string.
            return address.isEmpty() ? blank : address;
        }
        // end + 1 steps past the break; at the end of the data end equals the size, so the loop
        // stops.
        start = end + 1;
    }
    return blank;
}

QString displayName(const QString &name)
{
    QString shown = decodedName(name);
    // Other_Control covers tab, CR, LF and NUL; U+2028 and U+2029 are added because they are not
    // in that category but still break a line.
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return shown;
}

QString menuCaption(const QString &fileName)
{
    // A tab would start the menu's shortcut column.
    const QString name = displayName(isLinkName(fileName) ? fileName.chopped(Url.size()) : fileName);
    // Counts graphemes, so a letter with combining marks or a whole emoji sequence counts as one.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut37 = -1;
    int count = 0;
    QString shown = name;
    while (graphemes.toNextBoundary() >= 0) {
        ++count;
        // position() at the 37th boundary is the UTF-16 length of the first 37 graphemes.
        if (count == 37)
            cut37 = graphemes.position();
        // The cut happens only at a 41st grapheme. A 40-grapheme name stays whole, and a
        // 41-grapheme one becomes its first 37 plus "...", 40 shown in all.
        if (count > 40) {
            shown = name.left(cut37) + QStringLiteral("...");
            break;
        }
    }
    // Doubled after cutting, so a "&&" pair is never split and never counts toward the length.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QString shortcutName(const QString &title, int n)
{
    QString stem = title;
    QString suffix = Url;
    // A title already ending in ".url" keeps its own ending. Example: "Notes.URL" with n = 3 gives
    // stem "Notes" and suffix " (3).URL".
    if (stem.endsWith(Url, Qt::CaseInsensitive)) {
        suffix = stem.right(Url.size());
        stem.chop(Url.size());
    }
    // The number goes into the suffix, not the stem, so it stays before ".url" whatever happens to
    // the stem.
    if (n > 1)
        suffix = QStringLiteral(" (%1)").arg(n) + suffix;
    return FileNameRule::fromTitle(withoutForbidden(stem), suffix, QStringLiteral("Untitled"));
}

QString folderName(const QString &title, int n)
{
    // Numbered the same way; n = 1 adds nothing.
    const QString suffix = n > 1 ? QStringLiteral(" (%1)").arg(n) : QString();
    return FileNameRule::fromTitle(withoutForbidden(title), suffix, QStringLiteral("Folder"));
}

bool isAcceptableName(const QString &name)
{
    // A slash would make a path, and a leading dot would hide the entry from list.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(u'/'))
        return false;
    for (QChar c : name) {
        if (isForbiddenInName(c) || c.category() == QChar::Other_Control)
            return false;
    }
    // Room for ".url" is reserved even for a folder's name, by UTF-8 bytes, not characters.
    return name.toUtf8().size() + Url.size() <= FileNameRule::MaxNameBytes;
}

namespace {

// The address as a shortcut line can hold it: a line break would end it early.
QString lineAddress(const QString &address)
{
    QString clean = address;
    // Removes every character below U+0020, not only up to the first, then trims.
    clean.removeIf([](QChar c) { return c.unicode() < 0x20; });
    return clean.trimmed();
}

} // namespace

QByteArray shortcutContent(const QString &address)
{
    const QByteArray bytes = lineAddress(address).toUtf8();
    // Both lines carry the same bytes, so ReadUrl, which meets BASEURL first, reads back the same
    // address that URL holds.
    return "[DEFAULT]\r\nBASEURL=" + bytes + "\r\n[InternetShortcut]\r\nURL=" + bytes + "\r\n";
}

WriteResult WriteUrlFile(const QString &folder, const QString &title, const QString &address,
                         SameAddress same)
{
    WriteResult result;
    // mkpath also succeeds when the folder exists; a failure returns a result with an empty path.
    if (!QDir().mkpath(folder))
        return result;
    const QByteArray content = shortcutContent(address);
    // What ReadUrl gives back for this file.
    QString expected = lineAddress(address);
    // An address blank once cleaned reads back as about:blank, so a matching file is compared
    // against that.
    if (expected.isEmpty())
        expected = QStringLiteral("about:blank");
    // Names are compared without regard to letter case, as every rule of the folder does:
    // "Report.URL" finds the "Report.url" that stands there.
    const QStringList entries = entryNames(folder);
    // Tries "Title.url", then "Title (2).url" up to "Title (1000).url"; past that nothing is
    // written and the path stays empty.
    for (int n = 1; n <= MaxNumber; ++n) {
        QString name = shortcutName(title, n);
        // An exact match is preferred; otherwise the first entry equal without regard to case
        // stands in. This way the existing file is checked and no twin differing only in case is
        // made.
        if (!entries.contains(name)) {
            for (const QString &entry : entries) {
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    name = entry;
                    break;
                }
            }
        }
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo info(path);
        // isSymLink is asked too because exists() follows a link and reports false for one whose
        // target is gone.
        const bool free = !info.exists() && !info.isSymLink();
        // A taken name is passed over unless it is a regular file reading back the same address;
        // any other file, a folder or a link moves on to the next n.
        if (!free && !(isRegularFile(info) && ReadUrl(path) == expected))
            continue;
        result.number = n;
        // Keep returns the existing file untouched with added false; Rewrite goes on to write the
        // content over it.
        if (!free && same == SameAddress::Keep) {
            result.path = path;
            return result;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the old shortcut whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return result;
        file.write(content);
        if (!file.commit())
            return result;
        result.path = path;
        // added is true only when the name was free.
        result.added = free;
        return result;
    }
    return result;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString root = QDir::cleanPath(folder);
    const QString inner = QDir::cleanPath(path);
    // Example: with folder "/a/b", "/a/b/c" is inside; "/a/bc" fails the prefix test, which needs
    // "/a/b/"; and "/a/b" itself fails the length test.
    return QDir::isAbsolutePath(inner) && QDir::isAbsolutePath(root)
        && inner.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
        && inner.size() > root.size() + 1;
}

namespace {

bool nameTaken(const QString &folder, const QString &name, const QString &self)
{
    const QStringList entries = entryNames(folder);
    return std::any_of(entries.cbegin(), entries.cend(), [&](const QString &entry) {
        // self is left out by its exact spelling, so "Notes" may be renamed "notes", while another
        // entry spelled either way blocks the name.
        return entry != self && entry.compare(name, Qt::CaseInsensitive) == 0;
    });
}

bool isEditable(const QString &root, const QString &path)
{
    const Kind kind = kindOf(path);
    // Missing covers any lstat failure; a link is refused even when it points inside root.
    return isInside(path, root) && kind != Kind::SymLink && kind != Kind::Missing;
}

bool isRootOrInside(const QString &path, const QString &root)
{
    // Equality is tested first because isInside excludes the folder itself.
    return path == root || isInside(path, root);
}

} // namespace

std::optional<QString> renameEntry(const QString &root, const QString &path, const QString &name)
{
    if (!isEditable(root, path) || !isAcceptableName(name))
        return std::nullopt;
    const QString source = QDir::cleanPath(path);
    const QString oldName = source.section(QLatin1Char('/'), -1);
    // A link gets ".url" added back in lower case; a folder or any other file takes the name as
    // given.
    const QString newName = kindOf(source) == Kind::File && isLinkName(oldName) ? name + Url : name;
    // Same name: nothing to do, and the cleaned path is returned.
    if (newName == oldName)
        return source;
    // Everything before the last slash.
    const QString parent = source.section(QLatin1Char('/'), 0, -2);
    if (nameTaken(parent, newName, oldName))
        return std::nullopt;
    const QString newPath = parent + QLatin1Char('/') + newName;
    // renameNoReplace still refuses if something took newPath after the check.
    if (!renameNoReplace(source, newPath))
        return std::nullopt;
    return newPath;
}

std::optional<QString> moveEntry(const QString &root, const QString &path, const QString &folder)
{
    const QString cleanRoot = QDir::cleanPath(root);
    const QString source = QDir::cleanPath(path);
    const QString target = QDir::cleanPath(folder);
    // Tested on the cleaned text first: the target must be a real folder at root or inside it, and
    // neither the entry itself nor inside it.
    if (!isEditable(cleanRoot, source) || kindOf(target) != Kind::Folder
        || !isRootOrInside(target, cleanRoot) || isRootOrInside(target, source))
        return std::nullopt;
    // Resolved as well: no folder on the way may lead out of Favorites or back into the entry.
    const QString realRoot = canonical(cleanRoot);
    const QString realTarget = canonical(target);
    // A root that cannot be resolved gives an empty realRoot and a refusal.
    if (realRoot.isEmpty() || !isRootOrInside(realTarget, realRoot)
        || isRootOrInside(realTarget, canonical(source)))
        return std::nullopt;
    // Already in target: returned unchanged, before nameTaken could find the entry in its own
    // place.
    if (source.section(QLatin1Char('/'), 0, -2) == target)
        return source;
    const QString name = source.section(QLatin1Char('/'), -1);
    // self is empty here, so an entry of the same name in any case blocks the move.
    if (nameTaken(target, name, QString()))
        return std::nullopt;
    const QString newPath = target + QLatin1Char('/') + name;
    if (!renameNoReplace(source, newPath))
        return std::nullopt;
    return newPath;
}

bool removeEntry(const QString &root, const QString &path)
{
    if (!isEditable(root, path))
        return false;
    // The trash takes names as text; one that is not UTF-8 is removed by its bytes.
    if (!hasRawBytes(path) && QFile::moveToTrash(path))
        return true;
    // Also reached when the trash refuses, so such an entry is still deleted for good.
    return removeForGood(path);
}

} // namespace FavoritesFolder
