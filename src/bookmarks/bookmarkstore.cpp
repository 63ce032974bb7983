/*
 * Reads and writes the bookmark files under the root. Each folder is a main class, each ".txt"
 * file in it is a sub-class, and each line in a file is one entry, written as "name * address *  *
 * ". load sorts folders and files by name, ignoring case first, and restores a class file from the
 * ".bak" left behind by a rewrite that stopped. The edit calls return an Outcome with a status and
 * a path. A file that could not be read in full is copied to a ".unread" name before it is
 * overwritten, and is left unchanged if that copy fails.
 */
#include "bookmarks/bookmarkstore.h"

#include "address/linefile.h"
#include "base/filenamerule.h"
#include "base/language.h"
#include "bookmarks/bookmarktexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QLatin1String Suffix(".txt");
const QLatin1String Backup(".bak");

// Any of these characters in a name or address could break an entry's one-line form.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}

// Ignores case first and breaks ties with an exact comparison, so "apple" sorts before "Banana",
// and "ABC" before "abc" because 'A' (65) is less than 'a' (97).
bool nameLess(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// The lines of a file as they are, and whether they are all there.
struct Lines
{
    QStringList lines;
    bool complete = true;
};

// A missing file reads as empty and complete, like a new class. A path that exists but is not a
// readable regular file is reported as incomplete.
Lines readLines(const QString &path)
{
    Lines result;
    const QFileInfo info(path);
    if (!info.exists())
        return result;
    // A FIFO or device is never opened; an unreadable file is not taken for an empty one.
    if (!info.isFile() || !info.isReadable()) {
        result.complete = false;
        return result;
    }
    LineFile::Limits limits;
    limits.maxFileBytes = BookmarkStore::MaxFileBytes;
    limits.maxLineBytes = BookmarkStore::MaxLineBytes;
    const LineFile::ReadResult read = LineFile::read(path, limits, [&](const QString &line) {
        result.lines << line;
        return true;
    });
    // The result is complete only when the file was found and read without stopping early.
    result.complete = read.found && !read.incomplete;
    return result;
}

// A star becomes "%2A" because it separates the fields, and control characters become spaces. The
// name is trimmed before and after, so " a\tb* " becomes "a b%2A".
QString cleanName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (QChar c : name.trimmed()) {
        if (c == QLatin1Char('*'))
            clean += QLatin1String("%2A");
        else if (isControl(c))
            clean += QLatin1Char(' ');
        else
            clean += c;
    }
    return clean.trimmed();
}

// Control characters are percent-encoded as their UTF-8 bytes in upper-case hex: a tab becomes
// "%09", and a U+2028 line separator becomes "%E2%80%A8". Nothing is turned into a space, so there
// is no second trim.
QString cleanAddress(const QString &address)
{
    QString clean;
    const QString trimmed = address.trimmed();
    clean.reserve(trimmed.size());
    for (QChar c : trimmed) {
        if (c == QLatin1Char('*')) {
            clean += QLatin1String("%2A");
        } else if (isControl(c)) {
            for (const char byte : QString(c).toUtf8())
                clean += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            clean += c;
        }
    }
    return clean;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    return LineFile::write(path, lines);
}

} // namespace

// The root is cleaned once, so paths built by joining strings onto it stay consistent.
BookmarkStore::BookmarkStore(const QString &root)
    : m_root(QDir::cleanPath(root))
{
}

// The file needs at least one character before a ".txt" suffix, in any case, and must not start
// with a dot, so ".txt" and ".a.txt" are both rejected.
bool BookmarkStore::isClassFile(const QString &fileName)
{
    return fileName.size() > Suffix.size() && fileName.endsWith(Suffix, Qt::CaseInsensitive)
        && !fileName.startsWith(QLatin1Char('.'));
}

// Seeds only a root that has no folders at all, hidden and system ones included. It copies the
// files directly inside each source folder, each through QSaveFile, and returns the number of
// folders handled. It returns 0 when the root already has folders or cannot be made.
int BookmarkStore::seedFrom(const QString &source) const
{
    const QDir root(m_root);
    if (root.exists()
        && !root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty())
        return 0;
    if (!QDir().mkpath(m_root))
        return 0;
    int copied = 0;
    const QDir from(source);
    for (const QString &folder : from.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = m_root + QLatin1Char('/') + folder;
        // A folder that cannot be created is skipped and not counted.
        if (!root.mkpath(folder))
            continue;
        const QDir classes(from.filePath(folder));
        for (const QString &file : classes.entryList(QDir::Files)) {
            QFile in(classes.filePath(file));
            QSaveFile out(target + QLatin1Char('/') + file);
            if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
                out.write(in.readAll());
                out.commit();
            }
        }
        ++copied;
    }
    return copied;
}

