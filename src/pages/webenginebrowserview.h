#pragma once

#include "browserview.h"

#include <QPointer>
#include <QUrl>

#include <functional>

class QWebEngineProfile;
class QWebEngineView;
class EnginePage;

// A page's view on Qt WebEngine: engine events become the BrowserView events.
class WebEngineBrowserView final : public BrowserView
{
    Q_OBJECT
public:
    using HomePage = std::function<QUrl()>;

    WebEngineBrowserView(QWebEngineProfile *profile, HomePage homePage, QObject *parent = nullptr);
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

    // Turns what a caller gives as an address (a full URL, an absolute file path) into a URL.
    static QUrl toUrl(const QString &address);

private:
    friend class EnginePage;
    EnginePage *page() const { return m_page; }

    QPointer<QWebEngineView> m_view;
    EnginePage *m_page = nullptr;
    HomePage m_homePage;
    bool m_busy = false;
};

// Makes WebEngine views that share the program's engine profile.
class WebEngineViewFactory final : public BrowserViewFactory
{
public:
    WebEngineViewFactory(QWebEngineProfile *profile, WebEngineBrowserView::HomePage homePage)
        : m_profile(profile), m_homePage(std::move(homePage)) {}
    BrowserView *createView() override;

private:
    QWebEngineProfile *m_profile;
    WebEngineBrowserView::HomePage m_homePage;
};
