/*
 * Keeps the typed and visited address lists in memory and hands their changes to the ListWriter,
 * gathering them with a single-shot timer. Each visited entry has a hash at the same index in
 * m_visitedHashes that is checked before the full comparison. Every insert or removal updates both
 * lists and the writer's copy at the same index. Three dirty flags decide which stores a save
 * writes. Until Loadhist has run, m_loaded is false, so neither Savehist nor the timed save writes
 * the titles file.
 */
#include "addresslists.h"

#include "addressrules.h"
#include "linefile.h"
#include "listwriter.h"
#include "typedurlstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Two addresses are the same when they differ only in the case of their scheme and host.
bool sameAddress(const QString &a, const QString &b)
{
    return AddressRules::foldSchemeAndHost(a) == AddressRules::foldSchemeAndHost(b);
}

// The visited list is long: its entries are first compared by the hash of their folded form,
// kept beside them.
size_t foldedHash(const QString &text)
{
    return qHash(AddressRules::foldSchemeAndHost(text));
}

// Scans in order and returns the first match or -1. An equal hash alone is not trusted;
// sameAddress settles each hash match.
qsizetype firstEqual(const QStringList &list, const QList<size_t> &hashes, const QString &address,
                     size_t hash)
{
    const size_t *data = hashes.constData();
    for (qsizetype i = 0; i < hashes.size(); ++i) {
        if (data[i] == hash && sameAddress(list.at(i), address))
            return i;
    }
    return -1;
}

// The typed list keeps no hashes, so each entry is folded and compared in full.
qsizetype firstEqual(const QList<TypedEntry> &list, const QString &address)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (sameAddress(list.at(i).text, address))
            return i;
    }
    return -1;
}

} // namespace

// The titles file sits in the history file's folder. The writer's history copy starts empty until
// Loadhist fills it.
AddressLists::AddressLists(Registry &registry, ListWriter &writer, const QString &historyPath,
                           QObject *parent)
    : QObject(parent)
    , m_registry(registry)
    , m_writer(writer)
    , m_historyPath(historyPath)
    , m_titlesPath(QFileInfo(historyPath).dir().filePath(QStringLiteral("HistoryTitles.ini")))
{
    // Single-shot and started only when idle (see scheduleSave), so a burst of changes is written
    // once, SaveDelayMs after the first of them.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &AddressLists::postPendingSave);
    m_writer.resetHistory(m_historyPath, {});
}

AddressLists::~AddressLists()
{
    // Changes still waiting for the timer are written when the lists are destroyed.
    postPendingSave();
}

QStringList AddressLists::typedTexts() const
{
    QStringList texts;
    texts.reserve(m_typed.size());
    for (const TypedEntry &entry : m_typed)
        texts << entry.text;
    return texts;
}

QString AddressLists::titleOf(const QString &address) const
{
    return m_titles.value(AddressRules::foldSchemeAndHost(address));
}

void AddressLists::recordTitle(const QString &address, const QString &title)
{
    // The title is cut before it is simplified. A 2000-character title keeps its first 1024
    // characters and may end up shorter once runs of spaces collapse.
    QString text = title.left(MaxTitleLength).simplified();
    if (address.isEmpty() || text.isEmpty() || text == address)
        return;
    // A title is kept only for an address in the visited list, the same rule readTitles applies.
    if (firstEqual(m_visited, m_visitedHashes, address, foldedHash(address)) < 0)
        return;
    // For a new key operator[] inserts an empty title, so the comparison below sees a change and
    // it is stored.
    QString &kept = m_titles[AddressRules::foldSchemeAndHost(address)];
    if (kept == text)
        return;
    kept = std::move(text);
    m_titlesDirty = true;
    scheduleSave();
    emit visitedChanged();
}

void AddressLists::forgetTitle(const QString &address)
{
    // Only an actual removal marks the titles dirty; the caller schedules the save.
    if (m_titles.remove(AddressRules::foldSchemeAndHost(address)))
        m_titlesDirty = true;
}

QStringList AddressLists::titleLines() const
{
    QStringList lines;
    lines.reserve(m_titles.size());
    for (auto it = m_titles.cbegin(); it != m_titles.cend(); ++it)
        lines << it.key() + QLatin1Char('\t') + it.value();
    // Sorted so that the file's line order does not depend on the hash table's iteration order.
    lines.sort();
    return lines;
}