// With withEntries false, each sub-class has only a name and a path and no entries.
QList<BookmarkStore::MainClass> BookmarkStore::load(bool withEntries) const
{
    QList<MainClass> classes;
    const QDir root(m_root);
    QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(folders.begin(), folders.end(), nameLess);
    classes.reserve(folders.size());
    for (const QString &folder : folders) {
        MainClass main;
        main.name = folder;
        main.path = root.filePath(folder);
        main.subClasses = listClasses(main.path, withEntries);
        classes << main;
    }
    return classes;
}

QList<BookmarkStore::SubClass> BookmarkStore::listClasses(const QString &mainPath,
                                                          bool withEntries) const
{
    const QDir folder(mainPath);
    // The backup of a rewrite that stopped after the class file was deleted stands for it.
    for (const QString &file : folder.entryList(QDir::Files)) {
        if (!file.endsWith(Backup, Qt::CaseInsensitive))
            continue;
        // For example, "News.txt.bak" with no "News.txt" beside it is renamed to "News.txt".
        const QString original = file.chopped(Backup.size());
        if (isClassFile(original) && !QFileInfo::exists(folder.filePath(original))
            && QFileInfo(folder.filePath(file)).isFile())
            QFile::rename(folder.filePath(file), folder.filePath(original));
    }

    QList<SubClass> classes;
    const QFileInfoList files = folder.entryInfoList(QDir::Files);
    for (const QFileInfo &info : files) {
        // QDir::Files also lists FIFOs and devices; only regular files are class files.
        if (!isClassFile(info.fileName()) || !info.isFile())
            continue;
        SubClass sub;
        if (withEntries)
            sub = ReadWeb(info.filePath());
        // Set after ReadWeb so that a class listed without entries still has its name and path.
        sub.name = info.fileName().chopped(Suffix.size());
        sub.path = info.filePath();
        classes << sub;
    }
    std::sort(classes.begin(), classes.end(),
              [](const SubClass &a, const SubClass &b) { return nameLess(a.name, b.name); });
    return classes;
}

// parseLine drops lines without a star; complete records whether the whole file was read.
BookmarkStore::SubClass BookmarkStore::ReadWeb(const QString &path)
{
    SubClass sub;
    sub.path = path;
    sub.name = QFileInfo(path).fileName().chopped(Suffix.size());
    const Lines read = readLines(path);
    sub.complete = read.complete;
    for (const QString &line : read.lines) {
        if (const std::optional<Entry> entry = parseLine(line))
            sub.entries << *entry;
    }
    return sub;
}

BookmarkStore::Outcome BookmarkStore::AppendWeb(const QString &path, const QString &name,
                                                const QString &address) const
{
    // The whole file is rewritten with the new line at the end; a file read only in part is first
    // copied aside, since the rewrite keeps only what was read.
    Lines read = readLines(path);
    if (!read.complete && !keepUnreadCopy(path))
        return {Status::CopyAsideFailed, path, {}};
    read.lines << formatLine(name, address);
    if (!writeLines(path, read.lines))
        return {Status::WriteFailed, path, {}};
    return {Status::Ok, path, {}};
}

BookmarkStore::Outcome BookmarkStore::SaveWeb(const QString &path,
                                              const QList<Entry> &entries) const
{
    // The file is read only to decide whether a copy is needed first; its new content is just the
    // given entries.
    if (!readLines(path).complete && !keepUnreadCopy(path))
        return {Status::CopyAsideFailed, path, {}};
    QStringList lines;
    lines.reserve(entries.size());
    for (const Entry &entry : entries)
        lines << formatLine(entry.name, entry.address);
    if (!writeLines(path, lines))
        return {Status::WriteFailed, path, {}};
    return {Status::Ok, path, {}};
}

BookmarkStore::Outcome BookmarkStore::CreateWebClass(const QString &mainPath,
                                                     const QString &name) const
{
    const QString fileName = fileNameFor(name);
    const QString path = QDir(mainPath).filePath(fileName);
    const QString stem = fileName.chopped(Suffix.size());
    // The outcome's name is the stored name, which may differ from the one asked for.
    if (classExists(mainPath, stem))
        return {Status::Exists, path, stem};
    QFile file(path);
    // NewOnly never overwrites: a file that appeared after the check is reported as Exists, and
    // any other failure to open as CreateFailed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {QFileInfo::exists(path) ? Status::Exists : Status::CreateFailed, path, stem};
    file.close();
    return {Status::Ok, path, stem};
}

