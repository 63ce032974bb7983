#include "engine/webenginebrowserview.h"

#include "base/maillinks.h"
#include "platform/desktopopener.h"
#include "engine/enginepage.h"
#include "engine/fullscreenwindow.h"
#include "engine/pagecontextmenu.h"
#include "engine/pageopening.h"
#include "engine/popupallowance.h"
#include "engine/sitepermissions.h"
#include "engine/viewdialogs.h"
#include "engine/viewservices.h"
#include "engine/viewtexts.h"
#include "engine/zoomsteps.h"

#include <QAction>
#include <QAuthenticator>
#include <QClipboard>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickWidget>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineFullScreenRequest>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEvent>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// A click or key press counts as the user's for a link it starts this long afterwards.
constexpr qint64 UserActionMs = 2000;
const QString NewPageScriptName = QStringLiteral("velaro-new-page-mode");

// The engine hands each new picture of a page to the widget that draws it, and waits until the
// widget has taken it. A widget hidden while a picture was on its way never takes it, and the
// engine's compositor thread then wakes every frame for as long as the page stays hidden.
// Taking the hidden widget's picture shortly after it is hidden, and once more for a late one,
// ends that wait; nothing is shown.
constexpr int LatePictureDelaysMs[] = {300, 1500};

void takeLatePictures(QQuickWidget *drawing)
{
    for (const int delayMs : LatePictureDelaysMs) {
        QTimer::singleShot(delayMs, drawing, [drawing] {
            if (!drawing->isVisible())
                drawing->grabFramebuffer();
        });
    }
}

qint64 steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

CertificateProblem problemOf(QWebEngineCertificateError::Type type)
{
    switch (type) {
    case QWebEngineCertificateError::CertificateCommonNameInvalid:
    case QWebEngineCertificateError::CertificateNameConstraintViolation:
        return CertificateProblem::NameMismatch;
    case QWebEngineCertificateError::CertificateDateInvalid:
    case QWebEngineCertificateError::CertificateValidityTooLong:
        return CertificateProblem::Expired;
    case QWebEngineCertificateError::CertificateAuthorityInvalid:
    case QWebEngineCertificateError::CertificateSymantecLegacy:
    case QWebEngineCertificateError::CertificateNonUniqueName:
        return CertificateProblem::Untrusted;
    case QWebEngineCertificateError::CertificateRevoked:
        return CertificateProblem::Revoked;
    case QWebEngineCertificateError::CertificateInvalid:
    case QWebEngineCertificateError::CertificateContainsErrors:
        return CertificateProblem::Invalid;
    case QWebEngineCertificateError::CertificateWeakSignatureAlgorithm:
    case QWebEngineCertificateError::CertificateWeakKey:
    case QWebEngineCertificateError::SslObsoleteVersion:
        return CertificateProblem::Weak;
    default:
        return CertificateProblem::Other;
    }
}

SitePermissions::Feature featureOf(QWebEnginePage::Feature feature)
{
    using Feature = SitePermissions::Feature;
    switch (feature) {
    case QWebEnginePage::MediaVideoCapture:
        return Feature::Camera;
    case QWebEnginePage::MediaAudioCapture:
        return Feature::Microphone;
    case QWebEnginePage::MediaAudioVideoCapture:
        return Feature::CameraAndMicrophone;
    case QWebEnginePage::Geolocation:
        return Feature::Location;
    case QWebEnginePage::Notifications:
        return Feature::Notifications;
    case QWebEnginePage::DesktopVideoCapture:
        return Feature::ScreenSharing;
    case QWebEnginePage::DesktopAudioVideoCapture:
        return Feature::ScreenSharingWithSound;
    default:
        return Feature::Unlisted;
    }
}

} // namespace

WebEngineBrowserView::WebEngineBrowserView(QWebEngineProfile *profile, HomePage homePage,
                                           const ViewServices *services, QObject *parent)
    : BrowserView(parent)
    , m_view(new QWebEngineView)
    , m_page(new EnginePage(profile, this))
    , m_homePage(std::move(homePage))
    , m_services(services)
    , m_popups(std::make_shared<PopupAllowance>())
{
    // The user's clicks and keys in the page, to tell their links from a script's.
    m_view->installEventFilter(this);
    preparePage(m_page);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            &WebEngineBrowserView::showContextMenu);
    addZoomKeys();
}

