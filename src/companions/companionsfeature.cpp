#include "companions/companionsfeature.h"

#include "base/actionregistry.h"
#include "base/settingsstore.h"
#include "companions/collecttext.h"
#include "companions/droprules.h"
#include "companions/exitsequence.h"
#include "companions/frmcoll.h"
#include "companions/frmdl.h"
#include "companions/loadactivity.h"
#include "companions/taskmnu.h"
#include "platform/filenames.h"
#include "platform/sessionend.h"
#include "platform/trayicon.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

using Action::Kind;
using Action::Owner;

const Action::Row Rows[] = {
    {.name = "viewdrop", .parent = "ViewMnu", .order = 430, .kind = Kind::Check, .english = "&Drop Zone\u3000\u3000\u3000Ctrl+Y", .chinese = "悬浮窗(&D)\u3000\u3000\u3000\u3000Ctrl+Y"},
    {.name = "viewcollpanel", .parent = "ViewMnu", .order = 440, .kind = Kind::Check, .english = "Collect &Panel", .chinese = "信息收集面板(&J)", .key = "Ctrl+G"},
    {.name = "editcoll", .parent = "EditMnu", .order = 80, .english = "Co&llect", .chinese = "收集(&L)", .key = "Ctrl+J"},
    {.parent = "FileMnu", .order = 850, .kind = Kind::Separator},
    {.name = "exitmnu", .parent = "FileMnu", .order = 900, .english = "E&xit", .chinese = "退出(&X)", .key = "Ctrl+Q"},
    // The tray menu; dial-up (30), the address query (40) and the options (90) join it when the
    // program has them.
    {.owner = Owner::TrayMenu, .name = "showhide", .order = 10, .english = "Show/Hide Main", .chinese = "打开/隐藏 Velaro"},
    {.owner = Owner::TrayMenu, .order = 15, .kind = Kind::Separator},
    {.owner = Owner::TrayMenu, .name = "drop", .order = 20, .kind = Kind::Check, .english = "Drop Zone", .chinese = "显示悬浮窗"},
    {.owner = Owner::TrayMenu, .order = 45, .kind = Kind::Separator},
    {.owner = Owner::TrayMenu, .name = "web", .order = 50, .english = "Software Homepage", .chinese = "Brightfield主页"},
    {.owner = Owner::TrayMenu, .name = "email", .order = 60, .english = "Mail to Author...", .chinese = "发送 Email 给作者..."},
    {.owner = Owner::TrayMenu, .name = "bbs", .order = 70, .english = "Software BBS", .chinese = "Brightfield论坛"},
    {.owner = Owner::TrayMenu, .name = "5161", .order = 80, .english = "Advice", .chinese = "用户反馈建议"},
    {.owner = Owner::TrayMenu, .order = 85, .kind = Kind::Separator},
    {.owner = Owner::TrayMenu, .name = "about", .order = 100, .english = "About...", .chinese = "关于Velaro..."},
    {.owner = Owner::TrayMenu, .order = 105, .kind = Kind::Separator},
    {.owner = Owner::TrayMenu, .name = "exit", .order = 110, .english = "Exit", .chinese = "退出"},
};

// The main window's commands the tray's items run.
struct TrayTarget
{
    const char *item;
    const char *command;
};
const TrayTarget PageTargets[] = {{"web", "helphome"}, {"bbs", "helpbbs"}, {"5161", "HelpFk"}};

} // namespace

