/*
 * Makes the page commands reachable from the menus, the tab menu and the window bar: the Rows
 * table describes each action, bind attaches handlers by name, and the handlers call PageCommands
 * or PageSet. Keeps the closed-page list on disk and in the Window menu. Each change to the list
 * refreshes the menu and, once startup has read the last run's file, restarts a short single-shot
 * timer whose timeout writes the file. Until bind supplies the registry, showClosed and
 * showAlwaysActivate return at once. Changes to the page-limit settings are applied to PageSet as
 * they happen.
 */
#include "pages/pagesfeature.h"

#include "base/actionregistry.h"
#include "base/language.h"
#include "base/menuorder.h"
#include "base/plaintext.h"
#include "base/settingsstore.h"
#include "pages/pageset.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace {

using Action::Kind;
using Action::Owner;

// Each row gives an action's name, its parent menu or button, its English and Chinese text and an
// optional key. A row with triggers names the action it triggers, so tab-menu and window-bar items
// reuse the menu commands; "top" has none and is bound in bind.
const Action::Row Rows[] = {
    {.name = "newpage1", .parent = "newmnu", .english = "&Current Page", .chinese = "当前页(&C)"},
    {.name = "newpage2", .parent = "newmnu", .english = "&Blank Page", .chinese = "空白页(&B)"},
    {.name = "newpage3", .parent = "newmnu", .english = "&Home Page", .chinese = "主页(&H)"},
    {.name = "closemnu", .parent = "FileMnu", .english = "&Close", .chinese = "关闭(&C)", .key = "Ctrl+W", .windowKey = true},
    {.name = "clsallmnu", .parent = "FileMnu", .english = "C&lose All", .chinese = "全部关闭(&L)", .key = "Ctrl+U", .windowKey = true},
    {.name = "clsalltmnu", .parent = "FileMnu", .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)"},

    {.name = "viewback", .parent = "viewgo", .english = "&Back　　　　Alt+←", .chinese = "后退(&B)　　Alt+←", .key = "Alt+Left", .windowKey = true},
    {.name = "viewforward", .parent = "viewgo", .english = "&Forward　　Alt+→", .chinese = "前进(&F)　　Alt+→", .key = "Alt+Right", .windowKey = true},
    {.name = "viewhome", .parent = "viewgo", .english = "&Homepage　Alt+Home", .chinese = "主页(&H)　　Alt+Home", .key = "Alt+Home", .windowKey = true},
    {.name = "viewstop", .parent = "stop1", .english = "C&urrent", .chinese = "当前页(&N)", .key = "F7", .windowKey = true},
    {.name = "viewstopall", .parent = "stop1", .english = "&All", .chinese = "所有页(&A)", .key = "F8", .windowKey = true},
    {.name = "viewref", .parent = "ref1", .english = "C&urrent", .chinese = "当前页(&N)", .key = "F5", .windowKey = true},
    {.name = "viewrefall", .parent = "ref1", .english = "&All", .chinese = "所有页(&A)", .key = "F6", .windowKey = true},
    {.name = "viewNext", .parent = "ViewMnu", .english = "&Next Window　　Ctrl+↓", .chinese = "下一窗口(&N)　　　Ctrl+↓", .key = "Ctrl+Down; Ctrl+Tab", .windowKey = true},
    {.name = "viewPre", .parent = "ViewMnu", .english = "&Prev Window　　Ctrl+↑", .chinese = "上一窗口(&P)　　　Ctrl+↑", .key = "Ctrl+Up", .windowKey = true},

    {.name = "winreopen", .parent = "WinMnu", .english = "&Reopen Closed Page", .chinese = "重新打开关闭的页面(&R)", .key = "Ctrl+Shift+T", .windowKey = true},
    {.name = "winclosed", .parent = "WinMnu", .kind = Kind::SubMenu, .english = "Recently &Closed", .chinese = "最近关闭的页面(&C)"},

    {.name = "toolopennew", .parent = "ToolMnu", .kind = Kind::Check, .english = "Always &Open New Window", .chinese = "总是打开新窗口(&N)"},
    {.name = "toolactnew", .parent = "ToolMnu", .kind = Kind::Check, .english = "Always Acti&ve New Window", .chinese = "总是激活新窗口(&A)"},

    {.owner = Owner::TabMenu, .name = "rrrrPre", .english = "&Prev Window", .chinese = "上一窗口(&P)", .triggers = "viewPre"},
    {.owner = Owner::TabMenu, .name = "rrrrNext", .english = "&Next Window", .chinese = "下一窗口(&N)", .triggers = "viewNext"},
    {.owner = Owner::TabMenu, .name = "rrrrclosetall", .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)", .triggers = "clsalltmnu"},
    {.owner = Owner::TabMenu, .name = "rrrrcloseall", .english = "Close &All", .chinese = "全部关闭(&L)", .triggers = "clsallmnu"},
    {.owner = Owner::TabMenu, .name = "rrrrclose", .english = "&Close", .chinese = "关闭(&C)", .triggers = "closemnu"},

    // The window bar: the switches, then the page buttons; "close" has a drop-down of its own.
    {.owner = Owner::WindowBar, .name = "top", .kind = Kind::CheckButton, .english = "Always Active New Window", .chinese = "总是激活新窗口", .icon = "win-top-off"},
    {.owner = Owner::WindowBar, .name = "new", .kind = Kind::CheckButton, .english = "Always Open New Window", .chinese = "总是打开新窗口", .tipEnglish = "Always Open New Window", .tipChinese = "总是打开新窗口", .icon = "win-new", .triggers = "toolopennew"},
    {.owner = Owner::WindowBar, .name = "pre", .kind = Kind::Button, .english = "Prev Window", .chinese = "上一窗口", .tipEnglish = "Prev Window", .tipChinese = "上一窗口", .icon = "win-pre", .triggers = "viewPre"},
    {.owner = Owner::WindowBar, .name = "next", .kind = Kind::Button, .english = "Next Window", .chinese = "下一窗口", .tipEnglish = "Next Window", .tipChinese = "下一窗口", .icon = "win-next", .triggers = "viewNext"},
    {.owner = Owner::WindowBar, .name = "close", .kind = Kind::DropDownButton, .english = "Close", .chinese = "关闭", .tipEnglish = "Close", .tipChinese = "关闭", .icon = "win-close", .triggers = "closemnu"},
    {.owner = Owner::WindowBar, .name = "clsall", .kind = Kind::Button, .english = "Close All", .chinese = "全部关闭", .tipEnglish = "Close All", .tipChinese = "全部关闭", .icon = "win-clsall", .triggers = "clsallmnu"},
    {.owner = Owner::WindowBar, .name = "bclose", .parent = "close", .english = "&Close", .chinese = "关闭(&C)", .triggers = "closemnu"},
    {.owner = Owner::WindowBar, .name = "bcloseall", .parent = "close", .english = "C&lose All", .chinese = "全部关闭(&L)", .triggers = "clsallmnu"},
    {.owner = Owner::WindowBar, .name = "bcloseallt", .parent = "close", .english = "Close All-Except &this", .chinese = "全部关闭-保留当前页(&T)", .triggers = "clsalltmnu"},
    {.owner = Owner::WindowBar, .name = "bpre", .parent = "close", .english = "&Prev Window", .chinese = "上一窗口(&P)", .triggers = "viewPre"},
    {.owner = Owner::WindowBar, .name = "bnext", .parent = "close", .english = "&Next Window", .chinese = "下一窗口(&N)", .triggers = "viewNext"},
};

} // namespace