void WebEngineBrowserView::preparePage(EnginePage *page)
{
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // A link for a desktop program comes to acceptNavigationRequest only when the user clicked
    // it; the engine refuses a script's own. The program asks, and starts the program itself.
    page->settings()->setUnknownUrlSchemePolicy(
        QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    // Screen sharing is asked for like the camera; without this the engine refuses it unasked.
    page->settings()->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, true);

    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        m_busy = true;
        emit downloadBegin();
    });
    connect(page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { emit progressChange(progress, 100); });
    connect(page, &QWebEnginePage::loadFinished, this, [this] {
        m_busy = false;
        // Every load ends with an empty progress, which hides the progress bar.
        emit progressChange(0, 100);
        emit downloadComplete();
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (!url.isEmpty())
            emit navigateComplete();
    });
    connect(page, &QWebEnginePage::titleChanged, this, &BrowserView::titleChange);
    connect(page, &QWebEnginePage::linkHovered, this, &BrowserView::statusTextChange);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &BrowserView::windowClosing);

    connect(page, &QWebEnginePage::newWindowRequested, this,
            &WebEngineBrowserView::onNewWindowRequested);
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                signIn(url, authenticator, QString());
            });
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            &WebEngineBrowserView::signIn);
    connect(page, &QWebEnginePage::certificateError, this,
            &WebEngineBrowserView::onCertificateError);
    connect(page, &QWebEnginePage::loadingChanged, this, &WebEngineBrowserView::onLoadingChanged);
    connect(page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                onPermissionRequested(origin, feature);
            });
    connect(page, &QWebEnginePage::fullScreenRequested, this,
            &WebEngineBrowserView::onFullScreenRequested);
    if (newPageMode())
        setNewPageScript(page, true);
}

void WebEngineBrowserView::openInFreshPage(QWebEngineNewWindowRequest &request)
{
    // The engine cannot open a pop-up in the very page that asked for it: a fresh page takes
    // this view's place, and the page that asked goes once its request has returned.
    EnginePage *old = m_page;
    auto *fresh = new EnginePage(old->profile(), this);
    preparePage(fresh);
    request.openIn(fresh);
    m_page = fresh;
    m_view->setPage(fresh);
    old->disconnect(this);
    old->deleteLater();
}

WebEngineBrowserView::~WebEngineBrowserView()
{
    // The page returns from full screen to its own view before either goes.
    m_fullScreen.reset();
    if (m_view && m_view->property("velaroPrinting").toBool()) {
        // A print job still draws from the engine's own thread: the view and its page go when
        // it has ended.
        QWebEngineView *view = m_view.data();
        view->hide();
        view->setParent(nullptr);
        m_page->setParent(view);
        connect(view, &QWebEngineView::printFinished, view, &QObject::deleteLater);
        connect(view, &QWebEngineView::renderProcessTerminated, view, &QObject::deleteLater);
        return;
    }
    // The widget may sit in the page area; the page must go before the profile does.
    delete m_view.data();
    delete m_page;
}

int WebEngineBrowserView::language() const
{
    return m_services && m_services->language ? m_services->language() : 1;
}

ViewDialogs *WebEngineBrowserView::dialogs() const
{
    return m_services ? m_services->dialogs : nullptr;
}

QUrl WebEngineBrowserView::toUrl(const QString &address)
{
    const QString text = address.trimmed();
    if (QFileInfo(text).isAbsolute())
        return QUrl::fromLocalFile(text);
    // "localhost:8080/x" parses as the scheme "localhost"; a host with a port is meant.
    static const QRegularExpression hostAndPort(QStringLiteral("^[A-Za-z0-9.-]+:\\d+(/|\\?|#|$)"));
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty() && !hostAndPort.match(text).hasMatch())
        return url;
    return QUrl::fromUserInput(text);
}

BrowserView::NavigationKind WebEngineBrowserView::navigationKind(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return NavigationKind::Link;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return NavigationKind::Form;
    case QWebEnginePage::NavigationTypeTyped:
        return NavigationKind::Program;
    case QWebEnginePage::NavigationTypeBackForward:
        return NavigationKind::History;
    case QWebEnginePage::NavigationTypeReload:
        return NavigationKind::Reload;
    case QWebEnginePage::NavigationTypeRedirect:
        return NavigationKind::Redirect;
    default:
        return NavigationKind::Other;
    }
}

bool WebEngineBrowserView::mayNavigate(const QUrl &url, bool isMainFrame, NavigationKind kind)
{
    bool cancel = false;
    emit beforeNavigate(url.toString(), isMainFrame, kind, &cancel);
    return !cancel;
}

