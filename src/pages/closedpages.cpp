/*
 * Keeps the most recently closed pages, newest first and at most MaxPages of them, and stores them
 * as text lines of address, tab and title. add, take, clear and read change the list and emit
 * changed. read and write go through the static decode and encode, so a written list reads back
 * the same apart from the history, which is never stored and decodes empty.
 */
#include "pages/closedpages.h"

#include "base/localtext.h"
#include "base/storefile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// Tabs and line breaks would break the line apart: they become spaces.
QString oneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return line;
}

bool isBlank(const QString &address)
{
    // Both tests use the trimmed address, so " about:blank " and "ABOUT:BLANK" count as blank too.
    return address.trimmed().isEmpty()
           || address.trimmed().compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ClosedPages::add(const ClosedPage &page)
{
    if (isBlank(page.address))
        return;
    ClosedPage kept = page;
    kept.address = oneLine(page.address.trimmed());
    // Cutting the title to MaxTitleLength here keeps every written line within what decode
    // accepts, so a saved page is not skipped on the next read.
    kept.title = oneLine(page.title.left(MaxTitleLength));
    m_pages.prepend(kept);
    // Each new page pushes out the oldest: with 50 pages kept, the 51st add drops the last one.
    while (m_pages.size() > MaxPages)
        m_pages.removeLast();
    emit changed();
}

std::optional<ClosedPage> ClosedPages::take(int index)
{
    if (index < 0 || index >= m_pages.size())
        return std::nullopt;
    ClosedPage page = m_pages.takeAt(index);
    emit changed();
    return page;
}

void ClosedPages::clear()
{
    // No signal when there was nothing to clear.
    if (m_pages.isEmpty())
        return;
    m_pages.clear();
    emit changed();
}

QByteArray ClosedPages::encode(const QList<ClosedPage> &pages)
{
    QString text;
    for (const ClosedPage &page : pages)
        text += oneLine(page.address) + u'\t' + oneLine(page.title) + QStringLiteral("\r\n");
    return LocalText::encode(text);
}

QList<ClosedPage> ClosedPages::decode(const QByteArray &bytes)
{
    QList<ClosedPage> pages;
    const QString text = LocalText::decode(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf(u'\t');
        const QString address = (tab < 0 ? line : line.first(tab)).trimmed().toString();
        if (isBlank(address))
            continue;
        // A line without a tab gives an empty title.
        const QStringView title = tab < 0 ? QStringView() : line.sliced(tab + 1);
        // A title that is too long skips the whole line instead of being cut.
        if (title.size() > MaxTitleLength)
            continue;
        pages.append({address, title.toString(), {}});
        if (pages.size() == MaxPages)
            break;
    }
    return pages;
}

void ClosedPages::read(const QString &path)
{
    QByteArray bytes;
    // Anything but a regular file (a pipe would keep the start waiting) is left alone.
    const QFileInfo info(path);
    const bool readable =
        info.isFile() && info.size() <= MaxFileBytes && LocalText::readFile(path, MaxFileBytes, &bytes);
    // A failed read empties the list, and changed is emitted either way.
    m_pages = readable ? decode(bytes) : QList<ClosedPage>();
    emit changed();
}

bool ClosedPages::write(const QString &path) const
{
    // A link in the file's place is replaced, never written through.
    if (!StoreFile::detachLink(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encode(m_pages));
    return file.commit();
}
