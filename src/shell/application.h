#pragma once

#include "platform/apppaths.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class Assembly;
class BrowserServices;
class HandoffDecoder;
class Language;
class MessageBoxPrompter;
class QWebEngineProfile;
class SettingsStore;
class SingleInstance;
class QTranslator;
class SplashWindow;
class TerminationSignals;
class WebEngineViewFactory;

// The program's start and end: hands the command line to a running instance, or becomes the
// first instance, builds every object once and hands them to each other.
class Application final : public QObject
{
    Q_OBJECT
public:
    explicit Application(QObject *parent = nullptr);
    ~Application() override;

    // Returns the process exit code; starts the event loop when this is the first instance.
    int run(const QString &commandLine);

    // A command line made of a path relative to the current folder names that file absolutely,
    // since the running instance may have been started elsewhere.
    static QString absoluteCommandLine(const QString &commandLine);

    // The engine's switches at start: those given (QTWEBENGINE_CHROMIUM_FLAGS), one renderer per
    // site, and the interface language for the engine's own pages (its error pages).
    static QByteArray engineFlags(const QByteArray &given, int language);

private:
    bool startFirstInstance();
    void loadMainWindow();
    void finishStartup();
    void onHandoff(const QByteArray &codes);
    void openHandedAddress(const QString &address);
    void raiseWindow();
    // A kill, Ctrl+C or a logout without a session manager: saves without asking, then ends.
    void onTerminationRequested();
    // Qt's own texts (file dialogs, standard buttons) in the interface language.
    void useQtTranslation(int language);
    void fail(const QString &description);

    AppPaths m_paths;
    QString m_commandLine;
    // First, so that it goes last: a signal during the shutdown still ends the program cleanly.
    std::unique_ptr<TerminationSignals> m_termination;
    std::unique_ptr<QTranslator> m_qtTranslator;
    bool m_qtTranslationInstalled = false;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<HandoffDecoder> m_decoder;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    std::unique_ptr<Language> m_language;
    // Declared before the pages so that it outlives every view.
    QWebEngineProfile *m_profile = nullptr;
    // Downloads, dialogs and permissions of the profile's pages; gone before the profile.
    std::unique_ptr<BrowserServices> m_services;
    std::unique_ptr<WebEngineViewFactory> m_factory;
    // Every area, the pages and the main window.
    std::unique_ptr<Assembly> m_app;
    QPointer<SplashWindow> m_splash;
    // Hand-offs that came while the program was starting; served once it has started.
    QStringList m_pendingAddresses;
    bool m_pendingRaise = false;
    // The deferred start-up has finished: the window shows what this run will save.
    bool m_started = false;
    bool m_terminating = false;
};