void AddressLists::readTitles()
{
    m_titles.clear();
    m_titlesDirty = false;
    // Only a regular file: anything else could keep the start waiting.
    for (const QString &path : {m_titlesPath, m_titlesPath + QStringLiteral(".bak")}) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            return;
    }
    QHash<QString, QString> stored;
    const LineFile::ReadResult result =
        LineFile::read(m_titlesPath, LineFile::Limits{}, [&stored](const QString &line) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // A line with no tab, or with a tab at its start, has no address and is skipped;
            // returning true keeps reading.
            if (tab <= 0)
                return true;
            const QString title = line.sliced(tab + 1).simplified();
            if (!title.isEmpty() && title.size() <= MaxTitleLength)
                stored.insert(AddressRules::foldSchemeAndHost(line.first(tab).trimmed()), title);
            return true;
        });
    if (result.incomplete)
        LineFile::keepCopy(m_titlesPath, QStringLiteral(".damaged"));
    if (stored.isEmpty())
        return;
    // Titles of addresses the list no longer holds are left behind.
    for (const QString &address : std::as_const(m_visited)) {
        const QString key = AddressRules::foldSchemeAndHost(address);
        const auto found = stored.constFind(key);
        if (found != stored.cend())
            m_titles.insert(key, *found);
    }
    // If any stored title was dropped, memory holds fewer entries than the file, so the file must
    // be rewritten.
    m_titlesDirty = m_titles.size() != stored.size();
}

void AddressLists::AddTypedUrl(const QString &address, bool recordable)
{
    // An entry that is equal except for the case of its scheme and host is removed first. Typing
    // the address again moves it instead of listing it twice.
    const qsizetype found = firstEqual(m_typed, address);
    if (found >= 0) {
        m_typed.removeAt(found);
        m_typedDirty = true;
        emit typedRemoved(int(found));
    }
    // A non-recordable address still removes its old entry but adds nothing. The removal is
    // written with the next scheduled save.
    if (!recordable)
        return;
    // An address without an icon, such as an absolute path that names nothing on disk, is not
    // listed. The top entry is still announced.
    if (const auto icon = AddressRules::iconFor(address)) {
        m_typed.prepend(TypedEntry{address, *icon});
        m_typedDirty = true;
        emit typedInserted(0);
    }
    if (!m_typed.isEmpty())
        emit typedTopShown(m_typed.first().text);
    scheduleSave();
}

void AddressLists::recordVisit(const QString &address, bool recordable, bool current)
{
    const size_t hash = foldedHash(address);
    const qsizetype found = firstEqual(m_visited, m_visitedHashes, address, hash);
    if (recordable && found == 0 && m_visited.first() == address) {
        // Already at the top as it is: the list and its file stay as they are.
        if (current)
            emit visitSelected(address);
        return;
    }
    // A match lower in the list, or one at the top that differs in case, is removed, so the new
    // text is prepended with its own case.
    if (found >= 0) {
        m_visited.removeAt(found);
        m_visitedHashes.removeAt(found);
        m_writer.historyRemoved(found);
        m_visitedDirty = true;
    }
    // A non-recordable visit only erases an earlier entry and its title.
    if (!recordable) {
        if (found >= 0) {
            forgetTitle(address);
            scheduleSave();
            emit visitedChanged();
        }
        return;
    }
    m_visited.prepend(address);
    m_visitedHashes.prepend(hash);
    m_writer.historyPrepended(address);
    m_visitedDirty = true;
    if (current)
        emit visitSelected(address);
    scheduleSave();
    emit visitedChanged();
}

void AddressLists::removeVisited(const QStringList &addresses)
{
    bool removed = false;
    // Each address removes at most its first match. The writer is told the index before the lists
    // shift, so its copy stays aligned.
    for (const QString &address : addresses) {
        const qsizetype found =
            firstEqual(m_visited, m_visitedHashes, address, foldedHash(address));
        if (found < 0)
            continue;
        // The stored text is used as the title key; it folds the same way as the given address
        // because sameAddress matched them.
        forgetTitle(m_visited.at(found));
        m_visited.removeAt(found);
        m_visitedHashes.removeAt(found);
        m_writer.historyRemoved(found);
        removed = true;
    }
    if (!removed)
        return;
    m_visitedDirty = true;
    scheduleSave();
    emit visitedChanged();
}

