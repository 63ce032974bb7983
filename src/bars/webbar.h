#pragma once

#include "bars/barnavigation.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;
class WebBarPage;

// The search bar's or the mail bar's view ("Searchbar", "Mailbar") showing its page from
// data/html. The page shares the program's engine profile (a mail log-in's cookies are the
// pages' own) but may not read local files. Once the start has finished, the bar keeps its page:
// what a navigation of it becomes is decided by BarNavigation, and the owner carries it out.
class WebBar final : public QWidget
{
    Q_OBJECT
public:
    struct Owner
    {
        // Whether the deferred start-up has finished.
        std::function<bool()> loadFinished;
        // Opens an address as a page.
        std::function<void(const QUrl &url)> openPage;
        // Finds a page for a log-in posted into a new window (the mail bar).
        std::function<void(QWebEngineNewWindowRequest &request)> newWindow;
        // The page's update link: the component update of this bar's page.
        std::function<void()> update;
        // Whether an update server is configured: the page's root element then carries the
        // attribute data-update-server, which shows the page's update link.
        bool updateServer = false;
    };

    WebBar(BarNavigation::BarKind kind, QWebEngineProfile *profile, const QUrl &page, Owner owner,
           QWidget *parent = nullptr);
    ~WebBar() override;

    QWebEngineView *view() const { return m_view; }
    // Loads the bar's page again (after it was replaced on disk).
    void reload();

private:
    friend class WebBarPage;
    bool mayNavigate(BarNavigation::Navigation navigation);
    void onNewWindow(QWebEngineNewWindowRequest &request);

    BarNavigation::BarKind m_kind;
    QUrl m_pageUrl;
    Owner m_owner;
    QWebEngineView *m_view = nullptr;
    WebBarPage *m_page = nullptr;
    QUrl m_ownLoad; // what the bar itself asked the view to load, until its navigation starts
};
