#pragma once

#include "base/feature.h"
#include "services/defaultbrowser.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ActionRegistry;
class ActionTable;
class BrowsingCore;
class AddressServices;
class BarsFeature;
class BrowserViewFactory;
class CompanionsFeature;
class FileDialogs;
class InternetOptionsFeature;
class NetworkFeature;
class PageCommandsFeature;
class ShellRunner;
class ToolbarFeature;
class FilterFeature;
class Language;
class MainWindow;
class PageEvents;
class PageSet;
class QWebEngineProfile;
class Prompter;
class ServiceEndpoints;
class SettingsStore;
class UrlFilter;
class WindowBands;

// Builds the program's objects once and hands them to each other: the language and the action
// table with every area's rows, the pages, each area as a feature, and the main window. The
// application and the tests build the program the same way, through here.
class Assembly final
{
public:
    struct Inputs
    {
        SettingsStore &settings;
        // The interface language, read once when the program starts.
        Language &language;
        Prompter &prompter;
        BrowserViewFactory &views;
        QString appPath;
        QString registryFile;
        DefaultBrowser::Locations desktop;
        QString programPath;
        // Tools > Downloads; the engine's downloads window in the program.
        std::function<void()> showDownloads;
        // The pages' engine profile, shared by the explorer bar's views; null: the engine's
        // default one.
        QWebEngineProfile *profile = nullptr;
        // The open and save dialogs; null: the desktop's, over the main window.
        FileDialogs *fileDialogs = nullptr;
        // Starts programs and opens documents; null: the desktop's.
        ShellRunner *shell = nullptr;
    };

    explicit Assembly(Inputs inputs);
    ~Assembly();

    // Every area's rows of the action table.
    static void fillTable(ActionTable &table);

    // The main window's load: folders, layout and every area's stored settings.
    void load(const Feature::StatusLine &status);
    // The deferred start-up: each area's reading, then the first page, the window shown (or
    // kept hidden), the splash closed (closeSplash) and the offer of a crashed run's pages.
    void deferredStartup(const Feature::StatusLine &status,
                         const std::function<void()> &closeSplash, const QString &commandLine);

    SettingsStore &settings() const { return m_in.settings; }
    const ServiceEndpoints &endpoints() const;
    Language &language() const { return m_in.language; }
    ActionRegistry &actions() const { return *m_actions; }
    PageSet &pages() const;
    PageEvents &events() const;
    AddressServices &address() const;
    WindowBands &bands() const { return *m_bands; }
    MainWindow &window() const { return *m_window; }
    UrlFilter &filter() const;
    CompanionsFeature &companions() const { return *m_companions; }
    BarsFeature &bars() const { return *m_bars; }

private:
    void wireExit();
    void wireWindow();
    void offerCrashedRun();

    Inputs m_in;
    std::unique_ptr<ActionTable> m_table;
    std::unique_ptr<ActionRegistry> m_actions;
    std::unique_ptr<DefaultBrowser> m_defaultBrowser;
    std::unique_ptr<BrowsingCore> m_core;
    std::unique_ptr<WindowBands> m_bands;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<FileDialogs> m_ownFileDialogs;
    std::unique_ptr<ShellRunner> m_ownShell;
    // The areas, in the order of their start-up steps; they go before the window.
    std::vector<std::unique_ptr<Feature>> m_features;
    FilterFeature *m_filterFeature = nullptr;
    CompanionsFeature *m_companions = nullptr;
    BarsFeature *m_bars = nullptr;
    PageCommandsFeature *m_commands = nullptr;
    ToolbarFeature *m_toolbar = nullptr;
    NetworkFeature *m_network = nullptr;
    InternetOptionsFeature *m_internet = nullptr;
};
