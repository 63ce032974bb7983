#pragma once

#include <QObject>
#include <QString>

#include <utility>

class QWidget;

// One embedded browser: the operations the program asks of a page's view and the events it
// raises while it loads. Pages talk to the engine only through this.
class BrowserView : public QObject
{
    Q_OBJECT
public:
    // What started a navigation: the page's own links and forms are the ones that a page in
    // new-page mode sends to new pages; the program's own loads, reloads and history moves are not.
    enum class NavigationKind { Program, Link, Form, Redirect, History, Reload, Other };

    using QObject::QObject;
    ~BrowserView() override = default;

    virtual void Navigate(const QString &url, const QByteArray &postData = {}) = 0;
    virtual void GoHome() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;

    // Current address; empty before the first navigation.
    virtual QString LocationURL() const = 0;
    // Title of the loaded page.
    virtual QString LocationName() const = 0;
    // True between the start and the end of a load.
    virtual bool Busy() const = 0;

    // The widget to show in the page area; null for views that are not shown on screen.
    virtual QWidget *widget() const = 0;

    // The page's back and forward history as the engine saves it, to give a reopened page;
    // empty when there is none to give.
    virtual QByteArray historyState() const = 0;
    // Puts a saved history back, which loads its current entry; false when the view could not
    // take it, and the caller then loads the address instead.
    virtual bool restoreHistory(const QByteArray &state) = 0;

    // The address the page is loading before its first load has committed (LocationURL is still
    // empty then); empty when nothing is under way.
    virtual QString requestedURL() const { return {}; }

    // A page long in the background rests: its scripts and timers stop until it is shown again.
    // False when it must stay awake (it plays sound, shows a dialog, is in full screen) or the
    // view cannot rest; resume wakes it and does nothing to a page that is awake.
    virtual bool freeze() { return false; }
    virtual void resume() {}
    virtual bool frozen() const { return false; }

    // A restored page that loads only when it is first shown: the address it will load and the
    // title it shows until then.
    void deferLoad(const QString &url, const QString &title)
    {
        m_deferredUrl = url;
        m_deferredTitle = title;
    }
    bool loadDeferred() const { return !m_deferredUrl.isEmpty(); }
    QString deferredTitle() const { return m_deferredTitle; }
    // Loads the deferred address now; false when there was none.
    bool loadNow()
    {
        if (m_deferredUrl.isEmpty())
            return false;
        const QString url = std::exchange(m_deferredUrl, {});
        m_deferredTitle.clear();
        Navigate(url);
        return true;
    }
    // The address the page keeps when the program ends or crashes: what it shows, or what it is
    // loading or will load when it has not shown anything yet.
    QString keptAddress() const
    {
        if (!m_deferredUrl.isEmpty())
            return m_deferredUrl;
        const QString shown = LocationURL();
        return shown.isEmpty() ? requestedURL() : shown;
    }

    // The page's switch for opening followed links as new pages ("True"/"False").
    bool newPageMode() const { return m_newPageMode; }
    void setNewPageMode(bool on)
    {
        m_newPageMode = on;
        newPageModeChanged(on);
    }
    // The number of the page the view belongs to; 0 for views that are not pages.
    int pageNumber() const { return m_pageNumber; }
    void setPageNumber(int number) { m_pageNumber = number; }

signals:
    // Set *cancel to block the navigation. mainFrame is false for navigations of a frame.
    void beforeNavigate(const QString &url, bool mainFrame, BrowserView::NavigationKind kind,
                        bool *cancel);
    // The page asks for a pop-up: set *target to the view that receives it (this view replaces
    // its own content). Left null, the pop-up is dropped.
    void newWindow(BrowserView **target);
    // The user asked for a link in a new page behind this one (a middle click): set *target as
    // for newWindow.
    void newBackgroundPage(BrowserView **target);
    void navigateComplete();
    void downloadBegin();
    void downloadComplete();
    void titleChange(const QString &text);
    void statusTextChange(const QString &text);
    void progressChange(int progress, int progressMax);
    // A script of the page closed its window.
    void windowClosing();
    // What the page was sent to turned out to be a download, not a page to show.
    void downloadStarted();

protected:
    // The page's own links and forms are to open new pages from now on (or no longer): a view
    // that can move them itself, keeping their method, body and initiator, does so here.
    virtual void newPageModeChanged(bool on) { Q_UNUSED(on); }

private:
    bool m_newPageMode = false;
    int m_pageNumber = 0;
    QString m_deferredUrl;
    QString m_deferredTitle;
};

// Makes the views of new pages.
class BrowserViewFactory
{
public:
    virtual ~BrowserViewFactory() = default;
    // The caller owns the view.
    virtual BrowserView *createView() = 0;
};
