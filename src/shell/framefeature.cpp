/*
 * Gives the main window frame its own action rows and wires them to the window bands, the page
 * set's full-screen state and the interface language. The Rows table is handed out through rows(),
 * and its parent names nest items under the File, View, Tools and Windows menus. bind must run
 * before load, showBands or showLanguage, since they all use the stored registry pointer. After
 * bind, changes to the bands or the language come back through their changed signals, which
 * re-check the matching menu items.
 */
#include "shell/framefeature.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "pages/pageset.h"
#include "window/windowbands.h"
#include "window/windowsettings.h"

#include <QAction>

namespace {

using Action::Kind;
using Action::Owner;

// A row's parent names the submenu it sits in, so each parent row must name a SubMenu row. Rows
// with windowKey set give the main window keys its key table claims before pages see them.
const Action::Row Rows[] = {
    {.name = "FileMnu", .kind = Kind::SubMenu, .english = "&File", .chinese = "文件(&F)"},
    {.name = "newmnu", .parent = "FileMnu", .kind = Kind::SubMenu, .english = "&New", .chinese = "新建(&N)"},

    {.name = "ViewMnu", .kind = Kind::SubMenu, .english = "&View", .chinese = "查看(&V)"},
    {.name = "viewtls", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "&Toolbar", .chinese = "工具栏(&T)"},
    {.name = "viewtls2", .parent = "viewtls", .kind = Kind::Check, .english = "&Address Bar", .chinese = "网址输入栏(&A)"},
    {.name = "viewtls3", .parent = "viewtls", .kind = Kind::Check, .english = "&Windows Bar", .chinese = "窗口切换栏(&W)"},
    {.name = "viewsbar", .parent = "ViewMnu", .kind = Kind::Check, .english = "Status &Bar", .chinese = "状态栏(&B)"},
    {.name = "viewFlatTab", .parent = "viewtls", .kind = Kind::Check, .english = "Show &Flat Windows Bar", .chinese = "显示平面窗口切换栏(&F)"},
    {.name = "ViewTabBottom", .parent = "viewtls", .kind = Kind::Check, .english = "Windows Bar on &Bottom", .chinese = "窗口切换栏显示在下方(&B)"},
    {.name = "viewgo", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "G&o", .chinese = "转到(&O)"},
    {.name = "stop1", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "Sto&p", .chinese = "停止(&P)"},
    {.name = "ref1", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "&Refresh", .chinese = "刷新(&R)"},
    {.name = "viewList", .parent = "ViewMnu", .english = "&Windows List　　Ctrl+~", .chinese = "窗口列表(&W)　　　Ctrl+~", .key = "Ctrl+`", .windowKey = true},
    {.name = "viewFull", .parent = "ViewMnu", .kind = Kind::Check, .english = "&Full Screen　　　F11", .chinese = "全屏(&F)　　　　　F11", .key = "F11", .windowKey = true},
    {.name = "viewLang", .parent = "ViewMnu", .kind = Kind::SubMenu, .english = "&Language", .chinese = "&Language"},
    {.name = "LangSel(0)", .parent = "viewLang", .kind = Kind::Check, .english = "English\u3000\u3000\u3000Ctrl+Shift+E", .chinese = "English\u3000\u3000\u3000Ctrl+Shift+E", .key = "Ctrl+Shift+E", .windowKey = true},
    {.name = "LangSel(1)", .parent = "viewLang", .kind = Kind::Check, .english = "Chinese(GB)\u3000Ctrl+Shift+G", .chinese = "Chinese(GB)\u3000Ctrl+Shift+G", .key = "Ctrl+Shift+G", .windowKey = true},

    {.name = "ToolMnu", .kind = Kind::SubMenu, .english = "&Tools", .chinese = "工具(&T)"},
    {.name = "WinMnu", .kind = Kind::SubMenu, .english = "&Windows", .chinese = "窗口(&W)"},

    {.owner = Owner::TabMenu, .name = "rrrrlist", .english = "&Windows List", .chinese = "窗口列表(&W)", .triggers = "viewList"},
    // Ctrl+I: the close handling decides between hiding and exiting.
    {.owner = Owner::Window, .name = "closeWindow", .english = "Close Window", .chinese = "关闭窗口", .key = "Ctrl+I", .windowKey = true},
};

} // namespace

