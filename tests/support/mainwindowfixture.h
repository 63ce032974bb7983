#pragma once

#include "fakebrowserview.h"
#include "fakeprompter.h"
#include "shell/settingsstore.h"
#include "testenv.h"

#include <QStringList>

#include <functional>
#include <memory>

class AddressServices;
class MainWindow;
class PageEvents;
class PageSet;
class QAction;
class QTabBar;
class ServiceEndpoints;

// The main window over fake views, built as the program builds it, in isolated folders. A test
// writes its settings first, then calls start(); statuses collects the splash texts.
struct MainWindowFixture
{
    MainWindowFixture();
    ~MainWindowFixture();

    // Builds the objects without loading the window.
    void build();
    // Builds (if needed), loads and runs the deferred start-up. beforeDeferred runs between the
    // two, where the program wires what needs the loaded window.
    void start(const QString &commandLine = {}, const std::function<void()> &beforeDeferred = {});

    FakeBrowserView *view(int position) const;
    QAction *action(const char *name) const;
    QTabBar *tabs() const;

    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    FakeViewFactory factory;
    FakePrompter prompter;
    std::unique_ptr<ServiceEndpoints> endpoints;
    std::unique_ptr<PageSet> pages;
    std::unique_ptr<PageEvents> events;
    std::unique_ptr<AddressServices> address;
    std::unique_ptr<MainWindow> window;
    QStringList statuses;
};
