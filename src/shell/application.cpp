#include "application.h"

#include "companions/collecttext.h"
#include "companions/droprules.h"
#include "companions/exitsequence.h"
#include "companions/frmdl.h"
#include "companions/loadactivity.h"
#include "companions/sessionend.h"
#include "address/addressservices.h"
#include "custom/selangdialog.h"
#include "handoffcodec.h"
#include "mainwindow.h"
#include "messageboxprompter.h"
#include "pages/browserservices.h"
#include "pages/downloadmanager.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "pages/webenginebrowserview.h"
#include "platform/singleinstance.h"
#include "services/defaultbrowser.h"
#include "services/frmsetdef.h"
#include "serviceendpoints.h"
#include "settingsstore.h"
#include "splashwindow.h"
#include "versioninfo.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineProfile>

#include <cstdio>

Application::Application(QObject *parent)
    : QObject(parent)
{
}

Application::~Application()
{
    m_sessionEnd.reset();
    m_exit.reset();
    m_loadActivity.reset();
    m_dropZone.reset();
    m_mainWindow.reset();
    m_address.reset();
    m_events.reset();
    m_pages.reset();
    m_services.reset();
    delete m_profile;
}

QString Application::absoluteCommandLine(const QString &commandLine)
{
    const QString path = commandLine.trimmed();
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(QLatin1String("://")))
        return commandLine;
    const QFileInfo file(path);
    return file.exists() ? file.absoluteFilePath() : commandLine;
}

int Application::run(const QString &commandLine)
{
    m_commandLine = absoluteCommandLine(commandLine);
    m_paths = AppPaths::resolve(QCoreApplication::applicationDirPath());
    if (!m_paths.create()) {
        fail(QStringLiteral("无法创建文件夹 ") + m_paths.runtimeDir);
        return 1;
    }

    m_instance = std::make_unique<SingleInstance>();
    if (m_instance->claim(m_paths.runtimeDir) == SingleInstance::Role::Second) {
        // A running instance takes the command line; this process ends at once.
        const bool delivered = SingleInstance::sendHandoff(m_paths.runtimeDir,
                                                           encodeHandoff(m_commandLine));
        if (!delivered)
            std::fprintf(stderr, "velaro: the running instance did not answer\n");
        return delivered ? 0 : 1;
    }
    // Role::Alone: the runtime folder cannot be used; run without receiving hand-offs.
    if (!startFirstInstance())
        return 0;
    return QApplication::exec();
}

bool Application::startFirstInstance()
{
    m_decoder = std::make_unique<HandoffDecoder>();
    connect(m_instance.get(), &SingleInstance::codesReceived, this, &Application::onHandoff);

    m_settings = std::make_unique<SettingsStore>(m_paths.settingsFile());
    m_endpoints = std::make_unique<ServiceEndpoints>(*m_settings);
    m_prompter = std::make_unique<MessageBoxPrompter>();

    if (m_settings->number(QStringLiteral("Run"), 0) == 0) {
        SelangDialog selang(*m_settings);
        selang.exec();
    }
    if (m_settings->number(QStringLiteral("CheckDefault"), 1) == 1) {
        const DefaultBrowser browser(DefaultBrowser::Locations::fromEnvironment(),
                                     QCoreApplication::applicationFilePath());
        if (!browser.IsDefaultBrowser()) {
            FrmSetdef prompt(*m_settings, browser);
            prompt.exec();
        }
    }

    buildCompanions();

    m_splash = new SplashWindow;
    m_splash->show();
    m_splash->setStatus(m_splash->status());
    // Loads the main window once the splash has been painted.
    QTimer::singleShot(1, this, &Application::loadMainWindow);
    return true;
}

void Application::loadMainWindow()
{
    // Cookies, cache and site storage persist in the program's own engine profile.
    m_profile = new QWebEngineProfile(QStringLiteral("velaro"));
    m_profile->setPersistentStoragePath(m_paths.appPath + QStringLiteral("engine"));
    m_profile->setCachePath(m_paths.appPath + QStringLiteral("engine/cache"));
    m_profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);

    // Downloads, sign-in, certificate warnings, permissions and the pages' dialogs.
    const auto openInNewPage = [this](const QString &url) {
        if (m_pages)
            m_pages->gotopage(PageSet::NewPage, url);
    };
    m_services = std::make_unique<BrowserServices>(m_profile, *m_settings, openInNewPage);

    const ServiceEndpoints *endpoints = m_endpoints.get();
    m_factory = std::make_unique<WebEngineViewFactory>(
        m_profile, [endpoints] { return endpoints->makerHomePage(); }, m_services->viewServices());
    m_pages = std::make_unique<PageSet>(*m_settings, *m_factory);
    m_events = std::make_unique<PageEvents>(*m_pages);
    m_address = std::make_unique<AddressServices>(*m_settings, *m_endpoints, *m_pages, *m_events,
                                                  *m_prompter, m_paths.appPath,
                                                  m_paths.registryFile());
    m_mainWindow = std::make_unique<MainWindow>(*m_settings, *m_endpoints, *m_pages, *m_events,
                                                *m_address, *m_prompter, m_paths.appPath);
    m_prompter->setParent(m_mainWindow.get());
    wireCompanions();
    connect(m_mainWindow.get(), &MainWindow::downloadsRequested, m_services->downloads(),
            &DownloadManager::showWindow);

    auto status = [this](const QString &text) {
        if (m_splash)
            m_splash->setStatus(text);
    };
    m_mainWindow->load(status);
    QTimer::singleShot(0, this, [this, status] {
        // The tray icon comes first; the drop zone shows when View > Drop Zone is checked.
        m_dropZone->AddIconToTray();
        if (const auto *viewdrop = m_mainWindow->findChild<QAction *>(QStringLiteral("viewdrop")))
            m_dropZone->setVisible(viewdrop->isChecked());
        m_mainWindow->deferredStartup(status, [this] {
            if (m_splash)
                m_splash->close();
        }, m_commandLine);
        m_dropZone->SETWINPOS();
        const QStringList pending = std::exchange(m_pendingAddresses, {});
        for (const QString &address : pending)
            openHandedAddress(address);
    });
}

