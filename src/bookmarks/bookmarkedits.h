#pragma once

#include "bookmarks/bookmarkstore.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the bookmark bar shows: the main classes with their sub-classes and entries, and the edits
// made to them (add, change, move and delete entries; create, rename and delete sub-classes).
// An edit goes to the class files first and reaches the model only once they are written. When
// a write fails, the main classes the edit touched are read again from disk, so the model shows
// what the files hold and nothing of the edit that was not written.
// Classes are named by their paths, entries by their row in their sub-class.
class BookmarkEdits final
{
public:
    enum class Result {
        Saved,   // the files and the model changed
        Skipped, // nothing to do: no such class or entry, or a move onto itself
        Taken,   // another sub-class has the name; nothing changed
        Failed,  // a write failed; the main classes in readBack were read again
    };

    struct Edit
    {
        Result result = Result::Skipped;
        BookmarkStore::Outcome outcome; // the store's last answer; on Failed the failed one
        QStringList readBack;           // the paths of the main classes read again
        int row = -1;                   // a saved move: the entry's row in its new place
    };

    explicit BookmarkEdits(BookmarkStore &store);

    BookmarkStore &store() const { return m_store; }

    // Shows these classes, as the store's load gives them.
    void load(const QList<BookmarkStore::MainClass> &classes);
    const QList<BookmarkStore::MainClass> &classes() const { return m_classes; }
    // Null when the model has no class at the path.
    const BookmarkStore::MainClass *mainClass(const QString &path) const;
    const BookmarkStore::SubClass *subClass(const QString &path) const;

    // Adds the entry as the last of its sub-class, which is then read back in the written form.
    Edit appendEntry(const QString &subClass, const QString &name, const QString &address);
    // The name and the address are kept trimmed.
    Edit editEntry(const QString &subClass, int row, const QString &name, const QString &address);
    Edit deleteEntry(const QString &subClass, int row);
    // Moves an entry to position row of a sub-class (its own or another), as a drop before the
    // entry at row places it; a row past the end is the end. Between two files the target is
    // written first: should the source then fail, the entry is in both rather than in neither.
    Edit moveEntry(const QString &from, int fromRow, const QString &to, int row);
    // A new, empty sub-class, shown last; it takes its sorted place at the next load.
    Edit createSubClass(const QString &mainClass, const QString &name);
    Edit renameSubClass(const QString &subClass, const QString &name);
    Edit deleteSubClass(const QString &subClass);

private:
    struct Place
    {
        qsizetype main = -1;
        qsizetype sub = -1;
    };
    qsizetype findMain(const QString &path) const;
    Place find(const QString &subClass) const;
    BookmarkStore::SubClass &at(Place place) { return m_classes[place.main].subClasses[place.sub]; }
    // Reads the main classes again and says which.
    Edit failed(const BookmarkStore::Outcome &outcome, const QStringList &mainClasses);

    BookmarkStore &m_store;
    QList<BookmarkStore::MainClass> m_classes;
};
