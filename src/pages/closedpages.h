#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// A page the user closed, as it can come back: its address, its title, and the back and forward
// history its view gave when it closed (empty when the view could not give one, and always after
// a restart: only the address and the title are kept on disk).
struct ClosedPage
{
    QString address;
    QString title;
    QByteArray history;

    friend bool operator==(const ClosedPage &, const ClosedPage &) = default;
};

// The pages closed most recently, the last closed first, and their file in the data folder: one
// page a line, its address, a tab and its title, CR LF after each line:
//   https://www.example.com/	Example Domain
// The file is replaced whole through a temporary file. It is read only when it is a regular file
// of at most MaxFileBytes; a line that is too long or has no address is skipped.
class ClosedPages final : public QObject
{
    Q_OBJECT
public:
    // How many pages are kept; the oldest goes when another is closed.
    static constexpr int MaxPages = 50;
    static constexpr qint64 MaxFileBytes = 256 * 1024;
    static constexpr qsizetype MaxTitleLength = 1024;

    using QObject::QObject;

    const QList<ClosedPage> &pages() const { return m_pages; }
    bool isEmpty() const { return m_pages.isEmpty(); }

    // Puts a page on top; a page without an address, or showing the blank page, is not kept.
    void add(const ClosedPage &page);
    // Takes the page at index (0 is the last closed) out of the list.
    std::optional<ClosedPage> take(int index = 0);
    void clear();

    // The file's lines for these pages, and the pages of these lines.
    static QByteArray encode(const QList<ClosedPage> &pages);
    static QList<ClosedPage> decode(const QByteArray &bytes);

    // Replaces the list with the file's pages; a missing, irregular or oversized file gives none.
    void read(const QString &path);
    // Writes the list; false when it could not be written, and then the old file is untouched.
    bool write(const QString &path) const;

signals:
    void changed();

private:
    QList<ClosedPage> m_pages;
};
