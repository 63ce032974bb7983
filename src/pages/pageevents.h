#pragma once

#include "browserview.h"

#include <QObject>

#include <functional>

class PageSet;

// What the main window does with the events of its pages' views: filtered navigations, links of
// pages in new-page mode, pop-ups, links opened behind the page, captions and pictures, status
// text and progress, visits, and pages closed by their own scripts. Work that may not run inside
// an engine event (closing that page, exiting) is deferred to the next turn of the event loop.
class PageEvents final : public QObject
{
    Q_OBJECT
public:
    explicit PageEvents(PageSet &pages, QObject *parent = nullptr);

    // The URL filter: whether it is on, and whether a compared address (trimmed, lower case) is
    // blocked. Unset, nothing is blocked.
    void setFilter(std::function<bool()> enabled, std::function<bool(const QString &)> blocked);
    // Records a visit of the page with this number.
    void setVisitRecorder(std::function<void(int pageNumber)> recorder);
    // Set once the start-up has opened its first page; links in new-page mode divert only then.
    void setLoadFinished(bool on) { m_loadFinished = on; }
    bool loadFinished() const { return m_loadFinished; }

    // Whether a page's own navigation in new-page mode may be opened again, as a plain load of
    // its address, in a new page: a link (never a form) to a web address, from a page that is
    // not a local file.
    static bool mayOpenAgainInNewPage(const QString &opener, const QString &url,
                                      BrowserView::NavigationKind kind);

    // Deferred actions.
    enum Action { NoAction = 0, Exit = 7, ClosePage = 8 };
    void requestExit();

signals:
    void exitRequested();

private:
    void attach(BrowserView *view);
    void onBeforeNavigate(BrowserView *view, const QString &url, bool mainFrame,
                          BrowserView::NavigationKind kind, bool *cancel);
    void onNewWindow(BrowserView *view, BrowserView **target);
    void onNewBackgroundPage(BrowserView *view, BrowserView **target);
    void onTitleChange(BrowserView *view, const QString &text);
    void onDownloadBegin(BrowserView *view);
    void onDownloadComplete(BrowserView *view);
    void onWindowClosing(BrowserView *view);
    void recordVisit(BrowserView *view);
    void refreshPicture(BrowserView *view);
    void schedule(Action action, int position = 0);
    void runPendingAction();

    PageSet &m_pages;
    std::function<bool()> m_filterEnabled;
    std::function<bool(const QString &)> m_isBlocked;
    std::function<void(int)> m_recordVisit;
    bool m_loadFinished = false;
    Action m_pendingAction = NoAction;
    int m_pendingClosePos = 0;
};
