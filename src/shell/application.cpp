#include "shell/application.h"

#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "companions/companionsfeature.h"
#include "companions/exitsequence.h"
#include "companions/frmdl.h"
#include "custom/selangdialog.h"
#include "downloads/downloadmanager.h"
#include "engine/browserservices.h"
#include "engine/webenginebrowserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "platform/singleinstance.h"
#include "services/defaultbrowser.h"
#include "services/frmsetdef.h"
#include "shell/assembly.h"
#include "shell/handoffcodec.h"
#include "shell/mainwindow.h"
#include "shell/messageboxprompter.h"
#include "shell/splashwindow.h"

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
    m_app.reset();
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
    m_prompter = std::make_unique<MessageBoxPrompter>();

    if (m_settings->number(SelangDialog::Run) == 0) {
        SelangDialog selang(*m_settings);
        selang.exec();
    }
    m_language = std::make_unique<Language>(*m_settings);
    if (m_settings->number(DefaultBrowser::CheckDefault) == 1) {
        const DefaultBrowser browser(DefaultBrowser::Locations::fromEnvironment(),
                                     QCoreApplication::applicationFilePath());
        if (!browser.IsDefaultBrowser()) {
            FrmSetdef prompt(*m_settings, *m_language, browser);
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

    // Downloads, sign-in, certificate warnings, permissions and the pages' dialogs.
    const auto openInNewPage = [this](const QString &url) {
        if (m_app)
            m_app->pages().gotopage(PageSet::NewPage, url);
    };
    m_services = std::make_unique<BrowserServices>(m_profile, *m_language, openInNewPage);

    const ServiceEndpoints endpoints(*m_settings);
    const QUrl homePage = endpoints.makerHomePage();
    m_factory = std::make_unique<WebEngineViewFactory>(
        m_profile, [homePage] { return homePage; }, m_services->viewServices());
    DownloadManager *downloads = m_services->downloads();
    m_app = std::make_unique<Assembly>(Assembly::Inputs{
        *m_settings, *m_language, *m_prompter, *m_factory, m_paths.appPath, m_paths.registryFile(),
        DefaultBrowser::Locations::fromEnvironment(), QCoreApplication::applicationFilePath(),
        [downloads] { downloads->showWindow(); }});
    m_prompter->setParent(&m_app->window());
    m_app->companions().exitSequence().setStep(ExitSequence::Step::Unload, [this] {
        m_instance.reset();
        m_app->companions().dropZone().RemoveTrayIcon();
        // Not quit(): that first asks every window to close, and ours never agree.
        QCoreApplication::exit(0);
    });

    auto status = [this](const QString &text) {
        if (m_splash)
            m_splash->setStatus(text);
    };
    m_app->load(status);
    QTimer::singleShot(0, this, [this, status] {
        m_app->deferredStartup(status, [this] {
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
            if (m_app && m_app->window().loadFinished())
                openHandedAddress(action.address);
            else
                m_pendingAddresses.append(action.address); // opened after the start page
        }
        if (m_app && m_app->window().loadFinished()) {
            m_app->window().raiseFromHandoff();
            m_app->companions().dropZone().SETWINPOS();
        }
    }
}

void Application::openHandedAddress(const QString &address)
{
    m_app->pages().OpenAsCurrentPage(address);
}

void Application::fail(const QString &description)
{
    const QString text = QStringLiteral("启动 ") + VersionInfo::productName()
                         + QStringLiteral(" 时出现问题，") + description
                         + QStringLiteral("，程序无法继续运行，请与软件作者联系解决。");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBoxPrompter().inform(text, Prompter::Icon::Critical);
}
