#pragma once

#include <QStringList>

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

private:
    QStringList m_addresses;
};
