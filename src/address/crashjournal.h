#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

class ListWriter;

// The addresses of the open pages while the program runs, in the format of the last-visit file,
// rewritten shortly after pages open, close or change address. The exit sequence removes it, so
// a journal found at start is what a run that did not end normally had open.
class CrashJournal final : public QObject
{
    Q_OBJECT
public:
    // pages gives the addresses of the open pages in tab order.
    CrashJournal(ListWriter &writer, const QString &path, std::function<QStringList()> pages,
                 QObject *parent = nullptr);

    // The addresses a previous run left behind (empty lines and blank pages left out, at most
    // as many as the last-visit list holds).
    QStringList readPrevious() const;

    // Journaling runs between start() and end(); end() also removes the file.
    void start();
    void end();
    bool running() const { return m_running; }
    // Something about the open pages changed.
    void pagesChanged();

    static constexpr int WriteDelayMs = 200;

private:
    void write();

    ListWriter &m_writer;
    const QString m_path;
    std::function<QStringList()> m_pages;
    bool m_running = false;
    QTimer m_timer;
};
