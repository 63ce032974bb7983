#pragma once

#include "pages/browserview.h"

#include <QWebEnginePage>

#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class FullScreenWindow;
class QAuthenticator;
class QWebEngineCertificateError;
class QWebEngineFullScreenRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class QWebEngineView;
class EnginePage;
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

    // Turns what a caller gives as an address (a full URL, an absolute file path) into a URL.
    static QUrl toUrl(const QString &address);
    // What started an engine navigation; a typed (loaded) one is the program's own.
    static NavigationKind navigationKind(QWebEnginePage::NavigationType type);

    // Loads another page's request for a new window here, post data included.
    void adoptNewWindow(QWebEngineNewWindowRequest &request);

    // The window showing the page at its own full-screen request; null otherwise.
    FullScreenWindow *fullScreenWindow() const { return m_fullScreen.get(); }

private:
    friend class EnginePage;
    EnginePage *page() const { return m_page; }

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

    QPointer<QWebEngineView> m_view;
    EnginePage *m_page = nullptr;
    HomePage m_homePage;
    const ViewServices *m_services = nullptr;
    std::unique_ptr<FullScreenWindow> m_fullScreen;
    // The address whose certificate the user refused: its failed load goes back.
    QUrl m_refusedAddress;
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