CompanionsFeature::CompanionsFeature(SettingsStore &settings, const Language &language,
                                     Prompter &prompter, PageSet &pages, const QString &appPath,
                                     QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_language(language)
    , m_collect(std::make_unique<CollectText>(existingPathAnyCase(appPath, QStringLiteral("coll.txt"))))
    , m_dropZone(std::make_unique<FrmDl>(settings))
    , m_loadActivity(std::make_unique<LoadActivity>(pages))
    , m_exit(std::make_unique<ExitSequence>(settings, language, prompter))
{
    m_collect->load();
    m_panel = std::make_unique<FrmColl>(*m_collect, prompter);
    FrmColl *panel = m_panel.get();
    PageSet *pageSet = &pages;
    m_dropZone->setDropHandler([pageSet, panel](const DropData &data) {
        DropRules::AcceptDrop(data, *pageSet, [panel](const QString &piece) {
            panel->collect(piece);
        });
    });
    connect(m_loadActivity.get(), &LoadActivity::busyChanged, m_dropZone.get(), &FrmDl::setBusy);
    connect(m_dropZone.get(), &FrmDl::exitRequested, this, &CompanionsFeature::exit);
    connect(m_dropZone.get(), &FrmDl::trayMenuRequested, this, [this](const QPoint &at) {
        if (m_trayMenu)
            m_trayMenu->popup(at);
    });
    m_exit->setStep(ExitSequence::Step::SaveCollected, [panel] { panel->saveNow(); });
    // Logging out asks the exit question when the session lets us, and saves in any case.
    ExitSequence *exit = m_exit.get();
    m_sessionEnd = std::make_unique<SessionEnd>(
        [exit](const SessionEnd::AllowsInteraction &allows) { return exit->commitData(allows); },
        [exit] { exit->Unload(); });
}

CompanionsFeature::~CompanionsFeature()
{
    m_sessionEnd.reset();
    m_trayMenu.reset();
    m_panel.reset();
    m_dropZone.reset();
}

std::span<const Action::Row> CompanionsFeature::rows()
{
    return Rows;
}

void CompanionsFeature::setMainWindow(QWidget *window)
{
    m_mainWindow = window;
    m_panel->setOwner(window);
}

void CompanionsFeature::setFileDialogs(FileDialogs *dialogs)
{
    m_panel->setFileDialogs(dialogs);
}

void CompanionsFeature::setSelectionSource(std::function<QString()> selection)
{
    m_selection = std::move(selection);
}

void CompanionsFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    actions.onToggled("viewdrop", [this](bool shown) { m_dropZone->viewdrop(shown); });
    actions.on("exitmnu", [this] { exit(); });

    actions.onToggled("viewcollpanel", [this](bool shown) {
        m_settings.setFlagTF(ExitSettings::CollPanel, shown);
        if (shown)
            m_panel->showPanel();
        else
            m_panel->hidePanel();
    });
    connect(m_panel.get(), &FrmColl::toggleRequested, this,
            [this] { m_actions->trigger(QStringLiteral("viewcollpanel")); });
    connect(m_panel.get(), &FrmColl::closedByUser, this,
            [this] { m_actions->setChecked("viewcollpanel", false); });
    actions.on("editcoll", [this] {
        const QString piece = m_selection ? m_selection() : QString();
        if (!piece.isEmpty())
            m_panel->collect(piece);
    });

    actions.on("showhide", [this] { later([this] { m_dropZone->ShowHide(); }); });
    actions.on("drop", [this] { later([this] { m_actions->trigger(QStringLiteral("viewdrop")); }); });
    for (const TrayTarget &target : PageTargets) {
        const char *command = target.command;
        actions.on(target.item, [this, command] { later([this, command] { openInWindow(command); }); });
    }
    actions.on("email", [this] { later([this] { m_actions->trigger(QStringLiteral("helpmail")); }); });
    actions.on("about", [this] { later([this] { m_actions->trigger(QStringLiteral("helpabout")); }); });
    actions.on("exit", [this] { later([this] { exit(); }); });

    m_trayMenu = std::make_unique<TaskMnu>(actions);
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, &CompanionsFeature::prepareTrayMenu);
    if (TrayIcon *tray = m_dropZone->trayIcon())
        tray->setContextMenu(m_trayMenu.get());
}

void CompanionsFeature::prepareTrayMenu()
{
    const QAction *viewdrop = m_actions->action(QStringLiteral("viewdrop"));
    m_actions->setChecked("drop", viewdrop && viewdrop->isChecked());
    // A tray item is there when the command it runs is.
    auto follow = [this](const char *item, const char *command) {
        QAction *tray = m_actions->action(Action::Owner::TrayMenu, QString::fromLatin1(item));
        const QAction *target = m_actions->action(QString::fromLatin1(command));
        if (tray)
            tray->setEnabled(target && target->isEnabled());
    };
    for (const TrayTarget &target : PageTargets)
        follow(target.item, target.command);
    follow("email", "helpmail");
    follow("about", "helpabout");
}

void CompanionsFeature::later(std::function<void()> command)
{
    QTimer::singleShot(0, this, std::move(command));
}

void CompanionsFeature::openInWindow(const char *command)
{
    if (m_mainWindow && !m_mainWindow->isVisible())
        m_dropZone->ShowHide();
    m_actions->trigger(QString::fromLatin1(command));
}

void CompanionsFeature::load()
{
    m_actions->setChecked("viewdrop", m_settings.flag(FrmDl::DropZone));
    // The panel's place in twips; centred on the screen until it has one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->size() * 15 : QSize(1024 * 15, 768 * 15);
    const QSize size = FrmColl::InitialSize * 15;
    const int width = m_settings.number(ExitSettings::CollWidth.key(), size.width());
    const int height = m_settings.number(ExitSettings::CollHeight.key(), size.height());
    const int top = m_settings.number(ExitSettings::CollTop.key(), (desktop.height() - height) / 2);
    const int left = m_settings.number(ExitSettings::CollLeft.key(), (desktop.width() - width) / 2);
    m_panel->setGeometryTwips(QRect(left, top, width > 0 ? width : size.width(),
                                    height > 0 ? height : size.height()));
}

void CompanionsFeature::startup(const StatusLine &)
{
    m_dropZone->AddIconToTray();
    m_dropZone->setVisible(m_actions->action(QStringLiteral("viewdrop"))->isChecked());
    if (m_settings.flag(ExitSettings::CollPanel)) {
        m_actions->setChecked("viewcollpanel", true);
        m_panel->showPanel();
    }
}

void CompanionsFeature::exit()
{
    m_exit->exit();
}
