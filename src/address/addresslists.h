#pragma once

#include "addressrules.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

class ListWriter;
class Registry;

// One entry of the typed-address list; its key is unique within the list.
struct TypedEntry
{
    QString text;
    AddressRules::AddressIcon icon = AddressRules::AddressIcon::Web;
    QString key() const { return text + QLatin1Char('k'); }
};

// The two address lists: the typed addresses (the address bar's drop-down, most recent first,
// kept in the registry store) and the visited addresses (every address a page showed, kept in
// "history.ini"). The visited list holds this run's visits, most recent first, followed by the
// earlier ones in alphabetical order. The titles of visited pages are kept beside it in
// "HistoryTitles.ini", one "address<TAB>title" a line, only for addresses the list holds.
class AddressLists final : public QObject
{
    Q_OBJECT
public:
    // Changes are written by writer shortly after they happen; registry is read at start-up.
    AddressLists(Registry &registry, ListWriter &writer, const QString &historyPath,
                 QObject *parent = nullptr);
    ~AddressLists() override;

    const QList<TypedEntry> &typed() const { return m_typed; }
    QStringList typedTexts() const;
    const QStringList &visited() const { return m_visited; }
    QString historyPath() const { return m_historyPath; }
    // The title last seen for a visited address; empty when none is known.
    QString titleOf(const QString &address) const;
    QString titlesPath() const { return m_titlesPath; }
    // A page at a visited address shows this title; kept (cut to MaxTitleLength) while the
    // address is in the list.
    void recordTitle(const QString &address, const QString &title);
    static constexpr qsizetype MaxTitleLength = 1024;

    // An address opened from the address bar goes to the top of the typed list (an entry equal
    // but for case is removed first); recordable says whether it may be kept at all.
    void AddTypedUrl(const QString &address, bool recordable);
    // A page showed address: it moves to the top of the visited list and, when that page is the
    // one the user sees (current), is selected and shown in the address bar.
    void recordVisit(const QString &address, bool recordable, bool current = true);

    // Reads both lists, replacing what they hold. A history file that could not be read whole
    // is kept as "history.ini.damaged" before the next save replaces it.
    void Loadhist(const QString &path);
    // Writes both lists now; returns when they are on disk. Before Loadhist nothing is written,
    // so an early end never replaces the stored lists with empty ones.
    void Savehist(const QString &path);
    // Removes the history file (and its companion) if it exists, emptying the visited list, and
    // empties the typed list and its store. Returns whether the history file existed.
    bool clearRecords(bool *storeCleared = nullptr);
    // Removes these addresses (each compared as the visited list compares) from the visited
    // list; its file follows shortly.
    void removeVisited(const QStringList &addresses);

    // How long changes gather before they are written together.
    static constexpr int SaveDelayMs = 200;

signals:
    void typedInserted(int index);
    void typedRemoved(int index);
    void typedReset();
    // The address bar shows the top typed entry.
    void typedTopShown(const QString &text);
    // The visited entry was selected: the address bar shows it.
    void visitSelected(const QString &address);
    // The visited list gained, lost or reordered entries, or was read or emptied.
    void visitedChanged();

private:
    void scheduleSave();
    void postPendingSave();
    void forgetTitle(const QString &address);
    void readTitles();
    QStringList titleLines() const;

    Registry &m_registry;
    ListWriter &m_writer;
    const QString m_historyPath;
    QList<TypedEntry> m_typed;
    QStringList m_visited;
    QList<size_t> m_visitedHashes; // of each entry's case-folded text
    const QString m_titlesPath;
    QHash<QString, QString> m_titles; // by the address with its scheme and host folded
    bool m_titlesDirty = false;
    bool m_loaded = false;
    bool m_typedDirty = false;
    bool m_visitedDirty = false;
    QTimer m_saveTimer;
};