BookmarkStore::Outcome BookmarkStore::RenameWebClass(const QString &path,
                                                     const QString &newName) const
{
    const QFileInfo old(path);
    const QString fileName = fileNameFor(newName);
    const QString stem = fileName.chopped(Suffix.size());
    const QString target = old.dir().filePath(fileName);
    // Renaming to the current stored name counts as Exists, as does a name held by another file in
    // the folder; the class's own file is excluded from that check.
    if (stem == old.fileName().chopped(Suffix.size())
        || classExists(old.absolutePath(), stem, path))
        return {Status::Exists, path, stem};
    // An existing target gives RenameFailed without a rename being tried. On success the outcome
    // carries the new path.
    if (QFileInfo::exists(target) || !QFile::rename(path, target))
        return {Status::RenameFailed, path, stem};
    return {Status::Ok, target, stem};
}

BookmarkStore::Outcome BookmarkStore::DeleteWebClass(const QString &path) const
{
    // A file that is already gone counts as deleted, so deleting it twice is not an error.
    if (!QFileInfo(path).exists() || QFile::remove(path))
        return {Status::Ok, path, {}};
    return {Status::DeleteFailed, path, {}};
}

QString BookmarkStore::fileNameFor(const QString &name)
{
    return FileNameRule::fromTitle(name, Suffix, FallbackName);
}

// The name a class shows once it has been stored: the rule's file name without ".txt".
QString BookmarkStore::storedNameFor(const QString &name)
{
    return fileNameFor(name).chopped(Suffix.size());
}

bool BookmarkStore::classExists(const QString &mainPath, const QString &name,
                                const QString &except) const
{
    const QString stem = fileNameFor(name).chopped(Suffix.size());
    const QString skipped = except.isEmpty() ? QString() : QFileInfo(except).absoluteFilePath();
    const QDir folder(mainPath);
    // Hidden and system files count too, and any ".txt" file matches regardless of case, so
    // "news.TXT" blocks the name "News".
    for (const QFileInfo &info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString fileName = info.fileName();
        if (!fileName.endsWith(Suffix, Qt::CaseInsensitive) || info.absoluteFilePath() == skipped)
            continue;
        if (fileName.chopped(Suffix.size()).compare(stem, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString BookmarkStore::formatLine(const QString &name, const QString &address)
{
    // For example, ("Docs", "x") becomes "Docs * x *  * ".
    return cleanName(name) + QLatin1String(" * ") + cleanAddress(address)
        + QLatin1String(" *  * ");
}

std::optional<BookmarkStore::Entry> BookmarkStore::parseLine(const QString &line)
{
    const QString text = line.trimmed();
    const qsizetype first = text.indexOf(QLatin1Char('*'));
    if (first < 0)
        return std::nullopt;
    Entry entry;
    // The name is the text before the first star, and the address is what lies between the first
    // and second stars; anything after that is ignored. "Docs * x *  * " gives "Docs" and "x", and
    // a line with a single star gives everything after it as the address.
    entry.name = text.left(first).trimmed();
    const qsizetype second = text.indexOf(QLatin1Char('*'), first + 1);
    entry.address = (second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1))
                        .trimmed();
    return entry;
}

bool BookmarkStore::keepUnreadCopy(const QString &path)
{
    const QFileInfo info(path);
    // With no file there is nothing to keep, which counts as success.
    if (!info.exists())
        return true;
    // Only a regular file is copied: reading a FIFO or device could block or never end.
    if (!info.isFile())
        return false;
    const QString base = path + QLatin1String(".unread");
    QString target = base;
    // Picks the first free name: "a.txt.unread", then "a.txt.unread-2", "a.txt.unread-3", and so
    // on.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return QFile::copy(path, target);
}

QString BookmarkStore::failureMessage(const Outcome &outcome, int language)
{
    // Ok gives an empty message; the path is shown with the platform's separators.
    const QString file = QDir::toNativeSeparators(outcome.path);
    switch (outcome.status) {
    case Status::Ok:
        return {};
    case Status::Exists:
        return BookmarkTexts::text(BookmarkTexts::Message::ClassExists, language);
    case Status::CreateFailed:
        return Language::pick(language, "The class file could not be created:\n%1",
                              "无法创建类别文件：\n%1")
            .arg(file);
    case Status::WriteFailed:
        return Language::pick(language, "The bookmarks could not be saved to:\n%1",
                              "无法保存书签文件：\n%1")
            .arg(file);
    case Status::CopyAsideFailed:
        return Language::pick(language,
                              "This bookmark file could not be read whole and no copy of it "
                              "could be kept, so it was left unchanged:\n%1",
                              "该书签文件未能完整读取，也无法保存其副本，因此未作改动：\n%1")
            .arg(file);
    case Status::RenameFailed:
        return Language::pick(language, "The class file could not be renamed:\n%1",
                              "无法重命名类别文件：\n%1")
            .arg(file);
    case Status::DeleteFailed:
        return Language::pick(language, "The class file could not be deleted:\n%1",
                              "无法删除类别文件：\n%1")
            .arg(file);
    }
    return {};
}