PagesFeature::PagesFeature(const Ground &ground, QObject *parent)
    : QObject(parent)
    , m_pages(ground.pages)
    , m_language(ground.language)
    , m_settings(ground.settings)
    , m_commands(ground.pages, ground.prompter)
    , m_rest(ground.settings, ground.pages)
    , m_closedPath(ground.appPath + QStringLiteral("ClosedPages.ini"))
{
    // Closing many pages at once writes the list once.
    m_saveTimer.setSingleShot(true);
    // start() restarts a running timer. Closing five pages in quick succession therefore writes
    // once, 200 ms after the last close.
    m_saveTimer.setInterval(SaveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &PagesFeature::saveClosed);
    connect(&m_pages.closedPages(), &ClosedPages::changed, this, [this] {
        // The menu follows every change, but writing waits until the file was read, so the list on
        // disk is never overwritten before it was loaded.
        if (m_closedRead)
            m_saveTimer.start();
        showClosed();
    });

    // The options dialog wrote the page limit.
    m_settings.onChange({PageSet::PageLimit.key(), PageSet::PageCnt.key()}, this,
                        [this] { applyPageLimit(); });
}

std::span<const Action::Row> PagesFeature::rows()
{
    // Rows has static storage, so the span stays valid.
    return Rows;
}

void PagesFeature::bind(ActionRegistry &actions)
{
    // Kept for the show functions, which do nothing until it is set.
    m_actions = &actions;
    // The handlers capture pointers to members rather than this.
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
    // Binds newpage1 to newpage3 to newPage(1) to newPage(3), matching that method's case numbers.
    for (int index = 1; index <= 3; ++index) {
        const QByteArray name = "newpage" + QByteArray::number(index);
        actions.on(name.constData(), [pages, index] { pages->newPage(index); });
    }
    // Index 0 is the most recently closed page.
    actions.on("winreopen", [pages] { pages->reopenClosed(0); });
    actions.on("toolopennew", [pages] { pages->toolopennew(); });
    actions.on("toolactnew", [pages] { pages->toolactnew(); });
    // The button shows the opposite of the switch, so it runs the switch itself.
    actions.on("top", [pages] { pages->toolactnew(); });

    // The menu check follows the switch whoever flips it, including ShowCurrentPage.
    connect(&m_pages, &PageSet::alwaysOpenNewChanged, this,
            [this](bool on) { m_actions->setChecked("toolopennew", on); });
    connect(&m_pages, &PageSet::alwaysActivateChanged, this, &PagesFeature::showAlwaysActivate);
    // A language change rewrites the top button's tooltip in the new language.
    connect(&m_language, &Language::changed, this,
            [this] { showAlwaysActivate(m_pages.alwaysActivate()); });
}