FrameFeature::FrameFeature(const Ground &ground, QObject *parent)
    : QObject(parent)
    , m_settings(ground.settings)
    , m_language(ground.language)
    , m_bands(ground.bands)
    , m_pages(ground.pages)
{
}

// A view of the static array; it stays valid for the life of the program.
std::span<const Action::Row> FrameFeature::rows()
{
    return Rows;
}

void FrameFeature::bind(ActionRegistry &actions)
{
    // Kept for showBands, showLanguage and the full-screen handler, which all run after bind.
    m_actions = &actions;
    WindowBands *bands = &m_bands;
    // Flips one band's hidden flag. The check marks are not set here; they follow from showBands
    // on the bands' changed signal.
    auto toggle = [bands](WindowBands::Band band) { bands->setHidden(band, !bands->hidden(band)); };
    actions.on("viewtls2", [toggle] { toggle(WindowBands::AddressBar); });
    actions.on("viewtls3", [toggle] { toggle(WindowBands::WindowBar); });
    actions.on("viewsbar", [toggle] { toggle(WindowBands::StatusBar); });
    actions.onToggled("viewFlatTab", [bands](bool on) { bands->setFlatTabs(on); });
    actions.onToggled("ViewTabBottom", [bands](bool on) { bands->setTabsAtBottom(on); });
    // The new state is stored before it is applied. The check is then read back from the page set,
    // not from on, so it matches whatever state the pages actually take.
    actions.on("viewFull", [this] {
        const bool on = !m_pages.fullScreen();
        m_settings.setFlagTF(WindowSettings::FullScreen, on);
        m_pages.setFullScreen(on);
        m_actions->setChecked("viewFull", m_pages.fullScreen());
    });
    // The language items only call Language::set. Retranslation and check marks happen in
    // showLanguage through Language::changed.
    Language *language = &m_language;
    actions.on("LangSel(0)", [language] { language->set(Language::English); });
    actions.on("LangSel(1)", [language] { language->set(Language::Chinese); });

    connect(&m_bands, &WindowBands::changed, this, &FrameFeature::showBands);
    connect(&m_language, &Language::changed, this, &FrameFeature::showLanguage);
}

void FrameFeature::load()
{
    m_pages.setFullScreen(false);
    m_actions->setChecked("viewFull", false);
    // Sends the current value back through Language::set, the same path the LangSel items use.
    m_language.set(m_language.value());
    // Called directly, so the band checks match the loaded bands even if no changed signal comes.
    showBands();
}

void FrameFeature::saveState(SettingsStore &settings) const
{
    m_bands.saveState(settings);
}

void FrameFeature::showBands()
{
    // A shown band is a checked item: the check is the negation of the hidden flag.
    m_actions->setChecked("viewtls2", !m_bands.hidden(WindowBands::AddressBar));
    m_actions->setChecked("viewtls3", !m_bands.hidden(WindowBands::WindowBar));
    m_actions->setChecked("viewsbar", !m_bands.hidden(WindowBands::StatusBar));
    m_actions->setChecked("viewFlatTab", m_bands.flatTabs());
    m_actions->setChecked("ViewTabBottom", m_bands.tabsAtBottom());
}

void FrameFeature::showLanguage(int language)
{
    // The menu texts are retranslated first, then the two language items are checked to match.
    m_actions->retranslate(language);
    // A stored value other than 0 or 1 checks neither item.
    m_actions->setChecked("LangSel(0)", language == Language::English);
    m_actions->setChecked("LangSel(1)", language == Language::Chinese);
}
