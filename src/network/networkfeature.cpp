/*
 * Builds the network part of the main window from shared inputs. It creates the dial-up monitor,
 * the local address query, the component updater and the version checker, and turns their signals
 * into dialPanelChanged and procPanelChanged. attach adds the two status panels that redraw on
 * those signals, and bind maps the action names of Rows to handlers. load restores the toolshowip
 * check mark and refreshes the dial-up state, and startup turns the address display on or off. The
 * dialer and address windows are held through QPointer, so a window that closed and deleted itself
 * is rebuilt on next use.
 */
#include "network/networkfeature.h"

#include "base/componentupdates.h"
#include "base/frame.h"
#include "pages/pageset.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/plaintext.h"
#include "base/prompter.h"
#include "base/serviceendpoints.h"
#include "base/settingsstore.h"
#include "base/shellrunner.h"
#include "network/clientaddress.h"
#include "network/dialup.h"
#include "network/versioncheckdialog.h"
#include "network/addressquerywindow.h"
#include "network/dialerwindow.h"
#include "network/componentupdatewindow.h"
#include "network/versioncheck.h"

#include <QLabel>
#include <QAction>
#include <QFileInfo>
#include <QIcon>

namespace {

using Action::Kind;

// Each row names an action, the menu it sits under (or the tray menu through owner) and its texts
// in both languages. bind attaches handlers by these same names, and the tray's ip row only
// triggers toolsIPList.
const Action::Row Rows[] = {
    {.name = "toolsIPList", .parent = "ToolMnu", .english = "IP Assign Query...", .chinese = "Kestrel...", .key = "F12", .windowKey = true},
    {.name = "toolUpdate", .parent = "ToolMnu", .english = "&Upgrade Search/Web Mail Function...", .chinese = "更新 搜索/邮件 组件(&U)..."},
    {.name = "tooldialmenu", .parent = "ToolMnu", .kind = Kind::SubMenu, .english = "Dial-up", .chinese = "拨号连接"},
    {.name = "tooldial", .parent = "tooldialmenu", .english = "&Connect/Disconnect...", .chinese = "连接/断开(&L)..."},
    {.name = "ToolNewDial", .parent = "tooldialmenu", .english = "Dial-up &Guide...", .chinese = "拨号网络连接向导(&G)..."},
    {.name = "toolMngdial", .parent = "tooldialmenu", .english = "Dial-up &Setup...", .chinese = "拨号网络连接设置(&S)..."},
    {.name = "toolshowip", .parent = "ToolMnu", .kind = Kind::Check, .english = "Show &IP in StatusBar", .chinese = "在状态栏中显示本机IP地址(&I)"},
    {.owner = Action::Owner::TrayMenu, .name = "dial", .english = "Dial-up tools...", .chinese = "Velaro拨号器..."},
    {.owner = Action::Owner::TrayMenu, .name = "ip", .english = "IP Assign Query...", .chinese = "Kestrel...", .triggers = "toolsIPList"},
    {.name = "aboutVer", .parent = "HelpMnu", .english = "&Check For a New Version...", .chinese = "检查新的版本(&C)..."},
};

} // namespace

// The page opener captures a pointer to ground.pages, so that object must outlive any use of
// openPage.
NetworkFeature::Inputs NetworkFeature::Inputs::from(const Ground &ground)
{
    return Inputs{ground.settings,
                  ground.language,
                  ground.prompter,
                  ground.shell,
                  ground.appPath,
                  ground.dialogParent,
                  [pages = &ground.pages](const QUrl &url) {
                      pages->OpenAsCurrentPage(url.toString());
                  },
                  QDBusConnection::systemBus(),
                  &ground.components};
}

NetworkFeature::NetworkFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
{
    // The maker site and update server are read once here, so later changes to the settings don't
    // reach them.
    const ServiceEndpoints endpoints(m_in.settings);
    m_makerSite = endpoints.makerSite();
    m_updateServer = endpoints.updateServer();
    m_dialUp = new DialUp(m_in.bus, this);
    // Here the maker site is passed as the second argument, whereas openAddressTool passes an
    // empty address for its window.
    m_address = new ClientAddressQuery(AddressAnswer::serviceAddress(m_in.settings, m_makerSite),
                                       {}, this);
    // The raw pointer is copied so the online test below captures the DialUp by value rather than
    // this.
    DialUp *dialUp = m_dialUp;
    // A machine with an address of its own is online even with no dial-up connection.
    m_updater = new ComponentUpdater(
        m_in.appPath,
        [dialUp] {
            return dialUp->isConnected() || !AddressAnswer::localHostAddress().isEmpty();
        },
        this);
    // The keys read now are read again before each update in showUpdate.
    m_updater->setKeys(ComponentUpdate::trustedKeys(m_in.settings));
    Language *language = &m_in.language;
    // Both take the language as a function, so they read the current value and not the one at
    // construction.
    m_updater->setLanguage([language] { return language->value(); });
    m_checker = new VersionChecker(m_makerSite, this);
    m_checker->setLanguage([language] { return language->value(); });

    connect(m_dialUp, &DialUp::stateChanged, this, &NetworkFeature::dialPanelChanged);
    connect(m_address, &ClientAddressQuery::changed, this, &NetworkFeature::procPanelChanged);
    connect(m_updater, &ComponentUpdater::installed, this, &NetworkFeature::componentInstalled);
    // Both panels' texts depend on the interface language, so a language change redraws both.
    connect(&m_in.language, &Language::changed, this, [this] {
        emit dialPanelChanged();
        emit procPanelChanged();
    });
    // The bars' update links open the update of their page; the bar whose page was replaced
    // reloads it.
    if (ComponentUpdates *components = m_in.components) {
        components->setOpener([this](ComponentUpdates::Page page) {
            showUpdate(ComponentUpdate::Request::single(page));
        });
        connect(this, &NetworkFeature::componentInstalled, components,
                &ComponentUpdates::installed);
    }
}