bool WebEngineBrowserView::handOffMail(const QUrl &url)
{
    if (!isMailAddress(url))
        return false;
    if (m_services && m_services->desktop)
        m_services->desktop->openUrl(url);
    return true;
}

void WebEngineBrowserView::Navigate(const QString &url, const QByteArray &postData)
{
    const QUrl target = toUrl(url);
    if (handOffMail(target))
        return;
    m_requested = target;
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
    if (m_homePage)
        m_page->load(m_homePage());
}

void WebEngineBrowserView::GoBack()
{
    // The engine shows a page's source in place of the page's own entry, so Back from
    // the source returns to the page it was taken from.
    const QUrl shown = m_page->url();
    if (shown.scheme().compare(QLatin1String("view-source"), Qt::CaseInsensitive) == 0) {
        const QUrl page(shown.toString().mid(int(qstrlen("view-source:"))));
        if (page.isValid() && !page.isEmpty()) {
            m_page->load(page);
            return;
        }
    }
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

QString WebEngineBrowserView::requestedURL() const
{
    if (!m_page->url().isEmpty())
        return {};
    const QUrl asked = m_page->requestedUrl();
    return (asked.isEmpty() ? m_requested : asked).toString();
}

bool WebEngineBrowserView::freeze()
{
    using State = QWebEnginePage::LifecycleState;
    if (m_page->lifecycleState() == State::Frozen)
        return true;
    // The engine recommends staying active for a visible or audible page; full screen is ours.
    if (m_fullScreen || m_page->recentlyAudible() || m_page->recommendedState() == State::Active)
        return false;
    m_page->setLifecycleState(State::Frozen);
    return m_page->lifecycleState() == State::Frozen;
}

void WebEngineBrowserView::resume()
{
    if (m_page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        m_page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

bool WebEngineBrowserView::frozen() const
{
    return m_page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen;
}

QString WebEngineBrowserView::LocationName() const
{
    return m_page->title();
}

QWidget *WebEngineBrowserView::widget() const
{
    return m_view.data();
}

void WebEngineBrowserView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    const QUrl url = request.requestedUrl();
    if (isMailAddress(url)) {
        // A mail link opening a new window gets no page; a script may not start the mail
        // program on its own.
        if (request.isUserInitiated())
            handOffMail(url);
        return;
    }
    if (PageOpening::isExternalScheme(url, m_page->profile())) {
        openExternal(url, request.isUserInitiated());
        return;
    }
    // Without a click only a few: the rest are dropped, and the page's window.open gets nothing.
    const bool unrequested = !request.isUserInitiated();
    if (unrequested && !m_popups->take(steadyMs()))
        return;
    BrowserView *target = nullptr;
    // A middle click on a link asks for a page behind this one.
    if (request.destination() == QWebEngineNewWindowRequest::InNewBackgroundTab)
        emit newBackgroundPage(&target);
    else
        emit newWindow(&target);
    if (!target)
        return;
    // The engine opens the pop-up in the view it is handed, this one included (its content is
    // then replaced), so the navigation keeps its method, body and the page that started it.
    if (target == this) {
        openInFreshPage(request);
        return;
    }
    if (auto *view = qobject_cast<WebEngineBrowserView *>(target)) {
        if (unrequested)
            view->m_popups = m_popups;
        view->adoptNewWindow(request);
    }
}

void WebEngineBrowserView::openExternal(const QUrl &url, bool userActed)
{
    ViewDialogs *d = dialogs();
    if (!userActed || !d || !m_services->desktop)
        return;
    // One question per click: a script cannot ask again on the same one.
    m_lastInputMs = -1;
    ExternalProgramPrompt prompt;
    prompt.site = EnginePage::siteName(m_page->url());
    prompt.scheme = url.scheme();
    prompt.title = ViewTexts::text(ViewTexts::Text::ExternalProgramTitle, language());
    prompt.text = ViewTexts::externalProgramText(language(), prompt.site, prompt.scheme);
    QPointer<WebEngineBrowserView> alive(this);
    const bool open = d->askExternalProgram(prompt);
    if (open && alive && m_services->desktop)
        m_services->desktop->openUrl(url);
}

bool WebEngineBrowserView::userJustActed() const
{
    return m_lastInputMs >= 0 && steadyMs() - m_lastInputMs <= UserActionMs;
}

bool WebEngineBrowserView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine draws into a child it adds later; the user's input goes there.
        if (watched == m_view.data()) {
            if (QObject *child = static_cast<QChildEvent *>(event)->child())
                child->installEventFilter(this);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        m_lastInputMs = steadyMs();
        break;
    case QEvent::Hide:
        if (auto *drawing = qobject_cast<QQuickWidget *>(watched))
            takeLatePictures(drawing);
        break;
    default:
        break;
    }
    return BrowserView::eventFilter(watched, event);
}

void WebEngineBrowserView::newPageModeChanged(bool on)
{
    setNewPageScript(m_page, on);
}

void WebEngineBrowserView::setNewPageScript(EnginePage *page, bool on)
{
    QWebEngineScriptCollection &scripts = page->scripts();
    for (const QWebEngineScript &old : scripts.find(NewPageScriptName))
        scripts.remove(old);
    const QString source = PageOpening::newPageModeSwitch(on) + PageOpening::newPageModeScript();
    if (on) {
        QWebEngineScript script;
        script.setName(NewPageScriptName);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(source);
        scripts.insert(script);
    }
    // The document shown now follows at once. A page that has shown nothing yet is left alone:
    // a script run in its empty first document starts a renderer for it, which a page waiting
    // to be shown would keep for nothing, and which keeps it from its site's shared renderer.
    if (!page->url().isEmpty())
        page->runJavaScript(source, QWebEngineScript::ApplicationWorld);
}

QByteArray WebEngineBrowserView::historyState() const
{
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << *m_page->history();
    return out.status() == QDataStream::Ok ? state : QByteArray();
}

bool WebEngineBrowserView::restoreHistory(const QByteArray &state)
{
    if (state.isEmpty())
        return false;
    QDataStream in(state);
    in >> *m_page->history();
    return in.status() == QDataStream::Ok && m_page->history()->count() > 0;
}

void WebEngineBrowserView::adoptNewWindow(QWebEngineNewWindowRequest &request)
{
    request.openIn(m_page);
}

void WebEngineBrowserView::signIn(const QUrl &url, QAuthenticator *authenticator,
                                  const QString &proxyHost)
{
    AuthPrompt prompt;
    prompt.proxy = !proxyHost.isEmpty();
    prompt.site = prompt.proxy ? proxyHost : EnginePage::siteName(url);
    prompt.realm = authenticator->realm();
    prompt.title = ViewTexts::text(ViewTexts::Text::SignInTitle, language());
    prompt.text = ViewTexts::signInText(language(), prompt.site, prompt.realm, prompt.proxy);
    std::optional<Credentials> answer;
    if (ViewDialogs *d = dialogs()) {
        QPointer<WebEngineBrowserView> alive(this);
        answer = d->askCredentials(prompt);
        // The page went away while the dialog was open; so did its request.
        if (!alive)
            return;
    }
    if (!answer) {
        // A null authenticator cancels: the page shows the site's own refusal.
        *authenticator = QAuthenticator();
        return;
    }
    authenticator->setUser(answer->user);
    authenticator->setPassword(answer->password);
}

void WebEngineBrowserView::onCertificateError(const QWebEngineCertificateError &error)
{
    QWebEngineCertificateError pending = error;
    // Nothing is accepted unless the user says so; without a dialog the site is refused.
    ViewDialogs *d = dialogs();
    if (!d) {
        pending.rejectCertificate();
        return;
    }
    pending.defer();
    CertificatePrompt prompt;
    prompt.host = pending.url().host();
    prompt.reason = ViewTexts::certificateReason(language(), problemOf(pending.type()));
    prompt.address = pending.url().toDisplayString();
    prompt.overridable = pending.isOverridable();
    prompt.title = ViewTexts::text(ViewTexts::Text::CertificateTitle, language());
    prompt.text = ViewTexts::certificateText(language(), prompt.host, prompt.reason, prompt.address,
                                             prompt.overridable);
    QPointer<WebEngineBrowserView> alive(this);
    const bool proceed = d->askCertificate(prompt) && prompt.overridable;
    // The engine remembers an accepted certificate for this run only.
    if (proceed) {
        pending.acceptCertificate();
        return;
    }
    pending.rejectCertificate();
    if (alive)
        m_refusedAddress = pending.url();
}

void WebEngineBrowserView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (m_refusedAddress.isEmpty() || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    const QUrl refused = std::exchange(m_refusedAddress, QUrl());
    // The refused site's error page has replaced the page: going back shows the page the user
    // came from. A page that had nothing before keeps the error page.
    if (info.url() == refused && info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
        m_page->history()->canGoBack()) {
        QTimer::singleShot(0, this, [this] { m_page->triggerAction(QWebEnginePage::Back); });
    }
}

void WebEngineBrowserView::onPermissionRequested(const QUrl &origin, int feature)
{
    const auto engineFeature = QWebEnginePage::Feature(feature);
    QPointer<QWebEnginePage> page = m_page;
    const auto reply = [page, origin, engineFeature](bool allowed) {
        if (page)
            page->setFeaturePermission(origin, engineFeature,
                                       allowed ? QWebEnginePage::PermissionGrantedByUser
                                               : QWebEnginePage::PermissionDeniedByUser);
    };
    if (!m_services || !m_services->permissions) {
        reply(false);
        return;
    }
    m_services->permissions->request(origin, featureOf(engineFeature), reply);
}

void WebEngineBrowserView::onFullScreenRequested(QWebEngineFullScreenRequest request)
{
    if (request.toggleOn()) {
        if (m_fullScreen) {
            request.accept();
            return;
        }
        request.accept();
        m_fullScreen = std::make_unique<FullScreenWindow>(
            m_page, m_view, ViewTexts::text(ViewTexts::Text::FullScreenNotice, language()));
        return;
    }
    request.accept();
    m_fullScreen.reset();
}

void WebEngineBrowserView::addZoomKeys()
{
    const auto add = [this](const QList<QKeySequence> &keys,
                            const std::function<qreal(qreal)> &step) {
        auto *action = new QAction(m_view);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this,
                [this, step] { m_page->setZoomFactor(step(m_page->zoomFactor())); });
        m_view->addAction(action);
    };
    // Ctrl+= is the same key as Ctrl++ without Shift on most keyboards.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        ZoomSteps::zoomIn);
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, ZoomSteps::zoomOut);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](qreal) { return ZoomSteps::Normal; });
}

