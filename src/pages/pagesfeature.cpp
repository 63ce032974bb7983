#include "pages/pagesfeature.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "pages/pageset.h"

#include <QAction>
#include <QIcon>

namespace {

using Action::Kind;
using Action::Owner;

const Action::Row Rows[] = {
    {.name = "newpage1", .parent = "newmnu", .order = 10, .english = "&Current Page", .chinese = "当前页(&C)"},
    {.name = "newpage2", .parent = "newmnu", .order = 20, .english = "&Blank Page", .chinese = "空白页(&B)"},
    {.name = "newpage3", .parent = "newmnu", .order = 30, .english = "&Home Page", .chinese = "主页(&H)"},
    {.name = "closemnu", .parent = "FileMnu", .order = 200, .english = "&Close", .chinese = "关闭(&C)", .key = "Ctrl+W"},
    {.name = "clsallmnu", .parent = "FileMnu", .order = 210, .english = "C&lose All", .chinese = "全部关闭(&L)", .key = "Ctrl+U"},
    {.name = "clsalltmnu", .parent = "FileMnu", .order = 220, .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)"},

    {.name = "viewback", .parent = "viewgo", .order = 10, .english = "&Back　　　　Alt+←", .chinese = "后退(&B)　　Alt+←"},
    {.name = "viewforward", .parent = "viewgo", .order = 20, .english = "&Forward　　Alt+→", .chinese = "前进(&F)　　Alt+→"},
    {.name = "viewhome", .parent = "viewgo", .order = 30, .english = "&Homepage　Alt+Home", .chinese = "主页(&H)　　Alt+Home"},
    {.name = "viewstop", .parent = "stop1", .order = 10, .english = "C&urrent", .chinese = "当前页(&N)", .key = "F7"},
    {.name = "viewstopall", .parent = "stop1", .order = 20, .english = "&All", .chinese = "所有页(&A)", .key = "F8"},
    {.name = "viewref", .parent = "ref1", .order = 10, .english = "C&urrent", .chinese = "当前页(&N)", .key = "F5"},
    {.name = "viewrefall", .parent = "ref1", .order = 20, .english = "&All", .chinese = "所有页(&A)", .key = "F6"},
    {.name = "viewNext", .parent = "ViewMnu", .order = 400, .english = "&Next Window　　Ctrl+↓", .chinese = "下一窗口(&N)　　　Ctrl+↓"},
    {.name = "viewPre", .parent = "ViewMnu", .order = 410, .english = "&Prev Window　　Ctrl+↑", .chinese = "上一窗口(&P)　　　Ctrl+↑"},

    {.parent = "ToolMnu", .order = 400, .kind = Kind::Separator},
    {.name = "toolopennew", .parent = "ToolMnu", .order = 410, .kind = Kind::Check, .english = "Always &Open New Window", .chinese = "总是打开新窗口(&N)"},
    {.name = "toolactnew", .parent = "ToolMnu", .order = 420, .kind = Kind::Check, .english = "Always Acti&ve New Window", .chinese = "总是激活新窗口(&A)"},

    {.owner = Owner::TabMenu, .name = "rrrrPre", .order = 200, .english = "&Prev Window", .chinese = "上一窗口(&P)", .triggers = "viewPre"},
    {.owner = Owner::TabMenu, .name = "rrrrNext", .order = 210, .english = "&Next Window", .chinese = "下一窗口(&N)", .triggers = "viewNext"},
    {.owner = Owner::TabMenu, .order = 250, .kind = Kind::Separator},
    {.owner = Owner::TabMenu, .name = "rrrrclosetall", .order = 300, .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)", .triggers = "clsalltmnu"},
    {.owner = Owner::TabMenu, .name = "rrrrcloseall", .order = 310, .english = "Close &All", .chinese = "全部关闭(&L)", .triggers = "clsallmnu"},
    {.owner = Owner::TabMenu, .name = "rrrrclose", .order = 320, .english = "&Close", .chinese = "关闭(&C)", .triggers = "closemnu"},

    // The window bar: the switches, then the page buttons; "close" has a drop-down of its own.
    {.owner = Owner::WindowBar, .name = "top", .order = 100, .kind = Kind::CheckButton, .english = "Always Active New Window", .chinese = "总是激活新窗口", .icon = "win-top-off"},
    {.owner = Owner::WindowBar, .name = "new", .order = 110, .kind = Kind::CheckButton, .english = "Always Open New Window", .chinese = "总是打开新窗口", .tipEnglish = "Always Open New Window", .tipChinese = "总是打开新窗口", .icon = "win-new", .triggers = "toolopennew"},
    {.owner = Owner::WindowBar, .order = 150, .kind = Kind::Separator},
    {.owner = Owner::WindowBar, .name = "pre", .order = 200, .kind = Kind::Button, .english = "Prev Window", .chinese = "上一窗口", .tipEnglish = "Prev Window", .tipChinese = "上一窗口", .icon = "win-pre", .triggers = "viewPre"},
    {.owner = Owner::WindowBar, .name = "next", .order = 210, .kind = Kind::Button, .english = "Next Window", .chinese = "下一窗口", .tipEnglish = "Next Window", .tipChinese = "下一窗口", .icon = "win-next", .triggers = "viewNext"},
    {.owner = Owner::WindowBar, .name = "close", .order = 220, .kind = Kind::DropDownButton, .english = "Close", .chinese = "关闭", .tipEnglish = "Close", .tipChinese = "关闭", .icon = "win-close", .triggers = "closemnu"},
    {.owner = Owner::WindowBar, .name = "clsall", .order = 230, .kind = Kind::Button, .english = "Close All", .chinese = "全部关闭", .tipEnglish = "Close All", .tipChinese = "全部关闭", .icon = "win-clsall", .triggers = "clsallmnu"},
    {.owner = Owner::WindowBar, .name = "bclose", .parent = "close", .order = 10, .english = "&Close", .chinese = "关闭(&C)", .triggers = "closemnu"},
    {.owner = Owner::WindowBar, .name = "bcloseall", .parent = "close", .order = 20, .english = "C&lose All", .chinese = "全部关闭(&L)", .triggers = "clsallmnu"},
    {.owner = Owner::WindowBar, .name = "bcloseallt", .parent = "close", .order = 30, .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)", .triggers = "clsalltmnu"},
    {.owner = Owner::WindowBar, .name = "bpre", .parent = "close", .order = 40, .english = "&Prev Window", .chinese = "上一窗口(&P)", .triggers = "viewPre"},
    {.owner = Owner::WindowBar, .name = "bnext", .parent = "close", .order = 50, .english = "&Next Window", .chinese = "下一窗口(&N)", .triggers = "viewNext"},
};

} // namespace

