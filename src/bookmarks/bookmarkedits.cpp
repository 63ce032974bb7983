/*
 * Keeps an in-memory copy of the main classes with their sub-classes and entries. Each edit first
 * writes through the BookmarkStore, and the copy changes only after the store reports success.
 * load sets the copy, and every edit finds its class by path in it, so an unknown path or row
 * gives an empty Edit with no write. When a write fails, the sub-class lists of the main classes
 * involved are read back from the store, and readBack names those main classes. A taken name on
 * create or rename gives Result::Taken with no read-back.
 */
#include "bookmarks/bookmarkedits.h"

#include <QtGlobal>

namespace {

// The Edit for a write that worked. row stays -1 unless a move passes the entry's final row.
BookmarkEdits::Edit saved(const BookmarkStore::Outcome &outcome, int row = -1)
{
    BookmarkEdits::Edit edit;
    edit.result = BookmarkEdits::Result::Saved;
    edit.outcome = outcome;
    edit.row = row;
    return edit;
}

} // namespace

BookmarkEdits::BookmarkEdits(BookmarkStore &store)
    : m_store(store)
{
}

void BookmarkEdits::load(const QList<BookmarkStore::MainClass> &classes)
{
    m_classes = classes;
}

qsizetype BookmarkEdits::findMain(const QString &path) const
{
    // Linear search by path: the first match wins, and -1 means none.
    for (qsizetype i = 0; i < m_classes.size(); ++i) {
        if (m_classes.at(i).path == path)
            return i;
    }
    return -1;
}

BookmarkEdits::Place BookmarkEdits::find(const QString &subClass) const
{
    // Searches every main class's sub-classes; the first match gives both indexes. No match gives
    // the default Place, which callers test by its negative main.
    for (qsizetype i = 0; i < m_classes.size(); ++i) {
        const QList<BookmarkStore::SubClass> &subs = m_classes.at(i).subClasses;
        for (qsizetype j = 0; j < subs.size(); ++j) {
            if (subs.at(j).path == subClass)
                return {i, j};
        }
    }
    return {};
}

const BookmarkStore::MainClass *BookmarkEdits::mainClass(const QString &path) const
{
    const qsizetype i = findMain(path);
    // The pointer points into the held list, so it holds only until load or an edit changes that
    // list.
    return i < 0 ? nullptr : &m_classes.at(i);
}

const BookmarkStore::SubClass *BookmarkEdits::subClass(const QString &path) const
{
    const Place place = find(path);
    return place.main < 0 ? nullptr : &m_classes.at(place.main).subClasses.at(place.sub);
}

BookmarkEdits::Edit BookmarkEdits::failed(const BookmarkStore::Outcome &outcome,
                                          const QStringList &mainClasses)
{
    // Each named main class still in the copy has its sub-class list replaced by the store's. A
    // path not found is skipped but still goes into readBack.
    for (const QString &path : mainClasses) {
        const qsizetype i = findMain(path);
        if (i >= 0)
            m_classes[i].subClasses = m_store.listClasses(path);
    }
    Edit edit;
    edit.result = Result::Failed;
    edit.outcome = outcome;
    edit.readBack = mainClasses;
    return edit;
}

BookmarkEdits::Edit BookmarkEdits::appendEntry(const QString &subClass, const QString &name,
                                               const QString &address)
{
    const Place place = find(subClass);
    if (place.main < 0)
        return {};
    const BookmarkStore::Outcome outcome = m_store.AppendWeb(subClass, name, address);
    if (!outcome.ok())
        return failed(outcome, {m_classes.at(place.main).path});
    // Read back from the store rather than appended in memory, so the copy holds the entries and
    // the complete flag as written.
    const BookmarkStore::SubClass read = BookmarkStore::ReadWeb(subClass);
    at(place).entries = read.entries;
    at(place).complete = read.complete;
    return saved(outcome);
}

BookmarkEdits::Edit BookmarkEdits::editEntry(const QString &subClass, int row,
                                             const QString &name, const QString &address)
{
    const Place place = find(subClass);
    if (place.main < 0 || row < 0 || row >= at(place).entries.size())
        return {};
    QList<BookmarkStore::Entry> entries = at(place).entries;
    // Name and address are saved trimmed, and the whole entry list is written back.
    entries[row] = {name.trimmed(), address.trimmed()};
    const BookmarkStore::Outcome outcome = m_store.SaveWeb(subClass, entries);
    if (!outcome.ok())
        return failed(outcome, {m_classes.at(place.main).path});
    at(place).entries = entries;
    return saved(outcome);
}