void AddressLists::scheduleSave()
{
    // An active timer is not restarted, so a steady stream of changes cannot keep postponing the
    // write.
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

void AddressLists::postPendingSave()
{
    // Stopped first, so a direct call (from the destructor or clearRecords) also cancels the
    // pending timeout.
    m_saveTimer.stop();
    if (m_visitedDirty)
        m_writer.writeHistory();
    if (m_typedDirty)
        m_writer.writeTyped(typedTexts());
    // Before the stored titles were read, writing would replace them.
    if (m_titlesDirty && m_loaded)
        m_writer.writeLines(m_titlesPath, titleLines());
    // The title flag is cleared even when the titles were skipped before loading. Those changes
    // are dropped rather than written later.
    m_visitedDirty = false;
    m_typedDirty = false;
    m_titlesDirty = false;
}

void AddressLists::Loadhist(const QString &path)
{
    // A pending save is cancelled because the lists it would write are being replaced.
    m_saveTimer.stop();
    m_typed.clear();
    m_visited.clear();
    m_visitedHashes.clear();
    m_typedDirty = false;
    m_visitedDirty = false;

    // An address stored twice is listed once, at its first place.
    QSet<QString> listed;
    // Typed entries keep the store's order; entries without an icon are dropped.
    const QStringList stored = TypedUrlStore(m_registry).load();
    for (const QString &text : stored) {
        const auto icon = AddressRules::iconFor(text);
        if (!icon)
            continue;
        const QString folded = text.toCaseFolded();
        if (listed.contains(folded))
            continue;
        listed.insert(folded);
        m_typed.append(TypedEntry{text, *icon});
    }

    QStringList lines;
    const LineFile::ReadResult result =
        LineFile::read(path, LineFile::Limits{}, [&lines](const QString &line) {
            const QString text = line.trimmed();
            // Blank lines and resource addresses never enter the visited list.
            if (!text.isEmpty() && !AddressRules::isResourceAddress(text))
                lines.append(text);
            return true;
        });
    if (result.incomplete)
        LineFile::keepCopy(path, QStringLiteral(".damaged"));

    // Alphabetical ignoring case; equal texts keep their order in the file. A file this program
    // wrote is sorted but for the last run's visits at its top, so only those need sorting before
    // they are merged into the rest.
    struct Keyed
    {
        QString folded;
        qsizetype index;
        bool operator<(const Keyed &other) const { return folded < other.folded; }
    };
    std::vector<Keyed> keys;
    keys.reserve(size_t(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        keys.push_back(Keyed{lines.at(i).toCaseFolded(), i});
    // Finds the longest sorted tail by stepping back from the last key while each key is not less
    // than the one before it. For folded keys "d","a","b","c" the tail is "a","b","c", so only "d"
    // is sorted and then merged in.
    auto sortedFrom = keys.end();
    if (sortedFrom != keys.begin())
        --sortedFrom;
    while (sortedFrom != keys.begin() && !(*sortedFrom < *(sortedFrom - 1)))
        --sortedFrom;
    // inplace_merge is stable, so of two equal folded texts, the one from the head stays before
    // the one from the tail.
    std::stable_sort(keys.begin(), sortedFrom);
    std::inplace_merge(keys.begin(), sortedFrom, keys.end());
    m_visited.reserve(lines.size());
    m_visitedHashes.reserve(lines.size());
    for (const Keyed &key : keys) {
        m_visited.append(lines.at(key.index));
        m_visitedHashes.append(qHash(key.folded));
    }
    // The writer receives the whole list, so later historyPrepended and historyRemoved indices
    // point at the same entries.
    m_writer.resetHistory(m_historyPath, m_visited);
    // Titles are read after the visited list because only its addresses keep their titles.
    readTitles();
    // From here on, saves may write the titles file.
    m_loaded = true;

    emit typedReset();
    emit visitedChanged();
}

void AddressLists::Savehist(const QString &path)
{
    if (!m_loaded)
        return;
    m_saveTimer.stop();
    // The writer's copy is written for the program's own history file. Any other path gets the
    // list written directly, with resource addresses removed.
    if (path == m_historyPath) {
        m_writer.writeHistory();
    } else {
        QStringList lines = m_visited;
        lines.removeIf([](const QString &line) { return AddressRules::isResourceAddress(line); });
        m_writer.writeLines(path, lines);
    }
    m_writer.writeTyped(typedTexts());
    if (path == m_historyPath)
        m_writer.writeLines(m_titlesPath, titleLines());
    m_visitedDirty = false;
    m_typedDirty = false;
    m_titlesDirty = false;
    // The flush is what makes this call return only once the files are on disk.
    m_writer.flush();
}

bool AddressLists::clearRecords(bool *storeCleared)
{
    // What was recorded so far reaches the disk first, so the file's presence is decided as if
    // every recording had been written at once.
    postPendingSave();
    m_writer.flush();

    // Whether the file existed decides the return value and whether the visited list is emptied;
    // the titles are removed in every case.
    const bool existed = QFile::exists(m_historyPath);
    m_writer.discardLines(m_titlesPath);
    QFile::remove(m_titlesPath);
    QFile::remove(m_titlesPath + QStringLiteral(".bak"));
    m_titles.clear();
    m_titlesDirty = false;
    // A leftover companion would otherwise bring the records back at the next start.
    QFile::remove(m_historyPath + QStringLiteral(".bak"));
    // When no history file existed, the visited list in memory is left as it is.
    if (existed) {
        QFile::remove(m_historyPath);
        m_visited.clear();
        m_visitedHashes.clear();
        m_writer.resetHistory(m_historyPath, {});
        m_visitedDirty = false;
        emit visitedChanged();
    }
    // The typed list is emptied even when clearing its store fails; storeCleared reports that
    // outcome.
    const bool cleared = TypedUrlStore(m_registry).clear();
    if (storeCleared)
        *storeCleared = cleared;
    m_typed.clear();
    m_typedDirty = false;
    emit typedReset();
    return existed;
}
