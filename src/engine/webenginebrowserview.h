#pragma once

#include "pages/browserview.h"

#include <QWebEnginePage>

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class FullScreenWindow;
class PopupAllowance;
class QAuthenticator;
class QWebEngineCertificateError;
class QWebEngineFullScreenRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;
class EnginePage;
enum class PageMenuItem;
class ViewDialogs;
struct ViewServices;

// A page's view on Qt WebEngine: engine events become the BrowserView events, and the work a
// page does for its user (sign-in, certificate warnings, permissions, zoom, full screen, mail
// links, the context menu, script dialogs, file choosers) goes through the view services.
class WebEngineBrowserView final : public BrowserView
{
    Q_OBJECT
public:
    using HomePage = std::function<QUrl()>;

    // services may be null: the view then refuses whatever would need them.
    WebEngineBrowserView(QWebEngineProfile *profile, HomePage homePage,
                         const ViewServices *services = nullptr, QObject *parent = nullptr);
    ~WebEngineBrowserView() override;

    void Navigate(const QString &url, const QByteArray &postData = {}) override;
    void GoHome() override;
    void GoBack() override;
    void GoForward() override;
    void Stop() override;
    void Refresh() override;

    QString LocationURL() const override;
    QString LocationName() const override;
    bool Busy() const override { return m_busy; }
    QWidget *widget() const override;
    QByteArray historyState() const override;
    bool restoreHistory(const QByteArray &state) override;
    QString requestedURL() const override;
    // Through the engine's page lifecycle, when the engine's recommended state allows it.
    bool freeze() override;
    void resume() override;
    bool frozen() const override;

    // Turns what a caller gives as an address (a full URL, an absolute file path) into a URL.
    static QUrl toUrl(const QString &address);
    // What started an engine navigation; a typed (loaded) one is the program's own.
    static NavigationKind navigationKind(QWebEnginePage::NavigationType type);

    // Loads another page's request for a new window here, post data included.
    void adoptNewWindow(QWebEngineNewWindowRequest &request);

    // The window showing the page at its own full-screen request; null otherwise.
    FullScreenWindow *fullScreenWindow() const { return m_fullScreen.get(); }

protected:
    void newPageModeChanged(bool on) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class EnginePage;
    EnginePage *page() const { return m_page; }
    // A link whose scheme only a desktop program handles: asked about when the user has just
    // clicked or typed in the page, refused unasked otherwise.
    void openExternal(const QUrl &url, bool userActed);
    // The user pressed a key or a button in the page a moment ago.
    bool userJustActed() const;
    // Settings and connections of a page of this view.
    void preparePage(EnginePage *page);
    // Opens another page's request for a new window in a fresh page of this view.
    void openInFreshPage(QWebEngineNewWindowRequest &request);
    // Sends the page's links and forms to new windows, or no longer.
    void setNewPageScript(EnginePage *page, bool on);

    int language() const;
    ViewDialogs *dialogs() const;
    // A mail address goes to the desktop's mail program; true when url was one.
    bool handOffMail(const QUrl &url);
    // Asks the page events whether a navigation may go ahead; false cancels it.
    bool mayNavigate(const QUrl &url, bool isMainFrame, NavigationKind kind);
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void signIn(const QUrl &url, QAuthenticator *authenticator, const QString &proxyHost);
    void onCertificateError(const QWebEngineCertificateError &error);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onPermissionRequested(const QUrl &origin, int feature);
    void onFullScreenRequested(QWebEngineFullScreenRequest request);
    void addZoomKeys();
    void showContextMenu(const QPoint &position);
    // Does what the item chosen in the context menu of the link link stands for.
    void runMenuItem(PageMenuItem item, const QUrl &link);

    QPointer<QWebEngineView> m_view;
    EnginePage *m_page = nullptr;
    HomePage m_homePage;
    const ViewServices *m_services = nullptr;
    std::unique_ptr<FullScreenWindow> m_fullScreen;
    // The address whose certificate the user refused: its failed load goes back.
    QUrl m_refusedAddress;
    // Pop-ups without a click, shared with the pop-ups this page opened that way.
    std::shared_ptr<PopupAllowance> m_popups;
    qint64 m_lastInputMs = -1;
    // The address last given to Navigate.
    QUrl m_requested;
    bool m_busy = false;
};

// Makes WebEngine views that share the program's engine profile and view services.
class WebEngineViewFactory final : public BrowserViewFactory
{
public:
    WebEngineViewFactory(QWebEngineProfile *profile, WebEngineBrowserView::HomePage homePage,
                         const ViewServices *services = nullptr)
        : m_profile(profile), m_homePage(std::move(homePage)), m_services(services) {}
    BrowserView *createView() override;

private:
    QWebEngineProfile *m_profile;
    WebEngineBrowserView::HomePage m_homePage;
    const ViewServices *m_services;
};