NetworkFeature::~NetworkFeature()
{
    // The windows are parented to dialogParent, not to this, so they are deleted here; a QPointer
    // already nulled by a closed window makes the delete do nothing.
    delete m_dialer;
    delete m_addressTool;
}

void NetworkFeature::attach(Frame &frame)
{
    Frame::StatusPanel proc;
    proc.name = "proc";
    proc.width = 1800;
    proc.place = 10;
    proc.carriesProgress = true;
    proc.doubleClicked = [this] { procDoubleClicked(); };
    m_procPanel = frame.addStatusPanel(proc);
    Frame::StatusPanel dial;
    dial.name = "dial";
    dial.width = 1650;
    dial.place = 20;
    dial.doubleClicked = [this] { connectOrHangUp(); };
    m_dialPanel = frame.addStatusPanel(dial);

    // Both show text from outside (an address service, a connection's name) as plain text.
    auto showProc = [this] {
        const QString text = procPanelText();
        // Setting only on change avoids needless repaints when procPanelChanged fires with the
        // same text.
        if (m_procPanel->text() != text)
            m_procPanel->setText(text);
        const QString tip = plainToolTip(procPanelToolTip());
        if (m_procPanel->toolTip() != tip)
            m_procPanel->setToolTip(tip);
    };
    // The dial panel's picture sits at its left, before its text.
    m_dialPicture = new QLabel(m_dialPanel);
    m_dialPicture->setObjectName(QStringLiteral("dialPicture"));
    // 16 by 16 at x=2 ends at 18, inside the 20-pixel indent set next, so the text starts right of
    // the picture.
    m_dialPicture->setGeometry(2, 1, 16, 16);
    m_dialPanel->setIndent(20);
    auto showDial = [this] {
        m_dialPanel->setText(dialPanelText());
        m_dialPanel->setToolTip(plainToolTip(dialPanelToolTip()));
        const QString picture = DialUp::picture(m_dialUp->isConnected());
        // The picture's path is kept as a property, so the pixmap is reloaded only when the
        // connection state changes the picture.
        if (m_dialPicture->property("picture").toString() != picture) {
            m_dialPicture->setProperty("picture", picture);
            m_dialPicture->setPixmap(QIcon(picture).pixmap(16, 16));
        }
    };
    // Using each panel as the context object ties the connection's life to that panel.
    connect(this, &NetworkFeature::procPanelChanged, m_procPanel, showProc);
    connect(this, &NetworkFeature::dialPanelChanged, m_dialPanel, showDial);
    // Calling both once fills the panels before any signal arrives.
    showProc();
    showDial();
}

std::span<const Action::Row> NetworkFeature::rows()
{
    return Rows;
}

void NetworkFeature::bind(ActionRegistry &actions)
{
    // Kept for load, which sets the toolshowip check mark; without bind, load leaves the mark
    // alone.
    m_actions = &actions;
    actions.on("toolsIPList", [this] { openAddressTool(); });
    actions.on("toolUpdate", [this] { showUpdate(ComponentUpdate::Request::all()); });
    actions.on("tooldial", [this] { connectOrHangUp(); });
    actions.on("dial", [this] { showDialer(); });
    actions.on("ToolNewDial", [this] { newConnection(); });
    actions.on("toolMngdial", [this] { connectionSettings(); });
    actions.onToggled("toolshowip", [this](bool on) {
        // The choice is stored before the display changes, so the next load and startup see it.
        m_in.settings.setFlag10(ClientAddressQuery::toolshowip, on);
        m_address->setDisplayOn(on);
    });
    actions.on("aboutVer", [this] { showVersionCheck(); });
}

void NetworkFeature::load()
{
    if (m_actions) {
        m_actions->setChecked("toolshowip", m_in.settings.flag(ClientAddressQuery::toolshowip));
    }
    m_dialUp->refresh();
}

void NetworkFeature::startup(const StatusLine &status)
{
    (void)status;
    // The status line is not used; the display follows the stored toolshowip flag, which load also
    // reads for the check mark.
    m_address->setDisplayOn(m_in.settings.flag(ClientAddressQuery::toolshowip));
}

