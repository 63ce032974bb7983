#pragma once

#include "base/settingsstore.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class Prompter;

// The list of blocked addresses and the filter switch. The list keeps the order, the case and
// the duplicates of its file ("BlackList.ini", see blacklistfile.h); a check looks its address
// up in a hash of the entries as they are compared (trimmed, lower case), so it costs the same
// for ten entries or a hundred thousand.
class UrlFilter final : public QObject
{
    Q_OBJECT
public:
    // The filter switch's setting.
    static constexpr SettingKey<bool> BlackUrl{"BlackUrl", true};

    explicit UrlFilter(const QString &filePath, QObject *parent = nullptr);

    QString filePath() const { return m_path; }

    // The filter switch (menu toolblankused, setting BlackUrl).
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);

    // The list in its order, as read and added.
    QStringList entries() const { return m_entries; }
    // Empties the list and reads the file into it. A file too large to read whole is copied
    // aside as "<file>.full" first, so a later save cannot lose its tail.
    void load();

    // False while the switch is off; otherwise whether some entry, trimmed and in lower case,
    // equals address exactly (whole string, case-sensitive). Callers pass the address prepared.
    bool IsBlockedUrl(const QString &address) const;

    enum class AddResult { Declined, NotALink, Added, AddedNotSaved };
    // Adding the current page (F9): asks about its lower-cased address, then moves or adds it to
    // the end of the list and rewrites the file. The caller closes the page on Added and on
    // AddedNotSaved; the latter means the file could not be written (the address stays blocked
    // for this run).
    AddResult addCurrentPage(const QString &location, Prompter &prompter);

    // Stores an edited list: writes it and reads the file back, so the live list is what was
    // stored. False when the file could not be written; the list is then unchanged.
    bool store(const QStringList &list);

    // The message for a list that could not be saved, in the interface language (0 English,
    // anything else Chinese).
    QString saveFailedMessage(int language) const;

    // How an entry is compared.
    static QString compared(const QString &entry) { return entry.trimmed().toLower(); }

signals:
    void enabledChanged(bool on);

private:
    void setEntries(QStringList entries);

    QString m_path;
    QStringList m_entries;
    // Compared form of each entry → how many entries have it.
    QHash<QString, int> m_index;
    bool m_enabled = true;
};
