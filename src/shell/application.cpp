#include "shell/application.h"

#include "base/language.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "custom/languagechoicedialog.h"
#include "downloads/downloadmanager.h"
#include "engine/browserservices.h"
#include "engine/enginedrawing.h"
#include "engine/webenginebrowserview.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "platform/settingslock.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "services/defaultbrowser.h"
#include "services/defaultbrowserquestion.h"
#include "shell/assembly.h"
#include "shell/handoffcodec.h"
#include "shell/lifecycle.h"
#include "shell/mainwindow.h"
#include "shell/messageboxprompter.h"
#include "shell/splashwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWebEngineProfile>

#include <algorithm>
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

QByteArray Application::engineFlags(const QByteArray &given, int language)
{
    QByteArrayList flags;
    for (const QByteArray &flag : given.split(' ')) {
        // The interface language decides the engine's own pages; a switch given by the caller
        // stays otherwise.
        if (!flag.isEmpty() && !flag.startsWith("--lang="))
            flags << flag;
    }
    // Pages of one site share a renderer; pages of different sites stay apart. Without the
    // second switch this engine puts every site in the one shared process.
    for (const QByteArray &model : {QByteArray("--process-per-site"),
                                    QByteArray("--site-per-process")}) {
        if (!flags.contains(model))
            flags << model;
    }
    // No idle renderer kept warm for the next site: it costs memory for as long as the program
    // runs, to save a moment on a new site's first page.
    const QByteArray disabled("--disable-features=");
    const QByteArray noSpare("SpareRendererForSitePerProcess");
    const auto features = std::find_if(flags.begin(), flags.end(), [&](const QByteArray &flag) {
        return flag.startsWith(disabled);
    });
    if (features == flags.end())
        flags << disabled + noSpare;
    else if (!features->mid(disabled.size()).split(',').contains(noSpare))
        *features += ',' + noSpare;
    flags << (language == Language::English ? QByteArray("--lang=en-US")
                                            : QByteArray("--lang=zh-CN"));
    return flags.join(' ');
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
    m_termination = std::make_unique<TerminationSignals>();
    connect(m_termination.get(), &TerminationSignals::terminationRequested, this,
            &Application::onTerminationRequested);
    m_decoder = std::make_unique<HandoffDecoder>();
    connect(m_instance.get(), &SingleInstance::codesReceived, this, &Application::onHandoff);

    m_settings = std::make_unique<SettingsStore>(m_paths.settingsFile(),
                                                 std::make_unique<SettingsLock>());
    m_prompter = std::make_unique<MessageBoxPrompter>();
    useQtTranslation(m_settings->number(Language::softlang));

    // A termination during these questions ends their event loop; they stay unanswered and come
    // back at the next start.
    if (m_settings->number(LanguageChoiceDialog::Run) == 0) {
        LanguageChoiceDialog selang(*m_settings);
        selang.exec();
        if (m_terminating)
            return false;
    }
    m_language = std::make_unique<Language>(*m_settings);
    useQtTranslation(m_language->value());
    connect(m_language.get(), &Language::changed, this, &Application::useQtTranslation);
    if (m_settings->number(DefaultBrowser::CheckDefault) == 1) {
        const DefaultBrowser browser(DefaultBrowser::Locations::fromEnvironment(),
                                     QCoreApplication::applicationFilePath());
        if (!browser.IsDefaultBrowser()) {
            DefaultBrowserQuestion prompt(*m_settings, *m_language, browser);
            prompt.exec();
            if (m_terminating)
                return false;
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
    if (m_terminating)
        return;
    // The engine starts with the first profile: it learns its switches now.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), m_language->value()));
    EngineDrawing::chooseFor(EngineDrawing::openGLRenderer());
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

    // The user's own home page, read when it is asked for, so a change applies at once.
    const SettingsStore *settings = m_settings.get();
    m_factory = std::make_unique<WebEngineViewFactory>(
        m_profile, [settings] { return ServiceEndpoints::homePage(*settings); },
        m_services->viewServices());
    DownloadManager *downloads = m_services->downloads();
    m_app = std::make_unique<Assembly>(Assembly::Inputs{
        *m_settings, *m_language, *m_prompter, *m_factory, m_paths.appPath, m_paths.registryFile(),
        DefaultBrowser::Locations::fromEnvironment(), QCoreApplication::applicationFilePath(),
        [downloads] { downloads->showWindow(); }, m_profile});
    m_prompter->setParent(&m_app->window());
    m_app->lifecycle().setStep(Lifecycle::Step::Unload, [this] {
        m_instance.reset();
        // The areas let go of what the desktop shows for them: the tray icon.
        emit m_app->window().frameEvents().unloading();
        // The files this run created, now written for the last time.
        m_paths.restrictToOwner();
        // Not quit(): that first asks every window to close, and ours never agree.
        QCoreApplication::exit(0);
    });

    auto status = [this](const QString &text) {
        if (m_splash)
            m_splash->setStatus(text);
    };
    m_app->load(status);
    QTimer::singleShot(0, this, [this, status] {
        if (m_terminating)
            return;
        m_app->deferredStartup(status, [this] {
            if (m_splash)
                m_splash->close();
        }, m_commandLine);
        finishStartup();
    });
}

void Application::finishStartup()
{
    // A termination that came while the start-up waited on a question ends the program instead.
    if (m_terminating)
        return;
    m_started = true;
    // Opened after the start page, in the order they came.
    while (!m_pendingAddresses.isEmpty() && !m_terminating)
        openHandedAddress(m_pendingAddresses.takeFirst());
    if (std::exchange(m_pendingRaise, false) && !m_terminating)
        raiseWindow();
}

void Application::onHandoff(const QByteArray &codes)
{
    const QList<HandoffAction> actions = m_decoder->feed(codes);
    for (const HandoffAction &action : actions) {
        if (!m_started) {
            if (action.kind == HandoffAction::Kind::Open)
                m_pendingAddresses.append(action.address);
            // A start while the window is not there yet still wants to see it.
            m_pendingRaise = true;
            continue;
        }
        if (action.kind == HandoffAction::Kind::Open)
            openHandedAddress(action.address);
        raiseWindow();
    }
}

void Application::openHandedAddress(const QString &address)
{
    m_app->pages().OpenAsCurrentPage(address);
}

void Application::raiseWindow()
{
    m_app->window().raiseFromHandoff();
}

void Application::onTerminationRequested()
{
    // A signal repeated while the first is handled starts nothing more.
    if (std::exchange(m_terminating, true))
        return;
    if (!m_started) {
        // Still starting (the first-run questions, the splash, the start-up's own questions):
        // nothing of this run needs saving. The lists and the last visit are as they were read,
        // the user has not placed the window, and a crash journal of an earlier run stays to be
        // offered at the next start; the settings store wrote each value as it was set.
        // Running the exit steps now could only write a half-built window's state.
        QCoreApplication::exit(0);
        return;
    }
    // As at the end of a session that cannot wait for an answer: no question, everything saved,
    // then the unload, which ends the event loop with 0. An exit question that is open closes
    // unanswered; an exit already under way finishes by itself.
    Lifecycle &lifecycle = m_app->lifecycle();
    lifecycle.commitData([] { return false; });
    lifecycle.Unload();
}

void Application::useQtTranslation(int language)
{
    const bool chinese = language == Language::Chinese;
    if (chinese == m_qtTranslationInstalled)
        return;
    if (!chinese) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslationInstalled = false;
        return;
    }
    if (!m_qtTranslator) {
        auto translator = std::make_unique<QTranslator>();
        // From the distribution (qt6-translations-l10n); without it Qt's texts stay English.
        if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        m_qtTranslator = std::move(translator);
    }
    m_qtTranslationInstalled = QCoreApplication::installTranslator(m_qtTranslator.get());
}

void Application::fail(const QString &description)
{
    const QString text = QStringLiteral("启动 ") + VersionInfo::productName()
                         + QStringLiteral(" 时出现问题，") + description
                         + QStringLiteral("，程序无法继续运行，请与软件作者联系解决。");
    std::fprintf(stderr, "%s\n", qPrintable(text));
    MessageBoxPrompter().inform(text, Prompter::Icon::Critical);
}