PagesFeature::PagesFeature(PageSet &pages, Prompter &prompter, Language &language,
                           SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_language(language)
    , m_settings(settings)
    , m_commands(pages, prompter)
{
}

std::span<const Action::Row> PagesFeature::rows()
{
    return Rows;
}

void PagesFeature::bind(ActionRegistry &actions)
{
    m_actions = &actions;
    PageCommands *commands = &m_commands;
    PageSet *pages = &m_pages;
    actions.on("closemnu", [commands] { commands->Close(); });
    actions.on("clsallmnu", [commands] { commands->CloseAll(); });
    actions.on("clsalltmnu", [commands] { commands->CloseAllButCurrent(); });
    actions.on("viewback", [commands] { commands->Back(); });
    actions.on("viewforward", [commands] { commands->Forward(); });
    actions.on("viewhome", [commands] { commands->Home(); });
    actions.on("viewstop", [commands] { commands->Stop(); });
    actions.on("viewstopall", [commands] { commands->StopAll(); });
    actions.on("viewref", [commands] { commands->Refresh(); });
    actions.on("viewrefall", [commands] { commands->RefreshAll(); });
    actions.on("viewNext", [commands] { commands->Next(); });
    actions.on("viewPre", [commands] { commands->Previous(); });
    for (int index = 1; index <= 3; ++index) {
        const QByteArray name = "newpage" + QByteArray::number(index);
        actions.on(name.constData(), [pages, index] { pages->newPage(index); });
    }
    actions.on("toolopennew", [pages] { pages->toolopennew(); });
    actions.on("toolactnew", [pages] { pages->toolactnew(); });
    // The button shows the opposite of the switch, so it runs the switch itself.
    actions.on("top", [pages] { pages->toolactnew(); });

    connect(&m_pages, &PageSet::alwaysOpenNewChanged, this,
            [this](bool on) { m_actions->setChecked("toolopennew", on); });
    connect(&m_pages, &PageSet::alwaysActivateChanged, this, &PagesFeature::showAlwaysActivate);
    connect(&m_language, &Language::changed, this,
            [this] { showAlwaysActivate(m_pages.alwaysActivate()); });
}

void PagesFeature::load()
{
    m_pages.setPageLimit(m_settings.number(PageSet::PageLimit) == 1,
                         m_settings.number(PageSet::PageCnt));
    m_pages.setAlwaysActivate(m_settings.flag(PageSet::actnewwin));
    showAlwaysActivate(m_pages.alwaysActivate());
}

void PagesFeature::showAlwaysActivate(bool on)
{
    if (!m_actions)
        return;
    m_actions->setChecked("toolactnew", on);
    // The button shows what a click does: pressed while the switch is off.
    QAction *top = m_actions->action(Action::Owner::WindowBar, QStringLiteral("top"));
    top->setChecked(!on);
    top->setIcon(QIcon(on ? QStringLiteral(":/icons/win-top-on.svg")
                          : QStringLiteral(":/icons/win-top-off.svg")));
    const QString tip = on ? m_language.pick("Open New Window in the Background", "后台打开新窗口")
                           : m_language.pick("Always Active New Window", "总是激活新窗口");
    if (!tip.isEmpty())
        top->setToolTip(tip);
}
