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
class SplashWindow;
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

private:
    bool startFirstInstance();
    void loadMainWindow();
    void onHandoff(const QByteArray &codes);
    void openHandedAddress(const QString &address);
    void fail(const QString &description);

    AppPaths m_paths;
    QString m_commandLine;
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
    QStringList m_pendingAddresses;
};
