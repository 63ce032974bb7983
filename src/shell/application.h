#pragma once

#include "platform/apppaths.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class AddressServices;
class BrowserServices;
class CollectText;
class ExitSequence;
class FrmDl;
class HandoffDecoder;
class LoadActivity;
class MainWindow;
class MessageBoxPrompter;
class PageEvents;
class PageSet;
class QWebEngineProfile;
class ServiceEndpoints;
class SessionEnd;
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
    void buildCompanions();
    void wireCompanions();
    void exitSequence();
    void fail(const QString &description);

    AppPaths m_paths;
    QString m_commandLine;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<HandoffDecoder> m_decoder;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<ServiceEndpoints> m_endpoints;
    std::unique_ptr<MessageBoxPrompter> m_prompter;
    // Declared before the pages so that it outlives every view.
    QWebEngineProfile *m_profile = nullptr;
    // Downloads, dialogs and permissions of the profile's pages; gone before the profile.
    std::unique_ptr<BrowserServices> m_services;
    std::unique_ptr<WebEngineViewFactory> m_factory;
    std::unique_ptr<PageSet> m_pages;
    std::unique_ptr<PageEvents> m_events;
    std::unique_ptr<AddressServices> m_address;
    std::unique_ptr<MainWindow> m_mainWindow;
    // The drop zone, its tray icon and the exit sequence; built before the splash.
    std::unique_ptr<FrmDl> m_dropZone;
    std::unique_ptr<CollectText> m_collect;
    std::unique_ptr<LoadActivity> m_loadActivity;
    std::unique_ptr<ExitSequence> m_exit;
    std::unique_ptr<SessionEnd> m_sessionEnd;
    QPointer<SplashWindow> m_splash;
    QStringList m_pendingAddresses;
};
