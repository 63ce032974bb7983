/*
 * Builds the whole program through Assembly over the fixture's settings and fakes, then keeps
 * pointers to its parts and offers lookups into its window. The pointers are valid only after
 * build(). start() calls build() when needed, then runs load and the deferred start-up, collecting
 * each splash text in statuses.
 */
#include "mainwindowfixture.h"

#include "base/actionregistry.h"
#include "pages/pageset.h"
#include "shell/assembly.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabBar>

MainWindowFixture::MainWindowFixture() = default;

MainWindowFixture::~MainWindowFixture()
{
    // Destroys the assembly first, while the settings, fakes and ownLanguage it was given still
    // exist.
    app.reset();
}

void MainWindowFixture::build()
{
    // Made here, so it reads whatever the test has already written into settings.
    ownLanguage = std::make_unique<Language>(settings);
    app = std::make_unique<Assembly>(Assembly::Inputs{
        settings, *ownLanguage, prompter, factory, env.appPath(), env.configDir() + QStringLiteral("registry.ini"),
        DefaultBrowser::Locations::fromEnvironment(), QCoreApplication::applicationFilePath(),
        [this] { ++downloadsShown; }, nullptr, &fileDialogs, &shell});
    pages = &app->pages();
    events = &app->events();
    address = &app->address();
    window = &app->window();
    language = &app->language();
    actions = &app->actions();
}

void MainWindowFixture::start(const QString &commandLine,
                              const std::function<void()> &beforeDeferred)
{
    if (!app)
        build();
    // load and deferredStartup report through this one collector, so their texts keep their order;
    // the splash-close callback adds "splash closed" when it is called.
    auto status = [this](const QString &text) { statuses << text; };
    app->load(status);
    if (beforeDeferred)
        beforeDeferred();
    app->deferredStartup(status, [this] { statuses << QStringLiteral("splash closed"); },
                         commandLine);
}

FakeBrowserView *MainWindowFixture::view(int position) const
{
    // The cast relies on every view having come from the fixture's FakeViewFactory.
    return static_cast<FakeBrowserView *>(pages->viewAt(position));
}

QAction *MainWindowFixture::action(const char *name) const
{
    if (QAction *item = actions->action(QString::fromLatin1(name)))
        return item;
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

QTabBar *MainWindowFixture::tabs() const
{
    // Looked up by object name; returns null when no tab bar has that name.
    return window->findChild<QTabBar *>(QStringLiteral("Tab1"));
}
