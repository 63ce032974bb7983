#pragma once

#include "base/componentupdates.h"
#include "base/feature.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "fakebrowserview.h"
#include "fakefiledialogs.h"
#include "fakeprompter.h"
#include "fakeshellrunner.h"
#include "shell/browsingcore.h"
#include "testenv.h"
#include "window/windowbands.h"

// The ground one area stands on, over fakes in isolated folders, for the tests that build an
// area by itself:
//   TestGround g;
//   BookmarksFeature feature{g.ground()};
// FeatureFixture (featurefixture.h) builds an area over it, binds it and attaches it to a frame.
struct TestGround
{
    TestEnv env;
    SettingsStore settings{env.settingsFile()};
    Language language{settings};
    FakeViewFactory factory;
    FakePrompter prompter;
    FakeFileDialogs fileDialogs;
    FakeShellRunner shell;
    BrowsingCore core{{settings, prompter, factory, env.appPath(),
                       env.configDir() + QStringLiteral("registry.ini")}};
    WindowBands bands{settings};
    ComponentUpdates components;
    QWidget *dialogParent = nullptr;

    PageSet &pages() const { return core.pages(); }
    Ground ground() { return ground(language); }
    // The same over a language of the test's own, made after it wrote its settings.
    Ground ground(Language &ownLanguage)
    {
        return Ground{settings,      ownLanguage,    prompter,    core.pages(),
                      core.events(), core.address(), bands,       core.endpoints(),
                      env.appPath(), fileDialogs,    shell,       components,
                      dialogParent,  nullptr};
    }
};
