#pragma once

#include <QString>

#include <array>
#include <functional>
#include <vector>

class Feature;
class Language;
class Prompter;
class SettingsStore;

// The program's end. Every way out (File > Exit, closing the drop zone, the deferred exit of a
// page) asks the exit question here, and on Yes the steps run in a fixed order, each whatever
// happened in the ones before, ending with the unload that quits.
class Lifecycle final
{
public:
    enum class Step {
        Savehist,      // the address lists
        SaveLastVisit, // the open pages
        StoreSettings, // every area's saveState
        SaveFiles,     // every area's saveFiles (the collected text)
        SavePlacement, // the main window's placement, as its close handling stores it
        Unload,        // the hand-off window, the tray icon, then the event loop ends
    };

    Lifecycle(SettingsStore &settings, const Language &language, Prompter &prompter);

    // Sets what one of the shell's steps does; the areas' steps cannot be replaced.
    void setStep(Step step, std::function<void()> run);
    // The areas whose state and files the exit saves, in this order; they outlive the lifecycle.
    void setAreas(std::vector<Feature *> areas);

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

private:
    void runSteps(bool unload);
    bool questionWaived() const;

    SettingsStore &m_settings;
    const Language &m_language;
    Prompter &m_prompter;
    std::array<std::function<void()>, 6> m_steps;
    std::vector<Feature *> m_areas;
    bool m_asking = false;
    bool m_exiting = false;
};
