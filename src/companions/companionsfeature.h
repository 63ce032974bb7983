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
class FileDialogs;
class CollectPanel;
class TrayMenu;
class DropZone;
class Language;
class QLabel;
class LoadActivity;
class PageSet;
class Prompter;
class SettingsStore;

// The desktop companions: the drop zone with its tray icon (View > Drop Zone) and the tray menu,
// the collect panel (View > 信息收集面板, Edit > 收集) with the collected text, and the ways out
// (File > Exit, the drop zone's close, the tray's exit), which ask the frame for the exit.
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
    // Made by bind(); null before.
    TrayMenu *trayMenu() const { return m_trayMenu.get(); }

    void bind(ActionRegistry &actions) override;
    void load() override;
    // The tray icon comes first; the drop zone shows when View > Drop Zone is checked.
    void startup(const StatusLine &status) override;
    // The collect panel's switch in the status bar; the drop zone shows, hides and activates the
    // main window through the frame, and comes back on top when a dialog closed or the window
    // was raised for a hand-off; the tray icon goes at the unload.
    void attach(Frame &frame) override;
    // The drop zone comes back on top once the window has shown.
    void started() override;
    // The collect panel's switch and place, and the drop zone's position.
    void saveState(SettingsStore &settings) const override;
    // The collected text.
    void saveFiles() override;

private:
    // Runs a tray command once its menu has closed.
    void later(std::function<void()> command);
    // The maker's pages open in the main window, which shows first when it hides.
    void openInWindow(const Command &command);
    void prepareTrayMenu();
    // Asks the frame for the program's exit.
    void exit();

    SettingsStore &m_settings;
    const Language &m_language;
    std::unique_ptr<CollectText> m_collect;
    std::unique_ptr<CollectPanel> m_panel;
    std::unique_ptr<TrayMenu> m_trayMenu;
    QWidget *m_mainWindow = nullptr;
    PageSet &m_pages;
    QLabel *m_collPanel = nullptr;
    std::unique_ptr<DropZone> m_dropZone;
    std::unique_ptr<LoadActivity> m_loadActivity;
    ActionRegistry *m_actions = nullptr;
    // Set by attach(); null before.
    Frame *m_frame = nullptr;
};
