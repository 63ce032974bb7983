#include "mainwindowfixture.h"

#include "address/addressservices.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"
#include "shell/mainwindow.h"
#include "shell/serviceendpoints.h"

#include <QAction>
#include <QTabBar>

MainWindowFixture::MainWindowFixture() = default;

MainWindowFixture::~MainWindowFixture()
{
    window.reset();
    address.reset();
    events.reset();
    pages.reset();
}

void MainWindowFixture::build()
{
    endpoints = std::make_unique<ServiceEndpoints>(settings);
    pages = std::make_unique<PageSet>(settings, factory);
    events = std::make_unique<PageEvents>(*pages);
    address = std::make_unique<AddressServices>(settings, *endpoints, *pages, *events, prompter,
                                                env.appPath(),
                                                env.configDir() + QStringLiteral("registry.ini"));
    window = std::make_unique<MainWindow>(settings, *endpoints, *pages, *events, *address, prompter,
                                          env.appPath());
}

void MainWindowFixture::start(const QString &commandLine,
                              const std::function<void()> &beforeDeferred)
{
    if (!window)
        build();
    auto status = [this](const QString &text) { statuses << text; };
    window->load(status);
    if (beforeDeferred)
        beforeDeferred();
    window->deferredStartup(status, [this] { statuses << QStringLiteral("splash closed"); },
                            commandLine);
}

FakeBrowserView *MainWindowFixture::view(int position) const
{
    return static_cast<FakeBrowserView *>(pages->viewAt(position));
}

QAction *MainWindowFixture::action(const char *name) const
{
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

QTabBar *MainWindowFixture::tabs() const
{
    return window->findChild<QTabBar *>(QStringLiteral("Tab1"));
}