BookmarkEdits::Edit BookmarkEdits::deleteEntry(const QString &subClass, int row)
{
    const Place place = find(subClass);
    if (place.main < 0 || row < 0 || row >= at(place).entries.size())
        return {};
    QList<BookmarkStore::Entry> entries = at(place).entries;
    entries.removeAt(row);
    const BookmarkStore::Outcome outcome = m_store.SaveWeb(subClass, entries);
    if (!outcome.ok())
        return failed(outcome, {m_classes.at(place.main).path});
    at(place).entries = entries;
    return saved(outcome);
}

BookmarkEdits::Edit BookmarkEdits::moveEntry(const QString &from, int fromRow, const QString &to,
                                             int row)
{
    const Place source = find(from);
    const Place target = find(to);
    if (source.main < 0 || target.main < 0 || fromRow < 0
        || fromRow >= at(source).entries.size())
        return {};
    // row is an insertion point in the target, clamped to 0 through its entry count.
    row = qBound(0, row, int(at(target).entries.size()));

    if (from == to) {
        // Within one sub-class the insertion point counts the moved entry still in place, so a
        // later point drops by one. With A B C D, moving A from row 0 to point 3, before D, gives
        // row 2 and B C A D. A point equal to the entry's own row is no move and returns an empty
        // Edit.
        if (row > fromRow)
            --row;
        if (row == fromRow)
            return {};
        QList<BookmarkStore::Entry> entries = at(source).entries;
        entries.move(fromRow, row);
        const BookmarkStore::Outcome outcome = m_store.SaveWeb(from, entries);
        if (!outcome.ok())
            return failed(outcome, {m_classes.at(source.main).path});
        at(source).entries = entries;
        return saved(outcome, row);
    }

    QList<BookmarkStore::Entry> targetEntries = at(target).entries;
    targetEntries.insert(row, at(source).entries.at(fromRow));
    QList<BookmarkStore::Entry> sourceEntries = at(source).entries;
    sourceEntries.removeAt(fromRow);
    // The target is written first, then the source. If the source write fails, the target file
    // already holds the entry, and both main classes are read back, or one when they are the same.
    BookmarkStore::Outcome outcome = m_store.SaveWeb(to, targetEntries);
    if (outcome.ok())
        outcome = m_store.SaveWeb(from, sourceEntries);
    if (!outcome.ok()) {
        QStringList mains{m_classes.at(target.main).path};
        if (source.main != target.main)
            mains << m_classes.at(source.main).path;
        return failed(outcome, mains);
    }
    at(target).entries = targetEntries;
    at(source).entries = sourceEntries;
    // The row returned is the entry's row in the target after the move.
    return saved(outcome, row);
}

BookmarkEdits::Edit BookmarkEdits::createSubClass(const QString &mainClass, const QString &name)
{
    const qsizetype main = findMain(mainClass);
    if (main < 0)
        return {};
    const BookmarkStore::Outcome outcome = m_store.CreateWebClass(mainClass, name);
    if (outcome.status == BookmarkStore::Status::Exists)
        return {Result::Taken, outcome, {}, -1};
    if (!outcome.ok())
        return failed(outcome, {mainClass});
    BookmarkStore::SubClass created;
    created.name = outcome.name;
    created.path = outcome.path;
    // The new sub-class starts with no entries in the copy.
    m_classes[main].subClasses << created;
    return saved(outcome);
}

BookmarkEdits::Edit BookmarkEdits::renameSubClass(const QString &subClass, const QString &name)
{
    const Place place = find(subClass);
    if (place.main < 0)
        return {};
    const BookmarkStore::Outcome outcome = m_store.RenameWebClass(subClass, name);
    if (outcome.status == BookmarkStore::Status::Exists)
        return {Result::Taken, outcome, {}, -1};
    if (!outcome.ok())
        return failed(outcome, {m_classes.at(place.main).path});
    // Name and path change in place, and the entries stay.
    at(place).name = outcome.name;
    at(place).path = outcome.path;
    return saved(outcome);
}

BookmarkEdits::Edit BookmarkEdits::deleteSubClass(const QString &subClass)
{
    const Place place = find(subClass);
    if (place.main < 0)
        return {};
    const BookmarkStore::Outcome outcome = m_store.DeleteWebClass(subClass);
    if (!outcome.ok())
        return failed(outcome, {m_classes.at(place.main).path});
    m_classes[place.main].subClasses.removeAt(place.sub);
    return saved(outcome);
}
