#pragma once

#include "fakebrowserview.h"
#include "fakefiledialogs.h"
#include "fakeshellrunner.h"
#include "fakeprompter.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "platform/settingslock.h"
#include "testenv.h"

#include <QStringList>

#include <functional>
#include <memory>

class ActionRegistry;
class AddressServices;
class Assembly;
class MainWindow;
class PageEvents;
class PageSet;
class QAction;
class QTabBar;

// The program over fake views, built by the program's own assembly, in isolated folders. A test
// writes its settings first, then calls start(); statuses collects the splash texts.
struct MainWindowFixture
{
    MainWindowFixture();
    ~MainWindowFixture();

    // Builds the objects without loading the window.
    void build();
    // Builds (if needed), loads and runs the deferred start-up. beforeDeferred runs between the
    // two.
    void start(const QString &commandLine = {}, const std::function<void()> &beforeDeferred = {});

    FakeBrowserView *view(int position) const;
    // An action of the registry by its control name, else a named action inside the window.
    QAction *action(const char *name) const;
    QTabBar *tabs() const;

    TestEnv env;
    // Written as the program writes it.
    SettingsStore settings{env.settingsFile(), std::make_unique<SettingsLock>()};
    FakeViewFactory factory;
    FakePrompter prompter;
    FakeFileDialogs fileDialogs;
    FakeShellRunner shell;
    int downloadsShown = 0;
    std::unique_ptr<Language> ownLanguage;
    std::unique_ptr<Assembly> app;
    // Parts of the assembly, set by build().
    PageSet *pages = nullptr;
    PageEvents *events = nullptr;
    AddressServices *address = nullptr;
    MainWindow *window = nullptr;
    Language *language = nullptr;
    ActionRegistry *actions = nullptr;
    QStringList statuses;
};
