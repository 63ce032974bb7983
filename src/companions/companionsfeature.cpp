/*
 * Wires the collect panel, the drop zone and the tray menu into the main window's actions and
 * frame. The constructor loads coll.txt and routes text dropped on the drop zone through the drop
 * rules into the panel. bind() must run before load(), startup(), attach() and the tray menu,
 * since they all use the registry it stores. Tray items run their commands one event-loop turn
 * later through later(). At exit, saveState() stores the panel's and drop zone's places and
 * saveFiles() writes the collected text.
 */
#include "companions/companionsfeature.h"

#include "commands/helpcommands.h"

#include "base/actionregistry.h"
#include "base/frame.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "companions/collecttext.h"
#include "pages/droprules.h"
#include "pages/pageset.h"
#include "companions/collectpanel.h"
#include "companions/dropzone.h"
#include "companions/dropzoneplace.h"
#include "companions/loadactivity.h"
#include "companions/traymenu.h"
#include "platform/filenames.h"
#include "platform/trayicon.h"

#include <QAction>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

using Action::Kind;
using Action::Owner;

// Rows with no owner go in the main window's menus; TrayMenu rows make up the tray's own menu, and
// bind() gives each of them a handler.
const Action::Row Rows[] = {
    {.name = "viewdrop", .parent = "ViewMnu", .kind = Kind::Check, .english = "&Drop Zone\u3000\u3000\u3000Ctrl+Y", .chinese = "悬浮窗(&D)\u3000\u3000\u3000\u3000Ctrl+Y", .key = "Ctrl+Y", .windowKey = true},
    {.name = "viewcollpanel", .parent = "ViewMnu", .kind = Kind::Check, .english = "Co&llect Window\u3000Ctrl+G", .chinese = "信息收集面板(&J)\u3000Ctrl+G", .key = "Ctrl+G", .windowKey = true},
    {.name = "editcoll", .parent = "EditMnu", .english = "Co&llect", .chinese = "收集(&L)", .key = "Ctrl+J", .windowKey = true},
    {.name = "exitmnu", .parent = "FileMnu", .english = "E&xit", .chinese = "退出(&X)", .key = "Ctrl+Q"},
    // The tray menu; the dial-up, address query and options areas add their own rows.
    {.owner = Owner::TrayMenu, .name = "showhide", .english = "Show/Hide Main", .chinese = "打开/隐藏 Velaro"},
    {.owner = Owner::TrayMenu, .name = "drop", .kind = Kind::Check, .english = "Drop Zone", .chinese = "显示悬浮窗"},
    {.owner = Owner::TrayMenu, .name = "web", .english = "Software Homepage", .chinese = "Brightfield主页"},
    {.owner = Owner::TrayMenu, .name = "email", .english = "Mail to Author...", .chinese = "发送 Email 给作者..."},
    {.owner = Owner::TrayMenu, .name = "bbs", .english = "Software BBS", .chinese = "Brightfield论坛"},
    {.owner = Owner::TrayMenu, .name = "5161", .english = "Advice", .chinese = "用户反馈建议"},
    {.owner = Owner::TrayMenu, .name = "about", .english = "About...", .chinese = "关于Velaro..."},
    {.owner = Owner::TrayMenu, .name = "exit", .english = "Exit", .chinese = "退出"},
};

// The main window's commands the tray's items run.
struct TrayTarget
{
    const char *item;
    CommandName command;
};
// Tray items that open a page: openInWindow() brings the main window up first, and
// prepareTrayMenu() greys each item with its command.
const TrayTarget PageTargets[] = {{"web", HelpCommands::Homepage},
                                  {"bbs", HelpCommands::Forum},
                                  {"5161", HelpCommands::Advice}};

} // namespace

// The collect file is whichever coll.txt in the application folder exists in any letter case.
CompanionsFeature::CompanionsFeature(const Ground &ground, QObject *parent)
    : QObject(parent)
    , m_settings(ground.settings)
    , m_language(ground.language)
    , m_collect(std::make_unique<CollectText>(
          existingPathAnyCase(ground.appPath, QStringLiteral("coll.txt"))))
    , m_mainWindow(ground.dialogParent)
    , m_pages(ground.pages)
    , m_dropZone(std::make_unique<DropZone>(ground.settings))
    , m_loadActivity(std::make_unique<LoadActivity>(ground.pages))
{
    // Loaded before the panel is built, so the panel starts from the text read from the file, or
    // from the hint.
    m_collect->load();
    m_panel = std::make_unique<CollectPanel>(*m_collect, ground.prompter);
    m_panel->setOwner(m_mainWindow);
    m_panel->setFileDialogs(&ground.fileDialogs);
    CollectPanel *panel = m_panel.get();
    PageSet *pageSet = &ground.pages;
    // Each drop on the drop zone goes through the drop rules with the page set; any text piece
    // they hand back is appended to the panel, and into its box when the panel is shown.
    m_dropZone->setDropHandler([pageSet, panel](const DropData &data) {
        DropRules::AcceptDrop(data, *pageSet, [panel](const QString &piece) {
            panel->collect(piece);
        });
    });
    connect(m_loadActivity.get(), &LoadActivity::busyChanged, m_dropZone.get(), &DropZone::setBusy);
    // The tray menu exists only after bind(); a request that comes before it is ignored.
    connect(m_dropZone.get(), &DropZone::trayMenuRequested, this, [this](const QPoint &at) {
        if (m_trayMenu)
            m_trayMenu->popup(at);
    });
}

