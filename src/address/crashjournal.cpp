/*
 * Keeps a file of the open pages' addresses while journaling runs. Each change starts a
 * single-shot timer if it is idle, and when the timer fires the current addresses are queued on
 * the list writer, so a burst of changes gives one write. end() drops a queued write, waits for
 * the writer, then deletes the file and its ".bak".
 */
#include "crashjournal.h"

#include "lastvisit.h"
#include "linefile.h"
#include "listwriter.h"

#include <QFile>

CrashJournal::CrashJournal(ListWriter &writer, const QString &path,
                           std::function<QStringList()> pages, QObject *parent)
    : QObject(parent)
    , m_writer(writer)
    , m_path(path)
    , m_pages(std::move(pages))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(WriteDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CrashJournal::write);
}

QStringList CrashJournal::readPrevious() const
{
    QStringList addresses;
    LineFile::read(m_path, LineFile::Limits{}, [&addresses](const QString &line) {
        const QString text = line.trimmed();
        if (text.isEmpty() || text.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0)
            return true;
        // Blank lines and "about:blank" do not count towards the limit.
        if (addresses.size() >= LastVisitList::MaxAddresses)
            return false;
        addresses << text;
        return true;
    });
    return addresses;
}

void CrashJournal::start()
{
    m_running = true;
    pagesChanged();
}

void CrashJournal::end()
{
    m_running = false;
    m_timer.stop();
    m_writer.discardLines(m_path);
    m_writer.flush();
    QFile::remove(m_path);
    QFile::remove(m_path + QStringLiteral(".bak"));
}

void CrashJournal::pagesChanged()
{
    if (m_running && !m_timer.isActive())
        m_timer.start();
}

void CrashJournal::write()
{
    // A timeout that fires after end() writes nothing.
    if (m_running)
        m_writer.writeLines(m_path, m_pages());
}
