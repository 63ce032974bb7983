#pragma once

#include "base/settingsstore.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

class Language;
class Prompter;

// The keys the exit stores; the windows read them at the next start.
namespace ExitSettings {
inline constexpr SettingKey<bool> showtoolbar{"showtoolbar", false}; // hidden, despite the name
inline constexpr SettingKey<bool> showurlbar{"showurlbar", false};
inline constexpr SettingKey<bool> showwinbar{"showwinbar", false};
inline constexpr SettingKey<bool> showstatusbar{"showstatusbar", false};
inline constexpr SettingKey<int> spleft{"spleft", 3500};
inline constexpr SettingKey<int> DropLeft{"DropLeft", 0}; // default: 600 twips in from the right
inline constexpr SettingKey<int> DropTop{"DropTop", 0};   // default: 600 twips down
inline constexpr SettingKey<bool> CollPanel{"CollPanel", false};
inline constexpr SettingKey<int> CollTop{"CollTop", 0};
inline constexpr SettingKey<int> CollLeft{"CollLeft", 0};
inline constexpr SettingKey<int> CollWidth{"CollWidth", 0};
inline constexpr SettingKey<int> CollHeight{"CollHeight", 0};
inline constexpr SettingKey<int> BrowBar{"BrowBar", 0};
// No exit question.
inline constexpr SettingKey<int> ClsNotTip{"ClsNotTip", 0};
} // namespace ExitSettings

// What the program writes to its settings at exit. A value the program does not have (its
// window part is not there) is left out, so the stored one stays.
struct ExitState
{
    // Hidden flags of the toolbar, the address bar, the window bar and the status bar.
    std::optional<std::array<bool, 4>> barsHidden;
    std::optional<int> spleft;          // the explorer bar splitter's left edge, twips
    std::optional<QPoint> dropPosition; // the drop zone's position, twips
    std::optional<bool> collPanel;      // the collect panel is shown
    std::optional<QRect> collGeometry;  // twips; only while the panel is shown and normal
    std::optional<int> browBar;         // the first explorer bar shown (1 to 5), 0 for none
};

// The program's end. Every way out (File > Exit, closing the drop zone, the deferred exit of a
// page) asks the exit question here, and on Yes the steps run in a fixed order, each whatever
// happened in the ones before, ending with the unload that quits.
class ExitSequence final
{
public:
    enum class Step {
        Savehist,      // the address lists
        SaveLastVisit, // the open pages
        StoreSettings, // built in: the ExitState from the state source
        SaveCollected, // the collected text
        SavePlacement, // the main window's placement, as its close handling stores it
        Unload,        // the hand-off window, the tray icon, then the event loop ends
    };

    ExitSequence(SettingsStore &settings, const Language &language, Prompter &prompter);

    // Sets what a step does; StoreSettings cannot be replaced.
    void setStep(Step step, std::function<void()> run);
    void setStateSource(std::function<ExitState()> source);

    // The exit question in a language (0 English, 1 Chinese; empty for others).
    static QString question(int language);

    // The close request: true when the program may end. No question with ClsNotTip set.
    bool QueryUnload();
    // Runs every step in order; nothing runs twice.
    void Unload();
    // An exit command: asks, then unloads. False when the user said No (nothing is saved), or
    // when an exit is already under way.
    bool exit();
    // The desktop session ends. allowsInteraction is called only when the question is due and
    // tells whether the session lets the program ask. False when the user said No, which asks
    // the session to cancel; otherwise everything but the unload has been saved, and the session
    // ends the process.
    bool commitData(const std::function<bool()> &allowsInteraction);

    bool exiting() const { return m_exiting; }

    // Writes the state's keys in the stored text forms.
    static void storeState(SettingsStore &settings, const ExitState &state);

private:
    void runSteps(bool unload);

    SettingsStore &m_settings;
    const Language &m_language;
    Prompter &m_prompter;
    std::array<std::function<void()>, 6> m_steps;
    std::function<ExitState()> m_stateSource;
    bool m_asking = false;
    bool m_exiting = false;
};