// Members are released in a set order: the tray menu, which bind() makes the tray icon's context
// menu, goes before the drop zone that owns that icon, and the panel goes in between.
CompanionsFeature::~CompanionsFeature()
{
    m_trayMenu.reset();
    m_panel.reset();
    m_dropZone.reset();
}

std::span<const Action::Row> CompanionsFeature::rows()
{
    return Rows;
}

void CompanionsFeature::bind(ActionRegistry &actions)
{
    // Kept for load(), startup(), attach() and the tray menu, all of which use the registry
    // without a null check.
    m_actions = &actions;
    actions.onToggled("viewdrop", [this](bool shown) { m_dropZone->viewdrop(shown); });
    actions.on("exitmnu", [this] { exit(); });

    // The checkmark is the one switch for the panel: the flag that startup() reads next run is
    // stored here, before the panel shows or hides.
    actions.onToggled("viewcollpanel", [this](bool shown) {
        m_settings.setFlagTF(CollectPanel::CollPanel, shown);
        if (shown)
            m_panel->showPanel();
        else
            m_panel->hidePanel();
    });
    const Command collPanel = actions.command("viewcollpanel");
    // Ctrl+G inside the panel goes through the action, so the checkmark, the stored flag and the
    // panel stay in step.
    connect(m_panel.get(), &CollectPanel::toggleRequested, this, [collPanel] { collPanel.trigger(); });
    connect(m_panel.get(), &CollectPanel::closedByUser, this,
            [this] { m_actions->setChecked("viewcollpanel", false); });
    // An empty selection collects nothing.
    actions.on("editcoll", [this] {
        const QString piece = m_pages.selectedText();
        if (!piece.isEmpty())
            m_panel->collect(piece);
    });

    // Tray items are deferred to the next event-loop turn, so they run only after the tray menu's
    // own handling has returned.
    actions.on("showhide", [this] { later([this] { m_dropZone->ShowHide(); }); });
    const Command viewdrop = actions.command("viewdrop");
    actions.on("drop", [this, viewdrop] { later([viewdrop] { viewdrop.trigger(); }); });
    for (const TrayTarget &target : PageTargets) {
        const Command command = actions.command(target.command);
        actions.on(target.item, [this, command] { later([this, command] { openInWindow(command); }); });
    }
    const Command helpmail = actions.command(HelpCommands::MailAuthor);
    const Command helpabout = actions.command(HelpCommands::About);
    actions.on("email", [this, helpmail] { later([helpmail] { helpmail.trigger(); }); });
    actions.on("about", [this, helpabout] { later([helpabout] { helpabout.trigger(); }); });
    actions.on("exit", [this] { later([this] { exit(); }); });

    m_trayMenu = std::make_unique<TrayMenu>(actions);
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, &CompanionsFeature::prepareTrayMenu);
    // Without a tray icon the menu is still built and can still be popped up by the drop zone's
    // request.
    if (TrayIcon *tray = m_dropZone->trayIcon())
        tray->setContextMenu(m_trayMenu.get());
}

void CompanionsFeature::prepareTrayMenu()
{
    // Called each time the tray menu is about to open, so checkmarks and enabled states reflect
    // the main window's actions at that moment.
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
        follow(target.item, target.command.name);
    // Other areas' tray rows repeat a command of theirs.
    for (const Action::Row *row : m_actions->table().children(Action::Owner::TrayMenu, {})) {
        // Only rows whose triggers name is non-empty follow a command; the others keep their own
        // enabled state.
        if (*row->triggers)
            follow(row->name, row->triggers);
    }
    follow("email", HelpCommands::MailAuthor.name);
    follow("about", HelpCommands::About.name);
}

void CompanionsFeature::later(std::function<void()> command)
{
    // A zero-delay single shot tied to this object, so the command is dropped if the feature is
    // gone by then.
    QTimer::singleShot(0, this, std::move(command));
}

