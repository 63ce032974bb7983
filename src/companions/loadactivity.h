#pragma once

#include <QObject>

class BrowserView;
class PageSet;

// Whether any page is loading, kept current from the pages' load events; the drop zone animates
// exactly while it is.
class LoadActivity final : public QObject
{
    Q_OBJECT
public:
    explicit LoadActivity(PageSet &pages, QObject *parent = nullptr);

    bool busy() const { return m_busy; }

signals:
    void busyChanged(bool busy);

private:
    void watch(BrowserView *view);
    void recheck();

    PageSet &m_pages;
    bool m_busy = false;
};