void WebEngineBrowserView::showContextMenu(const QPoint &position)
{
    const QWebEngineContextMenuRequest *request = m_view->lastContextMenuRequest();
    if (!request)
        return;
    PageMenuContext context;
    context.linkUrl = request->linkUrl();
    if (request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage)
        context.imageUrl = request->mediaUrl();
    context.editable = request->isContentEditable();
    context.hasSelection = !request->selectedText().isEmpty();
    context.canGoBack = m_page->history()->canGoBack();
    context.canGoForward = m_page->history()->canGoForward();

    const QUrl link = context.linkUrl;
    auto *menu = new PageContextMenu(context, language(), m_view);
    connect(menu, &PageContextMenu::chosen, this,
            [this, link](PageMenuItem item) { runMenuItem(item, link); });
    menu->popup(m_view->mapToGlobal(position));
}

void WebEngineBrowserView::runMenuItem(PageMenuItem item, const QUrl &link)
{
    switch (item) {
    case PageMenuItem::OpenLinkInNewPage:
        if (m_services && m_services->openInNewPage)
            m_services->openInNewPage(link.toString());
        break;
    case PageMenuItem::SendMail:
        handOffMail(link);
        break;
    case PageMenuItem::CopyLink: {
        auto *data = new QMimeData;
        data->setUrls({link});
        data->setText(link.toString(QUrl::FullyEncoded));
        QGuiApplication::clipboard()->setMimeData(data);
        break;
    }
    case PageMenuItem::SaveImage:
        // The engine raises a download for the image: the save dialog and downloads window.
        m_page->triggerAction(QWebEnginePage::DownloadImageToDisk);
        break;
    case PageMenuItem::Cut:
        m_page->triggerAction(QWebEnginePage::Cut);
        break;
    case PageMenuItem::Copy:
        m_page->triggerAction(QWebEnginePage::Copy);
        break;
    case PageMenuItem::Paste:
        m_page->triggerAction(QWebEnginePage::Paste);
        break;
    case PageMenuItem::Back:
        GoBack();
        break;
    case PageMenuItem::Forward:
        GoForward();
        break;
    case PageMenuItem::Reload:
        Refresh();
        break;
    case PageMenuItem::Separator:
        break;
    }
}

BrowserView *WebEngineViewFactory::createView()
{
    return new WebEngineBrowserView(m_profile, m_homePage, m_services);
}