void PagesFeature::applyPageLimit()
{
    // Only a PageLimit of exactly 1 turns the limit on (2, for example, leaves it off); the count
    // is passed even when the limit is off.
    m_pages.setPageLimit(m_settings.number(PageSet::PageLimit) == 1,
                         m_settings.number(PageSet::PageCnt));
}

void PagesFeature::load()
{
    applyPageLimit();
    m_pages.setAlwaysActivate(m_settings.flag(PageSet::actnewwin));
    showAlwaysActivate(m_pages.alwaysActivate());
}

PagesFeature::~PagesFeature()
{
    // A write still pending from the last 200 ms is done now so it is not lost.
    if (m_saveTimer.isActive())
        saveClosed();
}

void PagesFeature::attach(Frame &frame)
{
    (void)frame;
    // The closed-page menu is first filled here.
    showClosed();
}

void PagesFeature::startup(const StatusLine &status)
{
    (void)status;
    // m_closedRead is still false during the read, so changes it causes start no timer.
    m_pages.closedPages().read(m_closedPath);
    m_closedRead = true;
}

void PagesFeature::saveFiles()
{
    // Before startup has read the file, nothing is written.
    if (m_closedRead)
        m_pages.closedPages().write(m_closedPath);
}

void PagesFeature::saveClosed()
{
    // Stopping the timer keeps a direct call from being followed by a second write.
    m_saveTimer.stop();
    m_pages.closedPages().write(m_closedPath);
}

void PagesFeature::showClosed()
{
    if (!m_actions)
        return;
    const QList<ClosedPage> &closed = m_pages.closedPages().pages();
    // The reopen command and the submenu are disabled while the list is empty.
    m_actions->action(QStringLiteral("winreopen"))->setEnabled(!closed.isEmpty());
    QAction *item = m_actions->action(QStringLiteral("winclosed"));
    item->setEnabled(!closed.isEmpty());
    QMenu *menu = item->menu();
    // Without a submenu, only the enabled states are updated.
    if (!menu)
        return;
    // The items stay and only change their text: one of them may be the item being chosen.
    QList<QAction *> entries = menu->findChildren<QAction *>(QStringLiteral("closedpage"),
                                                             Qt::FindDirectChildrenOnly);
    QAction *end = MenuOrder::placeEnd(menu, MenuOrder::ClosedList);
    // Entries are created only up to MenuPages, so the first call makes all ten and later calls
    // make none. Entry i always reopens the i-th closed page at the moment it is clicked.
    for (int i = int(entries.size()); i < MenuPages; ++i) {
        auto *entry = new QAction(menu);
        menu->insertAction(end, entry);
        entry->setObjectName(QStringLiteral("closedpage"));
        PageSet *pages = &m_pages;
        connect(entry, &QAction::triggered, this, [pages, i] { pages->reopenClosed(i); });
        entries << entry;
    }
    // With three closed pages, entries 0 to 2 show and 3 to 9 are hidden.
    for (int i = 0; i < MenuPages; ++i) {
        QAction *entry = entries.at(i);
        entry->setVisible(i < closed.size());
        if (i >= closed.size())
            continue;
        const ClosedPage &page = closed.at(i);
        // The title falls back to the address, and either is cut to 40 characters.
        const QString caption =
            PageSet::shortenTitle(page.title.isEmpty() ? page.address : page.title);
        // Ampersands are doubled so Qt shows them as text: "A&B" appears as "A&B" rather than
        // underlining B.
        entry->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        entry->setToolTip(plainToolTip(page.address));
        // The status tip shows the raw address, while the tooltip shows its plainToolTip form.
        entry->setStatusTip(page.address);
    }
}

void PagesFeature::showAlwaysActivate(bool on)
{
    if (!m_actions)
        return;
    m_actions->setChecked("toolactnew", on);
    // The button shows what a click does: pressed while the switch is off.
    QAction *top = m_actions->action(Action::Owner::WindowBar, QStringLiteral("top"));
    // Pressed while the switch is off; the icon and the tooltip below describe the current state.
    top->setChecked(!on);
    top->setIcon(QIcon(on ? QStringLiteral(":/icons/win-top-on.svg")
                          : QStringLiteral(":/icons/win-top-off.svg")));
    top->setToolTip(on ? m_language.pick("Open New Window in the Background", "后台打开新窗口")
                       : m_language.pick("Always Active New Window", "总是激活新窗口"));
}
