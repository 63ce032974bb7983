#pragma once

#include "base/actiontable.h"
#include "base/feature.h"

#include <QObject>

#include <functional>
#include <memory>
#include <span>

class ActionRegistry;
class CollectText;
class Command;
class ExitSequence;
class FileDialogs;
class CollectPanel;
class TrayMenu;
class DropZone;
class Language;
class QLabel;
class LoadActivity;
class PageSet;
class Prompter;
class SessionEnd;
class SettingsStore;

// The desktop companions: the drop zone with its tray icon (View > Drop Zone) and the tray menu,
// the collect panel (View > 信息收集面板, Edit > 收集) with the collected text, and the program's
// exit (File > Exit, the drop zone's close, the end of the desktop session).
class CompanionsFeature final : public QObject, public Feature
{
    Q_OBJECT
public:
    explicit CompanionsFeature(const Ground &ground, QObject *parent = nullptr);
    ~CompanionsFeature() override;

    static std::span<const Action::Row> rows();

    DropZone &dropZone() const { return *m_dropZone; }
    CollectText &collected() const { return *m_collect; }
    CollectPanel &collectPanel() const { return *m_panel; }
    ExitSequence &exitSequence() const { return *m_exit; }
    // Made by bind(); null before.
    TrayMenu *trayMenu() const { return m_trayMenu.get(); }

    // The main window: the collect panel follows it, and the tray's page commands show it first
    // when it hides.
    // The save dialog of the collect panel's export.
    // The text Edit > 收集 takes (the selection of the address box or of the page).

    void bind(ActionRegistry &actions) override;
    void load() override;
    // The tray icon comes first; the drop zone shows when View > Drop Zone is checked.
    void startup(const StatusLine &status) override;
    // The collect panel's switch in the status bar.
    void attach(Frame &frame) override;
    // The drop zone comes back on top once the window has shown.
    void started() override;
    void fillExitState(ExitState &state) const override;

    // Asks the exit question and, on Yes, ends the program.
    void exit();

private:
    // Runs a tray command once its menu has closed.
    void later(std::function<void()> command);
    // The maker's pages open in the main window, which shows first when it hides.
    void openInWindow(const Command &command);
    void prepareTrayMenu();

    SettingsStore &m_settings;
    const Language &m_language;
    std::unique_ptr<CollectText> m_collect;
    std::unique_ptr<CollectPanel> m_panel;
    std::unique_ptr<TrayMenu> m_trayMenu;
    QWidget *m_mainWindow = nullptr;
    AreaLinks &m_links;
    PageSet &m_pages;
    QLabel *m_collPanel = nullptr;
    std::unique_ptr<DropZone> m_dropZone;
    std::unique_ptr<LoadActivity> m_loadActivity;
    std::unique_ptr<ExitSequence> m_exit;
    std::unique_ptr<SessionEnd> m_sessionEnd;
    ActionRegistry *m_actions = nullptr;
};
