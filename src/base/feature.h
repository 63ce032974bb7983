#pragma once

#include <QString>

#include <functional>

class ActionRegistry;
class AddressServices;
class ComponentUpdates;
class FileDialogs;
class Frame;
class Language;
class PageEvents;
class PageSet;
class Prompter;
class QWebEngineProfile;
class QWidget;
class ServiceEndpoints;
class SettingsStore;
class ShellRunner;
class WindowBands;

// What every area stands on, handed to each area's constructor as one piece. The objects live as
// long as the areas.
struct Ground
{
    SettingsStore &settings;
    Language &language;
    Prompter &prompter;
    // The pages, their events and the address bar's lists and navigation.
    PageSet &pages;
    PageEvents &events;
    AddressServices &address;
    // The bands' switches and the splitter, several areas' window state.
    WindowBands &bands;
    const ServiceEndpoints &endpoints;
    // The program's data folder, with a trailing slash.
    QString appPath;
    FileDialogs &fileDialogs;
    ShellRunner &shell;
    // The explorer bar pages' component update, between the updater and the bars.
    ComponentUpdates &components;
    // The owner of the areas' dialogs (the main window).
    QWidget *dialogParent = nullptr;
    // The pages' engine profile, shared by the explorer bar's views; null: the engine's default.
    QWebEngineProfile *profile = nullptr;
};

// One area of the program as the window frame sees it. The assembly builds every area from the
// ground, and then calls these in order; an area overrides only what it takes part in.
class Feature
{
public:
    // Writes one line of the start-up progress on the splash.
    using StatusLine = std::function<void(const QString &)>;

    virtual ~Feature() = default;

    // Binds the handlers of the area's actions; once, before the window loads.
    virtual void bind(ActionRegistry &actions) { (void)actions; }
    // Puts the area's bands and status panels into the frame; once, after every area is bound.
    virtual void attach(Frame &frame) { (void)frame; }
    // Applies the stored settings while the window loads, before it first shows.
    virtual void load() {}
    // The same, for an area that writes its steps on the splash.
    virtual void load(const StatusLine &status)
    {
        (void)status;
        load();
    }
    // Reads what the first page needs, before it opens (the deferred start-up). Work the first
    // frame does not need belongs on first use instead.
    virtual void startup(const StatusLine &status) { (void)status; }
    // The start has finished: the first page opened and the splash closed.
    virtual void started() {}
    // Writes the area's keys at exit, inside the exit's one save of the settings file. An area
    // writes only what it has, so a key it leaves out keeps its stored value.
    virtual void saveState(SettingsStore &settings) const { (void)settings; }
    // Writes the area's own files at exit, once every area's state is in the settings.
    virtual void saveFiles() {}
};