void Application::onHandoff(const QByteArray &codes)
{
    const QList<HandoffAction> actions = m_decoder->feed(codes);
    for (const HandoffAction &action : actions) {
        if (action.kind == HandoffAction::Kind::Open) {
            if (m_mainWindow && m_mainWindow->loadFinished())
                openHandedAddress(action.address);
            else
                m_pendingAddresses.append(action.address); // opened after the start page
        }
        if (m_mainWindow && m_mainWindow->loadFinished()) {
            m_mainWindow->raiseFromHandoff();
            m_dropZone->SETWINPOS();
        }
    }
}

void Application::openHandedAddress(const QString &address)
{
    m_pages->OpenAsCurrentPage(address);
}

void Application::buildCompanions()
{
    m_collect = std::make_unique<CollectText>(m_paths.appPath + QStringLiteral("coll.txt"));
    m_collect->load();
    m_dropZone = std::make_unique<FrmDl>(*m_settings);
    m_exit = std::make_unique<ExitSequence>(*m_settings, *m_prompter);
}

void Application::wireCompanions()
{
    PageSet *pages = m_pages.get();
    CollectText *collect = m_collect.get();
    m_dropZone->setMainWindow(m_mainWindow.get());
    m_dropZone->setDropHandler([pages, collect](const DropData &data) {
        DropRules::AcceptDrop(data, *pages, [collect](const QString &piece) {
            collect->collect(piece);
        });
    });
    m_loadActivity = std::make_unique<LoadActivity>(*m_pages);
    connect(m_loadActivity.get(), &LoadActivity::busyChanged, m_dropZone.get(), &FrmDl::setBusy);
    if (auto *viewdrop = m_mainWindow->findChild<QAction *>(QStringLiteral("viewdrop")))
        connect(viewdrop, &QAction::triggered, m_dropZone.get(), &FrmDl::viewdrop);

    // Every way out ends in the exit sequence.
    connect(m_mainWindow.get(), &MainWindow::exitRequested, this, &Application::exitSequence);
    connect(m_events.get(), &PageEvents::exitRequested, this, &Application::exitSequence);
    connect(m_dropZone.get(), &FrmDl::exitRequested, this, &Application::exitSequence);
    m_exit->setStateSource([this] {
        ExitState state;
        using Band = MainWindow::Band;
        state.barsHidden = {m_mainWindow->bandHidden(Band::Toolbar),
                            m_mainWindow->bandHidden(Band::AddressBar),
                            m_mainWindow->bandHidden(Band::WindowBar),
                            m_mainWindow->bandHidden(Band::StatusBar)};
        state.spleft = m_mainWindow->splitterPosition();
        state.dropPosition = m_dropZone->positionTwips();
        return state;
    });
    m_exit->setStep(ExitSequence::Step::Savehist,
                    [this] { m_address->Savehist(m_address->historyPath()); });
    m_exit->setStep(ExitSequence::Step::SaveLastVisit,
                    [this] { m_address->SaveLastVisit(m_address->lastVisitPath()); });
    m_exit->setStep(ExitSequence::Step::SaveCollected, [this] { m_collect->save(); });
    m_exit->setStep(ExitSequence::Step::SavePlacement, [this] { m_mainWindow->savePlacement(); });
    m_exit->setStep(ExitSequence::Step::Unload, [this] {
        m_instance.reset();
        m_dropZone->RemoveTrayIcon();
        // Not quit(): that first asks every window to close, and ours never agree.
        QCoreApplication::exit(0);
    });
    // Logging out asks the exit question when the session lets us, and saves in any case.
    m_sessionEnd = std::make_unique<SessionEnd>(*m_exit);
}

void Application::exitSequence()
{
    if (m_exit)
        m_exit->exit();
}

void Application::fail(const QString &description)
{
    const QString text = QStringLiteral("启动 ") + VersionInfo::productName()
                         + QStringLiteral(" 时出现问题，") + description
                         + QStringLiteral("，程序无法继续运行，请与软件作者联系解决。");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBoxPrompter().inform(text, Prompter::Icon::Critical);
}
