/*
 * Wires the address bar's three menu commands to the navigator and keeps their check marks in step
 * with its switches. Inputs::from takes the address services and the settings store from the
 * ground. The constructor reloads the switches whenever the options dialog changes either setting.
 * The check-mark handler is connected in bind only after m_actions is set, so earlier switch
 * changes never reach a null registry. startup reports a status line before reading the last visit
 * and then the address lists.
 */
#include "address/addressfeature.h"

#include "address/addressnavigator.h"
#include "address/addressservices.h"
#include "base/actionregistry.h"
#include "base/settingsstore.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace {

using Action::Kind;

// Each row gives the action's name, its parent menu, its kind (Check for the two switches), both
// menu texts and an optional shortcut; bind attaches its handlers by these same names.
const Action::Row Rows[] = {
    {.name = "newpage4", .parent = "newmnu", .english = "Cl&ipboard Link", .chinese = "剪贴板链接(&L)", .key = "Ctrl+L"},
    {.name = "tool3721", .parent = "ToolMnu", .kind = Kind::Check, .english = "&3721 Chinese Url", .chinese = "启用3721中文网址解析(&3)"},
    {.name = "ToolNew", .parent = "ToolMnu", .kind = Kind::Check, .english = "Open Input Url in &New Window", .chinese = "在新窗口中打开输入地址"},
};

} // namespace

AddressFeature::Inputs AddressFeature::Inputs::from(const Ground &ground)
{
    return Inputs{ground.address, ground.settings};
}

AddressFeature::AddressFeature(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_address(inputs.address)
{
    // The options dialog writes the two switches; their check marks follow, enabled or not.
    AddressNavigator *navigator = &m_address.navigator();
    inputs.settings.onChange({AddressNavigator::ChnUrl.key(), AddressNavigator::NavNew.key()},
                             this, [navigator] { navigator->loadSwitches(); });
}

std::span<const Action::Row> AddressFeature::rows()
{
    return Rows;
}

void AddressFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    AddressNavigator *navigator = &m_address.navigator();
    // Each toggle inverts the switch and stores it, and the switchesChanged that follows sets the
    // check mark through the connection below.
    actions.on("tool3721", [navigator] { navigator->tool3721(); });
    actions.on("ToolNew", [navigator] { navigator->ToolNew(); });
    actions.on("newpage4", [this] { openClipboardLink(); });
    // Without a keyword service the switch would lead nowhere.
    if (QAction *item = actions.action(QStringLiteral("tool3721")))
        item->setEnabled(navigator->keywordServiceConfigured());
    // Both marks are set from the navigator's state on every change. A menu click, a changed
    // setting or load() therefore all end with the same marks.
    connect(navigator, &AddressNavigator::switchesChanged, this, [this, navigator] {
        m_actions->setChecked("tool3721", navigator->keywordService());
        m_actions->setChecked("ToolNew", navigator->typedInNewPage());
    });
}

void AddressFeature::load()
{
    // Reading the switches emits switchesChanged, which sets the check marks once bind has run.
    m_address.navigator().loadSwitches();
}

void AddressFeature::startup(const StatusLine &status)
{
    status(QStringLiteral("正在载入最后访问的网页数据..."));
    m_address.ReadLastVisit(m_address.lastVisitPath());
    status(QStringLiteral("正在载入网址栏访问网址数据..."));
    m_address.Loadhist(m_address.historyPath());
}

void AddressFeature::openClipboardLink()
{
    // Without a clipboard nothing opens; the navigator also opens nothing for text that is empty
    // once trimmed.
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        m_address.navigator().openClipboardLink(clipboard->text());
}
