/*
 * Adapts a QWebEnginePage to the BrowserView interface. EnginePage hands navigation and pop-up
 * requests to the owner's signals, whose handlers may cancel a load or supply a target view. The
 * constructor maps page signals to BrowserView signals and keeps m_busy true between loadStarted
 * and loadFinished. The commands call straight into the page through triggerAction or load. The
 * factory builds each view with the same profile and home-page function.
 */
#include "webenginebrowserview.h"

#include <QFileInfo>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// The engine page behind each view. Its parent is the owner, and it reports back to the owner
// through the owner's signals.
class EnginePage final : public QWebEnginePage
{
public:
    EnginePage(QWebEngineProfile *profile, WebEngineBrowserView *owner)
        : QWebEnginePage(profile, owner), m_owner(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        // Handlers refuse a load by setting *cancel to true. The value is read right after the
        // emit, so only handlers that run during it count.
        bool cancel = false;
        emit m_owner->beforeNavigate(url.toString(), isMainFrame, kindOf(type), &cancel);
        return !cancel;
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        // Handlers put a view in target: none refuses the pop-up, another WebEngine view takes it
        // through its page, and any other kind of view refuses it.
        BrowserView *target = nullptr;
        emit m_owner->newWindow(&target);
        if (!target)
            return nullptr;
        if (target != m_owner) {
            auto *view = qobject_cast<WebEngineBrowserView *>(target);
            return view ? view->page() : nullptr;
        }
        // The pop-up replaces this page: a throwaway page catches its first address and hands it
        // back to this view.
        auto *catcher = new PopupCatcher(profile(), m_owner);
        return catcher;
    }

private:
    // Refuses every navigation. The first main-frame one is passed to the owner's Navigate, and
    // then the catcher is queued for deletion. If the owner is gone, the QPointer is null and the
    // load is just refused.
    class PopupCatcher final : public QWebEnginePage
    {
    public:
        PopupCatcher(QWebEngineProfile *profile, WebEngineBrowserView *owner)
            : QWebEnginePage(profile, owner), m_owner(owner) {}

    protected:
        bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
        {
            if (isMainFrame && m_owner) {
                m_owner->Navigate(url.toString());
                deleteLater();
            }
            return false;
        }

    private:
        QPointer<WebEngineBrowserView> m_owner;
    };

    // Engine navigation types without a case of their own become Kind::Other.
    static BrowserView::NavigationKind kindOf(NavigationType type)
    {
        using Kind = BrowserView::NavigationKind;
        switch (type) {
        case NavigationTypeLinkClicked:
            return Kind::Link;
        case NavigationTypeFormSubmitted:
            return Kind::Form;
        case NavigationTypeTyped:
            return Kind::Program;
        case NavigationTypeBackForward:
            return Kind::History;
        case NavigationTypeReload:
            return Kind::Reload;
        case NavigationTypeRedirect:
            return Kind::Redirect;
        default:
            return Kind::Other;
        }
    }

    WebEngineBrowserView *m_owner;
};

WebEngineBrowserView::WebEngineBrowserView(QWebEngineProfile *profile, HomePage homePage,
                                           QObject *parent)
    : BrowserView(parent)
    , m_view(new QWebEngineView)
    , m_page(new EnginePage(profile, this))
    , m_homePage(std::move(homePage))
{
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        m_busy = true;
        emit downloadBegin();
    });
    // The maximum is always 100, the engine's percentage scale.
    connect(m_page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { emit progressChange(progress, 100); });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] {
        m_busy = false;
        // The old control reported an empty progress at the end of every load.
        emit progressChange(0, 100);
        emit downloadComplete();
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        // An empty URL does not count as a finished navigation.
        if (!url.isEmpty())
            emit navigateComplete();
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &BrowserView::titleChange);
    connect(m_page, &QWebEnginePage::linkHovered, this, &BrowserView::statusTextChange);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &BrowserView::windowClosing);
}

// m_view has no parent here. The QPointer yields null when the widget was already destroyed with a
// parent it was placed into, and deleting null does nothing.
WebEngineBrowserView::~WebEngineBrowserView()
{
    // The widget may sit in the page area; the page must go before the profile does.
    delete m_view.data();
    delete m_page;
}

QUrl WebEngineBrowserView::toUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (QFileInfo(text).isAbsolute())
        return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    return QUrl::fromUserInput(text);
}

void WebEngineBrowserView::Navigate(const QString &url, const QByteArray &postData)
{
    const QUrl target = toUrl(url);
    // Without post data the load is a plain GET. Otherwise a POST request carries the bytes.
    if (postData.isEmpty()) {
        m_page->load(target);
        return;
    }
    QWebEngineHttpRequest request(target, QWebEngineHttpRequest::Post);
    request.setPostData(postData);
    m_page->load(request);
}

void WebEngineBrowserView::GoHome()
{
    // Without a home-page function, GoHome does nothing.
    if (m_homePage)
        m_page->load(m_homePage());
}

void WebEngineBrowserView::GoBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebEngineBrowserView::GoForward()
{
    m_page->triggerAction(QWebEnginePage::Forward);
}

void WebEngineBrowserView::Stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineBrowserView::Refresh()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

QString WebEngineBrowserView::LocationURL() const
{
    return m_page->url().toString();
}

QString WebEngineBrowserView::LocationName() const
{
    return m_page->title();
}

QWidget *WebEngineBrowserView::widget() const
{
    return m_view.data();
}

BrowserView *WebEngineViewFactory::createView()
{
    // The view is made without a parent, so the caller owns it.
    return new WebEngineBrowserView(m_profile, m_homePage);
}
