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
class ComponentUpdates;
class BrowserViewFactory;
class Lifecycle;
class MainWindow;
class SessionEnd;

// Builds the program once: the action table with every area's rows, the pages, the main window
// frame, and every area from one list, each from the same ground; then attaches the areas to the
// frame. The application and the tests build the program the same way, through here.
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
    // The deferred start-up: each area's reading, then the first page; once it has loaded (a
    // second at most), the window shown (or kept hidden), the splash closed (closeSplash) and
    // the offer of a crashed run's pages.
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
    // The program's end: the exit question and the steps that save. The application sets its
    // unload.
    Lifecycle &lifecycle() const { return *m_lifecycle; }

    // The area of that type; every area is built once.
    template <typename T>
    T &area() const
    {
        for (const auto &feature : m_features) {
            if (auto *found = dynamic_cast<T *>(feature.get()))
                return *found;
        }
        std::abort();
    }

private:
    void wireExit();
    void offerCrashedRun();

    Inputs m_in;
    std::unique_ptr<ActionTable> m_table;
    std::unique_ptr<ActionRegistry> m_actions;
    std::unique_ptr<BrowsingCore> m_core;
    std::unique_ptr<WindowBands> m_bands;
    std::unique_ptr<ComponentUpdates> m_components;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<FileDialogs> m_ownFileDialogs;
    std::unique_ptr<ShellRunner> m_ownShell;
    // The areas, in the order of their start-up steps; they go before the window.
    std::vector<std::unique_ptr<Feature>> m_features;
    // The areas whose start-up steps run while the first page loads, in the same order.
    std::vector<Feature *> m_laterSteps;
    std::unique_ptr<Lifecycle> m_lifecycle;
    std::unique_ptr<SessionEnd> m_sessionEnd;
};
