#pragma once

#include <QList>
#include <QStringList>

#include <utility>

// The pages open when the program last ended, in tab order, one address per line; a page that
// had no address yet gives an empty line:
//   http://www.example.com/
//   about:blank
// Read at every start; used at most once, when the start option asks for the last visit.
class LastVisitList final
{
public:
    // At most this many addresses are held; reading stops at the next one.
    static constexpr int MaxAddresses = 1001;

    // Reads the non-empty lines, trimmed; a missing file gives an empty list.
    void ReadLastVisit(const QString &path);
    // Writes one line per page address, as given; false when the file could not be written.
    static bool SaveLastVisit(const QString &path, const QStringList &pageAddresses);

    int count() const { return int(m_addresses.size()); }
    const QStringList &addresses() const { return m_addresses; }
    // The addresses in order; the list is empty afterwards.
    QStringList take() { return std::exchange(m_addresses, {}); }

    // The titles of the same pages, kept in their own file beside the last visit so that its
    // format stays one address per line; a line is the address, a tab and the title:
    //   http://www.example.com/<TAB>Example
    // A page restored without loading shows its title until it is first shown.
    static QString titlesPath(const QString &lastVisitPath);
    void ReadTitles(const QString &path);
    static bool SaveTitles(const QString &path, const QStringList &addresses,
                           const QStringList &titles);
    // The title read for this address (each read title given once, in order); empty when none.
    QString takeTitle(const QString &address);

private:
    QStringList m_addresses;
    QList<std::pair<QString, QString>> m_titles;
};
