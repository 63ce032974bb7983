#include "application.h"

#include "custom/selangdialog.h"
#include "handoffcodec.h"
#include "mainwindow.h"
#include "messageboxprompter.h"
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
    m_mainWindow.reset();
    m_events.reset();
    m_pages.reset();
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

    const ServiceEndpoints *endpoints = m_endpoints.get();
    m_factory = std::make_unique<WebEngineViewFactory>(
        m_profile, [endpoints] { return endpoints->makerHomePage(); });
    m_pages = std::make_unique<PageSet>(*m_settings, *m_factory);
    m_events = std::make_unique<PageEvents>(*m_pages);
    m_mainWindow = std::make_unique<MainWindow>(*m_settings, *m_endpoints, *m_pages, *m_events,
                                                *m_prompter, m_paths.appPath);
    m_prompter->setParent(m_mainWindow.get());
    connect(m_mainWindow.get(), &MainWindow::exitRequested, this, &Application::exitSequence);
    connect(m_events.get(), &PageEvents::exitRequested, this, &Application::exitSequence);

    auto status = [this](const QString &text) {
        if (m_splash)
            m_splash->setStatus(text);
    };
    m_mainWindow->load(status);
    QTimer::singleShot(0, this, [this, status] {
        m_mainWindow->deferredStartup(status, [this] {
            if (m_splash)
                m_splash->close();
        }, m_commandLine);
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
        if (m_mainWindow && m_mainWindow->loadFinished())
            m_mainWindow->raiseFromHandoff();
    }
}

void Application::openHandedAddress(const QString &address)
{
    m_pages->OpenAsCurrentPage(address);
}

void Application::exitSequence()
{
    if (m_mainWindow)
        m_mainWindow->savePlacement();
    QApplication::quit();
}

void Application::fail(const QString &description)
{
    const QString text = QStringLiteral("启动 ") + VersionInfo::productName()
                         + QStringLiteral(" 时出现问题，") + description
                         + QStringLiteral("，程序无法继续运行，请与软件作者联系解决。");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBoxPrompter().inform(text, Prompter::Icon::Critical);
}