QString NetworkFeature::dialPanelText() const
{
    return DialUp::panelText(m_dialUp->isConnected(), m_in.language.value());
}

QString NetworkFeature::dialPanelToolTip() const
{
    return DialUp::panelToolTip(m_dialUp->isConnected(), m_dialUp->connectionName(),
                                m_in.language.value());
}

QString NetworkFeature::procPanelText() const
{
    return m_address->panelText(m_in.language.value());
}

QString NetworkFeature::procPanelToolTip() const
{
    return m_address->panelToolTip(m_in.language.value());
}

void NetworkFeature::connectOrHangUp()
{
    if (m_dialUp->isConnected()) {
        // The name is read once, so the question and the hang-up refer to the same connection.
        const QString name = m_dialUp->connectionName();
        if (m_in.prompter.askYesNo(DialUp::hangUpQuestion(name)))
            m_dialUp->hangUp(name);
        return;
    }
    showDialer();
}

void NetworkFeature::showDialer()
{
    if (!m_dialUp->available()) {
        informNoDialer();
        return;
    }
    // A window still open is reused and MyDial is called on it; a new one is made only when none
    // exists or the last one closed and deleted itself.
    if (!m_dialer) {
        m_dialer = new DialerWindow(*m_dialUp, [this] { newConnection(); }, m_in.dialogParent);
        m_dialer->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_dialer->MyDial();
    }
    m_dialer->show();
    m_dialer->raise();
    m_dialer->activateWindow();
}

void NetworkFeature::newConnection()
{
    if (!m_dialUp->available()) {
        informNoDialer();
        return;
    }
    // newConnection and connectionSettings differ only in the flag passed to runEditor; both
    // report an editor that could not be started in the interface language.
    if (!DialUp::runEditor(m_in.shell, true))
        m_in.prompter.inform(DialUp::noEditorMessage(m_in.language.value()));
}

void NetworkFeature::connectionSettings()
{
    if (!m_dialUp->available()) {
        informNoDialer();
        return;
    }
    if (!DialUp::runEditor(m_in.shell, false))
        m_in.prompter.inform(DialUp::noEditorMessage(m_in.language.value()));
}

void NetworkFeature::informNoDialer()
{
    m_in.prompter.inform(DialUp::noDialerMessage(m_in.language.value()));
}

QString NetworkFeature::addressToolPath() const
{
    // appPath ends in a slash, so this names a file directly inside the program folder.
    return m_in.appPath + QStringLiteral("kestrel");
}

AddressQueryWindow *NetworkFeature::addressTool() const
{
    return m_addressTool;
}

bool NetworkFeature::openAddressTool()
{
    // An outside query program put in the program folder is used first; otherwise our own.
    const QString tool = addressToolPath();
    // A file that exists but fails to start falls through to the built-in window, so this always
    // returns true.
    if (QFileInfo(tool).isExecutable() && m_in.shell.startProgram(tool))
        return true;
    if (!m_addressTool) {
        // Only a location service the user set is asked; the maker's default is not.
        m_addressTool = new AddressQueryWindow(AddressAnswer::serviceAddress(m_in.settings, QUrl()),
                                       m_in.language.value(), AddressAnswer::ownAddresses(),
                                       m_in.dialogParent);
        m_addressTool->setAttribute(Qt::WA_DeleteOnClose);
        // Opens over the main window, not wherever the window manager finds room.
        if (const QWidget *owner = m_in.dialogParent) {
            // adjustSize runs first so rect() reflects the laid-out size.
            m_addressTool->adjustSize();
            // The window's centre goes onto the owner's centre: an owner centred at (500,400) and
            // a window of 300 by 200 put the top-left at about (350,300).
            m_addressTool->move(owner->geometry().center() - m_addressTool->rect().center());
        }
    }
    m_addressTool->show();
    m_addressTool->raise();
    m_addressTool->activateWindow();
    return true;
}

void NetworkFeature::procDoubleClicked()
{
    // While the display is off the panel is empty, and a double click on it does nothing.
    if (m_address->displayOn())
        openAddressTool();
}

void NetworkFeature::showUpdate(const ComponentUpdate::Request &request)
{
    // Keys added to the settings while the program runs count from the next update.
    m_updater->setKeys(ComponentUpdate::trustedKeys(m_in.settings));
    // The dialog lives on the stack and runs modally, so it is gone once exec returns; the updater
    // outlives it.
    ComponentUpdateWindow dialog(request, m_updateServer, *m_updater, m_in.prompter, m_in.dialogParent);
    dialog.exec();
}

void NetworkFeature::showVersionCheck()
{
    // The checker is shared by every dialog; the dialog starts its check and cancels it when
    // closed.
    VersionCheckDialog dialog(*m_checker, VersionFile::productPage(m_makerSite), m_in.openPage,
                     m_in.dialogParent);
    dialog.exec();
}