void CompanionsFeature::openInWindow(const Command &command)
{
    // A hidden main window is shown through the drop zone's show/hide before the command runs, so
    // its result appears in a visible window.
    if (m_mainWindow && !m_mainWindow->isVisible())
        m_dropZone->ShowHide();
    command.trigger();
}

void CompanionsFeature::load()
{
    m_actions->setChecked("viewdrop", m_settings.flag(DropZone::Visible));
    // The panel's place in twips; centred on the screen until it has one.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Twips are pixels times 15. Without a screen a 1024 x 768 desktop is assumed, giving 15360 x
    // 11520.
    const QSize desktop = screen ? screen->size() * 15 : QSize(1024 * 15, 768 * 15);
    const QSize size = CollectPanel::InitialSize * 15;
    const int width = m_settings.number(CollectPanel::CollWidth.key(), size.width());
    const int height = m_settings.number(CollectPanel::CollHeight.key(), size.height());
    // The centring defaults use the stored size. On a 1920 x 1080 screen with the initial 5100 x
    // 3645, top is (16200 - 3645) / 2 = 6277 and left is (28800 - 5100) / 2 = 11850.
    const int top = m_settings.number(CollectPanel::CollTop.key(), (desktop.height() - height) / 2);
    const int left = m_settings.number(CollectPanel::CollLeft.key(), (desktop.width() - width) / 2);
    // A stored width or height of zero or less falls back to the initial size, but the centring
    // above has already used that stored value.
    m_panel->setGeometryTwips(QRect(left, top, width > 0 ? width : size.width(),
                                    height > 0 ? height : size.height()));
}

void CompanionsFeature::startup(const StatusLine &)
{
    m_dropZone->AddIconToTray();
    // Follows the checkmark that load() set from the stored setting.
    m_dropZone->setVisible(m_actions->action(QStringLiteral("viewdrop"))->isChecked());
    // A panel left open last run opens again with its checkmark set.
    if (m_settings.flag(CollectPanel::CollPanel)) {
        m_actions->setChecked("viewcollpanel", true);
        m_panel->showPanel();
    }
}

void CompanionsFeature::attach(Frame &frame)
{
    Frame::StatusPanel coll;
    coll.name = "coll";
    coll.width = 360;
    coll.left = true;
    coll.icon = "coll";
    // Clicking the status panel runs the same command as the menu item, so the checkmark and
    // stored flag follow.
    coll.clicked = [collPanel = m_actions->command("viewcollpanel")] { collPanel.trigger(); };
    m_collPanel = frame.addStatusPanel(coll);
    auto retranslate = [this] {
        m_collPanel->setToolTip(
            m_language.pick("Click Show/Hide Collect Window", "单击切换信息收集面板"));
    };
    connect(&m_language, &Language::changed, m_collPanel, retranslate);
    retranslate();

    // Until attach() sets the frame, exit() does nothing.
    m_frame = &frame;
    FrameEvents *events = &frame.frameEvents();
    DropZone *dropZone = m_dropZone.get();
    // Connected with the frame's events object as context, so these links end when that object is
    // destroyed.
    connect(dropZone, &DropZone::showHideRequested, events, [&frame] { frame.ShowHide(); });
    connect(dropZone, &DropZone::mainWindowActivationRequested, events,
            [&frame] { frame.activateIfVisible(); });
    connect(dropZone, &DropZone::exitRequested, events, &FrameEvents::exitRequested);
    // A dialog that covered the drop zone closed, or the window came forward: back on top.
    connect(events, &FrameEvents::dialogClosed, dropZone, &DropZone::SETWINPOS);
    connect(events, &FrameEvents::raisedFromHandoff, dropZone, &DropZone::SETWINPOS);
    // The tray icon is removed when the frame unloads.
    connect(events, &FrameEvents::unloading, dropZone, &DropZone::RemoveTrayIcon);
}

void CompanionsFeature::started()
{
    // Puts the drop zone back in its place on top once the main window has started.
    m_dropZone->SETWINPOS();
}

void CompanionsFeature::saveState(SettingsStore &settings) const
{
    m_panel->saveState(settings);
    // The drop zone's place is stored in twips next to the panel's.
    DropZonePlace::store(settings, m_dropZone->positionTwips());
}

void CompanionsFeature::saveFiles()
{
    // Writes coll.txt only when the text changed; a failed write is not reported here.
    m_panel->saveNow();
}

void CompanionsFeature::exit()
{
    // The exit goes through the frame's events, so the frame runs its own exit handling.
    if (m_frame)
        emit m_frame->frameEvents().exitRequested();
}
