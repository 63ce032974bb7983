#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The bookmark store: a folder per main class under data/web, a ".txt" class file per sub-class,
// one entry per line (name, address and two empty fields):
//   News Site * https://news.example/ *  * 
//   Weather * https://weather.example/today *  * 
// Only regular, visible files ending in ".txt" (any case) are sub-classes, so a leftover backup,
// a note or the temporary file of an interrupted save is never shown nor written to. Every
// rewrite replaces the file atomically; a file that was not read whole is copied aside first.
class BookmarkStore final
{
public:
    struct Entry
    {
        QString name;
        QString address;

        bool operator==(const Entry &other) const = default;
    };

    struct SubClass
    {
        QString name; // the file name without ".txt"
        QString path;
        QList<Entry> entries;
        bool complete = true; // every line was read
    };

    struct MainClass
    {
        QString name;
        QString path;
        QList<SubClass> subClasses;
    };

    enum class Status {
        Ok,
        Exists,          // a sub-class of that name (in any case) is already there
        CreateFailed,
        WriteFailed,
        CopyAsideFailed, // the file was not read whole and could not be copied aside
        RenameFailed,
        DeleteFailed,
    };

    struct Outcome
    {
        Status status = Status::Ok;
        QString path; // the class file concerned
        QString name; // the sub-class name it ended with (create, rename)

        bool ok() const { return status == Status::Ok; }
    };

    // A class file is read up to this size; a longer line is skipped.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxLineBytes = 64 * 1024;
    // The name a new sub-class gets when nothing of the typed name is usable as a file name.
    static inline const QString FallbackName = QStringLiteral("新子类");

    explicit BookmarkStore(const QString &root);

    QString root() const { return m_root; }

    // Copies the main classes of source in when the root holds no folder at all, so that a
    // class the user removed does not come back. Returns the number of classes copied.
    int seedFrom(const QString &source) const;

    // LoadWeb: every main class with its sub-classes, in name order without regard to case;
    // with entries unless only the names are wanted.
    QList<MainClass> load(bool withEntries = true) const;
    // The sub-classes of one main-class folder, in name order.
    QList<SubClass> listClasses(const QString &mainPath, bool withEntries = true) const;
    // ReadWeb: the entries of one class file; a missing or unreadable file gives none.
    static SubClass ReadWeb(const QString &path);

    // AppendWeb: adds one entry as the file's last line, keeping every line before it.
    Outcome AppendWeb(const QString &path, const QString &name, const QString &address) const;
    // SaveWeb: writes the file afresh with these entries, in order.
    Outcome SaveWeb(const QString &path, const QList<Entry> &entries) const;
    // CreateWebClass: a new, empty class file; never replaces one.
    Outcome CreateWebClass(const QString &mainPath, const QString &name) const;
    // RenameWebClass: never overwrites; the same name again counts as taken.
    Outcome RenameWebClass(const QString &path, const QString &newName) const;
    // DeleteWebClass: a file that is already gone counts as deleted.
    Outcome DeleteWebClass(const QString &path) const;

    // The file name a sub-class name is stored under, with ".txt".
    static QString fileNameFor(const QString &name);
    // The sub-class name a typed name is stored as: its file name without ".txt".
    static QString storedNameFor(const QString &name);
    // Whether a sub-class of this name (without regard to case) is in the main-class folder,
    // leaving out the file except.
    bool classExists(const QString &mainPath, const QString &name,
                     const QString &except = {}) const;

    // The line an entry is written as. The name and the address are trimmed, control characters
    // become blanks in the name and are percent-encoded in the address, and "*", which separates
    // the fields, is written as "%2A" in both.
    static QString formatLine(const QString &name, const QString &address);
    // An entry from a line; nothing for a line without "*".
    static std::optional<Entry> parseLine(const QString &line);

    // The message for a failed operation, in the language (0 English, else Chinese).
    static QString failureMessage(const Outcome &outcome, int language);

private:
    // Copies a file that was not read whole to a free name beside it; false when that failed.
    static bool keepUnreadCopy(const QString &path);
    static bool isClassFile(const QString &fileName);

    QString m_root;
};
