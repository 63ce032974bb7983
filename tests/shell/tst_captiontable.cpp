/*
 * Checks that the main window built by MainWindowFixture reads exactly as the caption tables in
 * this file, in each language it is switched to. windowReadsAsTheTable starts the fixture,
 * optionally with a stored "softlang" number, and opens the bookmark and Favorites bars. For each
 * language in turn it calls menuFaults and barFaults, which gather every mismatch as text instead
 * of failing at the first one, so one run reports them all. Once at the end, accessKeyFaults
 * switches through both languages and looks for access-key clashes among items the tables do not
 * caption. Reader wraps the lookups of menus and toolbar buttons by object name.
 */
#include "base/actionregistry.h"
#include "base/language.h"
#include "mainwindowfixture.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// One caption of the main window: the control's name, the menu it sits in (the object name of
// its menu; empty for the menu bar), English, Chinese. "-" as a name is a separator.
struct Caption
{
    const char *name;
    // The empty string stands for the menu bar: menuFaults groups expected entries under this
    // string, and Reader::menuActions maps an empty name to the menu bar's actions.
    const char *menu;
    const char *english;
    // A caption whose name is "-" keeps "-" as its entry whatever this text holds, because entry
    // returns a bare "-".
    const char *chinese;
};

// The ideographic space that aligns the key text at the end of a caption.
#define U3 "\u3000"

// The main window's caption table, in the order the captions are applied.
const Caption Captions[] = {
    {"FileMnu", "", "&File", "文件(&F)"},
    {"newmnu", "FileMnu", "&New", "新建(&N)"},
    {"newpage1", "newmnu", "&Current Page", "当前页(&C)"},
    {"newpage2", "newmnu", "&Blank Page", "空白页(&B)"},
    {"newpage3", "newmnu", "&Home Page", "主页(&H)"},
    {"newpage4", "newmnu", "Cl&ipboard Link", "剪贴板链接(&L)"},
    {"filenewmail", "newmnu", "E&Mail...", "邮件(&M)..."},
    {"openMnu", "FileMnu", "&Open...", "打开(&O)..."},
    {"saveasmnu", "FileMnu", "Save &As...", "另存为(&A)..."},
    {"closemnu", "FileMnu", "&Close", "关闭(&C)"},
    {"clsallmnu", "FileMnu", "C&lose All", "全部关闭(&L)"},
    {"clsalltmnu", "FileMnu", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"pagesetmnu", "FileMnu", "Page Set&up...", "页面设置(&U)..."},
    {"printmnu", "FileMnu", "&Print...", "打印(&P)..."},
    {"printview", "FileMnu", "Print Pre&view...", "打印预览(&V)..."},
    {"fileSLink", "FileMnu", "Cop&y Url to Clipboard", "复制快捷方式(&S)"},
    {"promnu", "FileMnu", "P&roperties...", "属性(&R)..."},
    {"exitmnu", "FileMnu", "E&xit", "退出(&X)"},
    {"EditMnu", "", "&Edit", "编辑(&E)"},
    {"editcut", "EditMnu", "Cu&t", "剪切(&T)"},
    {"editcopy", "EditMnu", "&Copy", "复制(&C)"},
    {"editcoll", "EditMnu", "Co&llect", "收集(&L)"},
    {"editpaste", "EditMnu", "&Paste", "粘贴(&P)"},
    {"editallsel", "EditMnu", "Select &All", "全选(&A)"},
    {"editfind", "EditMnu", "&Find...", "查找(在当前页)(&F)..."},
    {"ViewMnu", "", "&View", "查看(&V)"},
    {"viewtls", "ViewMnu", "&Toolbar", "工具栏(&T)"},
    {"viewtls1", "viewtls", "&Standard Bar", "标准工具栏(&S)"},
    {"viewtls2", "viewtls", "&Address Bar", "网址输入栏(&A)"},
    {"viewtls3", "viewtls", "&Windows Bar", "窗口切换栏(&W)"},
    {"ViewShowText", "viewtls", "Show &Text", "显示工具栏文字(&T)"},
    {"ViewTextRight", "viewtls", "Show Text on &Right", "工具栏文字在右侧显示(&R)"},
    {"viewFlatTab", "viewtls", "Show &Flat Windows Bar", "显示平面窗口切换栏(&F)"},
    {"ViewTabBottom", "viewtls", "Windows Bar on &Bottom", "窗口切换栏显示在下方(&B)"},
    {"ViewCustomToolbar", "viewtls", "Toolbar &Custom...", "定制工具栏(&C)..."},
    {"viewsbar", "ViewMnu", "Status &Bar", "状态栏(&B)"},
    {"viewBrowbar", "ViewMnu", "&Explorer", "浏览栏(&E)"},
    {"viewbar(1)", "viewBrowbar", "&Search", "搜索引擎(&S)"},
    {"viewbar(2)", "viewBrowbar", "&Bookmark", "书签(&B)"},
    {"viewbar(3)", "viewBrowbar", "&Web Mail", "邮件登录(&M)"},
    {"viewbar(4)", "viewBrowbar", "&Favorite", "收藏夹(&F)"},
    {"viewbar(5)", "viewBrowbar", "&History", "历史记录(&H)"},
    {"viewgo", "ViewMnu", "G&o", "转到(&O)"},
    {"viewback", "viewgo", "&Back" U3 U3 U3 U3 "Alt+←", "后退(&B)" U3 U3 "Alt+←"},
    {"viewforward", "viewgo", "&Forward" U3 U3 "Alt+→", "前进(&F)" U3 U3 "Alt+→"},
    {"viewhome", "viewgo", "&Homepage" U3 "Alt+Home", "主页(&H)" U3 U3 "Alt+Home"},
    {"stop1", "ViewMnu", "Sto&p", "停止(&P)"},
    {"viewstop", "stop1", "C&urrent", "当前页(&N)"},
    {"viewstopall", "stop1", "&All", "所有页(&A)"},
    {"ref1", "ViewMnu", "&Refresh", "刷新(&R)"},
    {"viewref", "ref1", "C&urrent", "当前页(&N)"},
    {"viewrefall", "ref1", "&All", "所有页(&A)"},
    {"viewNext", "ViewMnu", "&Next Window" U3 U3 "Ctrl+↓", "下一窗口(&N)" U3 U3 U3 "Ctrl+↓"},
    {"viewPre", "ViewMnu", "&Prev Window" U3 U3 "Ctrl+↑", "上一窗口(&P)" U3 U3 U3 "Ctrl+↑"},
    {"viewList", "ViewMnu", "&Windows List" U3 U3 "Ctrl+~", "窗口列表(&W)" U3 U3 U3 "Ctrl+~"},
    {"viewdrop", "ViewMnu", "&Drop Zone" U3 U3 U3 "Ctrl+Y", "悬浮窗(&D)" U3 U3 U3 U3 "Ctrl+Y"},
    {"viewcollpanel", "ViewMnu", "Co&llect Window" U3 "Ctrl+G", "信息收集面板(&J)" U3 "Ctrl+G"},
    {"viewsrcode", "ViewMnu", "&View Source...", "源文件(&C)..."},
    {"viewFull", "ViewMnu", "&Full Screen" U3 U3 U3 "F11", "全屏(&F)" U3 U3 U3 U3 U3 "F11"},
    {"AmassMnu", "", "F&avorites", "收藏(&A)"},
    {"favadd", "AmassMnu", "&Add to Favorites...", "添加到收藏夹(&A)..."},
    {"favmng", "AmassMnu", "&Organize Favorites...", "整理收藏夹(&O)..."},
    {"favimp", "AmassMnu", "&Import Favorites...", "导入收藏夹(&I)..."},
    {"favexp", "AmassMnu", "&Export Favorites...", "导出收藏夹(&E)..."},
    {"favCol", "AmassMnu", "&Multirow", "分列显示收藏夹菜单"},
    {"favfolder2_0", "favfolder1(0)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_1", "favfolder1(1)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_2", "favfolder1(2)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_3", "favfolder1(3)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_4", "favfolder1(4)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_5", "favfolder1(5)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_6", "favfolder1(6)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_7", "favfolder1(7)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_8", "favfolder1(8)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"favfolder2_9", "favfolder1(9)", "&Open Current Class Links", "打开本层链接(&O)"},
    {"ToolMnu", "", "&Tools", "工具(&T)"},
    {"filefav", "ToolMnu", "Add to &Bookmark...", "添加到书签(&B)..."},
    {"toolsIPList", "ToolMnu", "IP Assign Query...", "Kestrel..."},
    {"toolUpdate", "ToolMnu", "&Upgrade Search/Web Mail Function...", "更新 搜索/邮件 组件(&U)..."},
    {"tooldialmenu", "ToolMnu", "Dial-up", "拨号连接"},
    {"tooldial", "tooldialmenu", "&Connect/Disconnect...", "连接/断开(&L)..."},
    {"ToolNewDial", "tooldialmenu", "Dial-up &Guide...", "拨号网络连接向导(&G)..."},
    {"toolMngdial", "tooldialmenu", "Dial-up &Setup...", "拨号网络连接设置(&S)..."},
    {"toolstools", "ToolMnu", "Expanded &Tools", "用户自定制工具(&T)"},
    {"softlist(0)", "toolstools", "Tools &Custom...", "工具定制..."},
    {"toolstran", "ToolMnu", "Translate", "网页翻译"},
    {"tranlist(0)", "toolstran", "English->Chinese(Simplified)", "英语->中文(简体)"},
    {"tranlist(1)", "toolstran", "Chinese(Simplified)->English", "中文(简体)->英语"},
    {"tranlist(2)", "toolstran", "Chinese(Simplified)->Chinese(Traditional)", "中文(简体)->中文(繁体)"},
    {"-", "toolstran", "-", "-"},
    {"tranlist(4)", "toolstran", "English->Chinese(Traditional)", "英语->中文(繁体)"},
    {"tranlist(5)", "toolstran", "Chinese(Traditional)->English", "中文(繁体)->英语"},
    {"tranlist(6)", "toolstran", "Chinese(Traditional)->Chinese(Simplified)", "中文(繁体)->中文(简体)"},
    {"tool3721", "ToolMnu", "&3721 Chinese Url", "启用3721中文网址解析(&3)"},
    {"ToolNew", "ToolMnu", "Open Input Url in &New Window", "在新窗口中打开输入地址"},
    {"toolshowip", "ToolMnu", "Show &IP in StatusBar", "在状态栏中显示本机IP地址(&I)"},
    {"toolblankused", "ToolMnu", "&Filtrate Url", "启用网页过滤功能(&F)"},
    {"tooladdblank", "ToolMnu", "Add to &Blacklist", "加入网页过滤列表(&B)"},
    {"tooleditblank", "ToolMnu", "&Edit Blacklist", "编辑网页过滤列表(&E)"},
    {"toolopennew", "ToolMnu", "Always &Open New Window", "总是打开新窗口(&N)"},
    {"toolactnew", "ToolMnu", "Always Acti&ve New Window", "总是激活新窗口(&A)"},
    {"tooldef", "ToolMnu", "&Set As Default Browser", "设置为默认浏览器(&D)"},
    {"viewinet", "ToolMnu", "&Internet Option...", "Internet 选项(&O)..."},
    {"tooloption", "ToolMnu", "&Velaro Option...", "Velaro 选项(&Q)..."},
    {"WinMnu", "", "&Windows", "窗口(&W)"},
    {"HelpMnu", "", "&Help", "帮助(&H)"},
    {"aboutUserManual", "HelpMnu", "&Manual", "用户手册(&M)"},
    {"helpmail", "HelpMnu", "&Mail to Author...", "发送 Email 给作者(&S)..."},
    {"helpFriend", "HelpMnu", "Mail to Your Friends...", "推荐给朋友(&R)"},
    {"abouthome", "HelpMnu", "&Web Page", "主页(&W)"},
    {"helphome", "abouthome", "&Velaro Homepage", "Velaro主页(&S)"},
    {"helpfws", "abouthome", "&Velaro Homepage", "Velaro主页(&F)"},
    {"helpbbs", "abouthome", "Software &BBS", "软件论坛(&B)"},
    {"HelpFk", "abouthome", "&Advice", "用户反馈建议(&K)"},
    {"helpjy", "abouthome", "The &Qt Project", "Qt 项目(&Q)"},
    {"aboutVer", "HelpMnu", "&Check For a New Version...", "检查新的版本(&C)..."},
    {"helpabout", "HelpMnu", "&About Velaro...", "关于 Velaro(&A)..."},
    {"openweb", "rrmnu", "&New Page...", "新增当前页(&A)..."},
    {"delweb", "rrmnu", "&Del", "删除(&D)"},
    {"chgweb", "rrmnu", "Properties...", "属性..."},
    {"eskey", "rrrmnu", "&Expand", "展开(&E)"},
    {"pskey", "rrrmnu", "&Colla&pse", "折叠(&P)"},
    {"delskey", "rrrmnu", "&Del", "删除(&D)"},
    {"chgskey", "rrrmnu", "Properties...", "属性..."},
    {"rfnewpage", "rfavmnu", "New Page", "新增当前页"},
    {"rfnewfolder", "rfavmnu", "New Folder", "新建文件夹"},
    {"rfdel", "rfavmnu", "Del", "删除"},
    {"rfrename", "rfavmnu", "Rename", "重命名"},
    {"rrrrclose", "rrrrmnu", "&Close", "关闭(&C)"},
    {"rrrrcloseall", "rrrrmnu", "Close &All", "全部关闭(&L)"},
    {"rrrrclosetall", "rrrrmnu", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"rrrrfav", "rrrrmnu", "Add to &Bookmark...", "添加到书签(&B)..."},
    {"rrrrfavie", "rrrrmnu", "Add to &Favorites...", "添加到收藏夹(&F)..."},
    {"rrrrBlack", "rrrrmnu", "Add to Bla&cklist" U3 U3 "F9", "加入网页过滤列表(&B)" U3 U3 "F9"},
    {"rrrrNext", "rrrrmnu", "&Next Window", "下一窗口(&N)"},
    {"rrrrPre", "rrrrmnu", "&Prev Window", "上一窗口(&P)"},
    {"rrrrlist", "rrrrmnu", "&Windows List", "窗口列表(&W)"},
    {"rrrrSlink", "rrrrmnu", "Cop&y Url to Clipboard", "复制快捷方式(&S)"},
    {"rrrrSaveas", "rrrrmnu", "Save &As...", "另存为(&A)..."},
};

// The language menu, the same in both languages.
const Caption LanguageMenu[] = {
    {"viewLang", "ViewMnu", "&Language", "&Language"},
    {"LangSel(0)", "viewLang", "English" U3 U3 U3 "Ctrl+Shift+E", "English" U3 U3 U3 "Ctrl+Shift+E"},
    {"LangSel(1)", "viewLang", "Chinese(GB)" U3 "Ctrl+Shift+G", "Chinese(GB)" U3 "Ctrl+Shift+G"},
};

// The tab menu holds the tab row's commands in the order of its own, not in the order its
// captions are applied.
const char *const TabMenuOrder[] = {
    "rrrrfav", "rrrrfavie", "rrrrBlack",
    "rrrrPre", "rrrrNext", "rrrrlist",
    "rrrrSlink", "rrrrSaveas",
    "rrrrclosetall", "rrrrcloseall", "rrrrclose",
};

// Toolbar1 by position: key, caption and tooltip in both languages; a separator is "-".
struct Button
{
    // Compared with the action's object name at the same position of Toolbar1, or with "-" when
    // that action is a separator.
    const char *key;
    const char *english;
    const char *chinese;
    // The tooltip columns are compared with the whole QToolButton::toolTip(), untrimmed, while the
    // caption columns are compared after trimming.
    const char *tipEnglish;
    const char *tipChinese;
};
// The order is the toolbar's order: barFaults pairs entry i with action i and also reports a count
// other than these 20 entries.
const Button MainToolbar[] = {
    {"back", "Back", "后退", "Back", "后退"},
    {"forward", "Forward", "前进", "Forward", "前进"},
    {"stop", "Stop", "停止", "Stop", "停止"},
    {"refresh", "Refresh", "刷新", "Refresh", "刷新"},
    {"home", "Home", "主页", "Homepage", "主页"},
    {"-", "", "", "", ""},
    {"new", "New", "新建", "New", "新建"},
    {"-", "", "", "", ""},
    {"search", "Search", "搜索", "Search", "搜索"},
    {"fav", "Bookmark", "书签", "Bookmark", "书签"},
    {"mail", "Email", "邮件", "Email", "邮件"},
    {"favie", "Favorite", "收藏", "Favorite", "收藏"},
    {"hist", "History", "历史", "History", "历史"},
    {"-", "", "", "", ""},
    {"fullscr", "Screen", "全屏", "Full Screen", "全屏"},
    {"print", "Print", "打印", "Print", "打印"},
    {"iplist", "IP Query", "查IP", "IP Assign Query", "Kestrel"},
    {"tran", "Translate", "翻译", "English->Chinese(Simplified)", "英语->中文(简体)"},
    {"tools", "Tools", "工具", "Expanded Tools", "用户自定制工具"},
    {"option", "Option", "选项", "Velaro Option", "Velaro选项"},
};

// The drop-down menus of the toolbar buttons: toolbar, button, item, English, Chinese.
struct DropDownItem
{
    // With button, this forms the "toolbar/button" key under which barFaults groups the items; the
    // drop-down is the QMenu below that toolbar whose object name is the button key.
    const char *toolbar;
    const char *button;
    // Matched against the part of the action's object name after its last '/', so both "curpage"
    // and "new/curpage" match "curpage".
    const char *item;
    const char *english;
    const char *chinese;
};
// Within one button the order of the rows is the order its drop-down must show.
const DropDownItem DropDowns[] = {
    {"Toolbar1", "new", "curpage", "&Current Page", "当前页(&C)"},
    {"Toolbar1", "new", "blank", "&Blank Page", "空白页(&B)"},
    {"Toolbar1", "new", "homepage", "&Home Page", "主页(&H)"},
    {"Toolbar1", "new", "cliblink", "Cl&ipboard Link", "剪贴板链接(&L)"},
    {"Toolbar1", "new", "mail", "E&Mail...", "邮件(&M)..."},
    {"Toolbar1", "stop", "cur", "&Current Page", "当前页(&C)"},
    {"Toolbar1", "stop", "all", "&All Page", "所有页(&A)"},
    {"Toolbar1", "refresh", "cur", "&Current Page", "当前页(&C)"},
    {"Toolbar1", "refresh", "all", "&All Page", "所有页(&A)"},
    {"Toolbar1", "tools", "setup", "Tools &Custom...", "工具定制..."},
    {"Toolbar1", "tran", "t0", "English->Chinese(Simplified)", "英语->中文(简体)"},
    {"Toolbar1", "tran", "t1", "Chinese(Simplified)->English", "中文(简体)->英语"},
    {"Toolbar1", "tran", "t2", "Chinese(Simplified)->Chinese(Traditional)", "中文(简体)->中文(繁体)"},
    {"Toolbar1", "tran", "-", "-", "-"},
    {"Toolbar1", "tran", "t4", "English->Chinese(Traditional)", "英语->中文(繁体)"},
    {"Toolbar1", "tran", "t5", "Chinese(Traditional)->English", "中文(繁体)->英语"},
    {"Toolbar1", "tran", "t6", "Chinese(Traditional)->Chinese(Simplified)", "中文(繁体)->中文(简体)"},
    {"Toolbar4", "close", "bclose", "&Close", "关闭(&C)"},
    {"Toolbar4", "close", "bcloseall", "C&lose All", "全部关闭(&L)"},
    {"Toolbar4", "close", "bcloseallt", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"Toolbar4", "close", "bpre", "&Prev Window", "上一窗口(&P)"},
    {"Toolbar4", "close", "bnext", "&Next Window", "下一窗口(&N)"},
};

// Texts of the other bars' buttons: toolbar, button, whether the text is the tooltip, English,
// Chinese. The window bar's "top" says what a click does, so it follows toolactnew.
struct BarText
{
    const char *toolbar;
    const char *button;
    // Selects whether barFaults reads the button's toolTip() or its text().
    bool tooltip;
    const char *english;
    const char *chinese;
};
// Each row is checked once per language step, against the button that Reader::button finds by key.
const BarText BarTexts[] = {
    {"Toolbar4", "new", true, "Always Open New Window", "总是打开新窗口"},
    {"Toolbar4", "save", true, "Save Current Page", "保存当前网页"},
    {"Toolbar4", "pre", true, "Prev Window", "上一窗口"},
    {"Toolbar4", "next", true, "Next Window", "下一窗口"},
    {"Toolbar4", "close", true, "Close", "关闭"},
    {"Toolbar4", "clsall", true, "Close All", "全部关闭"},
    {"Toolbar3", "addweb", false, "Add...", "添加..."},
    {"Toolbar3", "chgweb", false, "Mod...", "修改..."},
    {"Toolbar7", "addfav", false, "Add...", "添加..."},
    {"Toolbar7", "orgfav", false, "Org...", "组织..."},
    {"Toolbar7", "ref", false, "Refresh", "刷新"},
};
// Row 0 is read in the state toolactnew has when barFaults starts, and row 1 after one trigger; a
// second trigger then restores the first state.
const BarText TopButton[] = {
    {"Toolbar4", "top", true, "Always Active New Window", "总是激活新窗口"},
    {"Toolbar4", "top", true, "Open New Window in the Background", "后台打开新窗口"},
};

// The table's column for a language: English for 0, Chinese for any other.
QString column(int language, const char *english, const char *chinese)
{
    // Any number other than Language::English picks the Chinese column, so a stored 7 reads as
    // Chinese.
    return QString::fromUtf8(language == Language::English ? english : chinese);
}

// Joins name and text so that one string comparison checks both, e.g. "newpage1: &Current Page";
// "-" is left bare so that separators compare equal.
QString entry(const QString &name, const QString &text)
{
    return name == QLatin1String("-") ? name : name + QLatin1String(": ") + text;
}

// Returns the upper-cased letter after the first single '&', skipping "&&" pairs; e.g. "a&&b&c"
// finds '&' at 1, skips to 4 and returns 'C'. "&Colla&pse" gives 'C'; text without one, or ending
// in '&', gives a null QChar.
QChar accessKey(const QString &text)
{
    // Stepping by two past an '&' passes over the escaped second ampersand of a "&&" pair.
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2)) {
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
    }
    return {};
}

// Reads the built window: its menus, its toolbars and its bars' buttons.
class Reader
{
public:
    // Holds a reference only, so the fixture must outlive the reader.
    explicit Reader(MainWindowFixture &f) : m_f(f) {}

    // An unknown menu name yields an empty list rather than null, which menuFaults guards against
    // by calling hasMenu first.
    QList<QAction *> menuActions(const QString &menu) const
    {
        if (menu.isEmpty())
            return m_f.window->menuBar()->actions();
        // findChild searches all descendants and returns the first QMenu with that object name.
        const QMenu *found = m_f.window->findChild<QMenu *>(menu);
        return found ? found->actions() : QList<QAction *>();
    }
    bool hasMenu(const QString &menu) const
    {
        return menu.isEmpty() || m_f.window->findChild<QMenu *>(menu);
    }
    // Returns null when the toolbar is missing, when no action on it has the key, or when the
    // action's widget is not a QToolButton.
    QToolButton *button(const char *toolbar, const char *key) const
    {
        auto *bar = m_f.window->findChild<QToolBar *>(QString::fromLatin1(toolbar));
        if (!bar)
            return nullptr;
        for (QAction *action : bar->actions()) {
            if (action->objectName() == QLatin1String(key))
                return qobject_cast<QToolButton *>(bar->widgetForAction(action));
        }
        return nullptr;
    }

private:
    MainWindowFixture &m_f;
};

} // namespace

// The main window's menus and bars, built by the program over fake views, read item by item in
// both languages against the caption table.
class TestCaptionTable : public QObject
{
    Q_OBJECT
private slots:
    void windowReadsAsTheTable_data();
    void windowReadsAsTheTable();

private:
    // Each of these returns readable mismatch lines; an empty list means the window matched.
    QStringList menuFaults(MainWindowFixture &f, int language);
    QStringList barFaults(MainWindowFixture &f, int language);
    QStringList accessKeyFaults(MainWindowFixture &f);
};

void TestCaptionTable::windowReadsAsTheTable_data()
{
    // Values 0 and up are written to "softlang" before start; -1 leaves the setting unwritten.
    QTest::addColumn<int>("stored"); // -1: nothing stored
    QTest::addColumn<QList<int>>("switches");

    // The stored value, or Chinese when none is stored, is checked first, then each listed switch
    // in turn.
    QTest::newRow("fresh start in Chinese, to English and back") << -1 << QList<int>{0, 1};
    QTest::newRow("stored English, to Chinese and back") << 0 << QList<int>{1, 0};
    // 7 matches neither language: its captions read as Chinese, and neither language item is
    // checked.
    QTest::newRow("another stored value shows the Chinese captions") << 7 << QList<int>{0, 1};
}

void TestCaptionTable::windowReadsAsTheTable()
{
    QFETCH(int, stored);
    QFETCH(QList<int>, switches);
    MainWindowFixture f;
    // Written before f.start(), so step 0 checks the window as built from the stored value, with
    // no language switch.
    if (stored >= 0)
        f.settings.setNumber(QStringLiteral("softlang"), stored);
    f.start();
    // The bookmark and Favorites trees, with their menus and buttons, come with their bars.
    for (const char *bar : {"viewbar(2)", "viewbar(4)"})
        QVERIFY(f.actions->trigger(QString::fromLatin1(bar)));

    // Row two, for example, gives languages {0, 1, 0}: read in English, switched to Chinese, then
    // back.
    QList<int> languages{stored < 0 ? int(Language::Chinese) : stored};
    languages += switches;
    for (int step = 0; step < languages.size(); ++step) {
        const int language = languages.at(step);
        // Step 0 is left unswitched so that start-up alone must produce its captions.
        if (step > 0)
            f.language->set(language);
        const QString where = QStringLiteral("language %1, step %2: ").arg(language).arg(step);
        // Both lists are joined so that one QVERIFY2 shows every fault of this step, prefixed by
        // language and step.
        const QStringList faults = menuFaults(f, language) + barFaults(f, language);
        QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QStringLiteral("\n    "))));
        // Exactly the item of the language is checked; another value checks neither.
        QCOMPARE(f.actions->action(QStringLiteral("LangSel(0)"))->isChecked(),
                 language == Language::English);
        QCOMPARE(f.actions->action(QStringLiteral("LangSel(1)"))->isChecked(),
                 language == Language::Chinese);
    }
    // Run once after the loop; accessKeyFaults itself switches to English and then to Chinese, and
    // leaves the window in Chinese.
    const QStringList keys = accessKeyFaults(f);
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(QLatin1Char('\n'))));
}

// Builds the expected entries of each menu from Captions and then LanguageMenu, in table order,
// and lists the menus in the order they first appear so faults come out in table order. named
// gathers every table name across all menus: an item captioned for one menu that appears in
// another is therefore listed there and makes that menu differ.
QStringList TestCaptionTable::menuFaults(MainWindowFixture &f, int language)
{
    const Reader read(f);
    QSet<QString> named;
    QStringList menus;
    QHash<QString, QStringList> expected;
    auto add = [&](const Caption &caption) {
        const QString menu = QString::fromLatin1(caption.menu);
        if (!menus.contains(menu))
            menus << menu;
        named.insert(QString::fromLatin1(caption.name));
        expected[menu] << entry(QString::fromLatin1(caption.name),
                                column(language, caption.english, caption.chinese));
    };
    for (const Caption &caption : Captions)
        add(caption);
    for (const Caption &caption : LanguageMenu)
        add(caption);
    // Only rrrrmnu is reordered, by each item's index in TabMenuOrder; every rrrrmnu name is in
    // that list, and a name not found there would sort after them all.
    QStringList &tabMenu = expected[QStringLiteral("rrrrmnu")];
    std::sort(tabMenu.begin(), tabMenu.end(), [](const QString &a, const QString &b) {
        auto place = [](const QString &item) {
            // The name is the part before the first ':', e.g. "rrrrBlack" from "rrrrBlack: Add to
            // Bla&cklist…".
            const QString name = item.section(QLatin1Char(':'), 0, 0);
            return std::find_if(std::begin(TabMenuOrder), std::end(TabMenuOrder),
                                [&](const char *n) { return name == QLatin1String(n); })
                   - std::begin(TabMenuOrder);
        };
        return place(a) < place(b);
    });

    QStringList faults;
    for (const QString &menu : std::as_const(menus)) {
        // A missing menu is reported and its items are not read, so one absent menu cannot stop
        // the others from being checked.
        if (!read.hasMenu(menu)) {
            faults << QStringLiteral("there is no menu %1").arg(menu);
            continue;
        }
        // Items the table does not name (the Favorites folders and links, the user's tools, the
        // window list, items of our own) are passed over; so are separators, unless the table
        // has them there.
        const bool separators = expected.value(menu).contains(QStringLiteral("-"));
        QStringList actual;
        for (const QAction *action : read.menuActions(menu)) {
            if (action->isSeparator()) {
                if (separators)
                    actual << QStringLiteral("-");
            } else if (named.contains(action->objectName())) {
                actual << entry(action->objectName(), action->text());
            }
        }
        // The whole sequence is compared, so a missing, extra or reordered item each yields a
        // single fault showing both lists.
        if (actual != expected.value(menu)) {
            faults << QStringLiteral("menu \"%1\" reads\n        %2\n    instead of\n        %3")
                          .arg(menu, actual.join(QStringLiteral(" | ")),
                               expected.value(menu).join(QStringLiteral(" | ")));
        }
    }
    return faults;
}

// Checks three things in order: Toolbar1 position by position, the drop-down menus of the toolbar
// buttons, and the captions or tooltips of the other bars' buttons. It triggers toolactnew twice
// to read both states of the "top" button.
QStringList TestCaptionTable::barFaults(MainWindowFixture &f, int language)
{
    const Reader read(f);
    QStringList faults;
    // Collects a fault instead of returning, so every text on the bars is checked.
    auto compare = [&faults](const QString &what, const QString &actual, const QString &expected) {
        if (actual != expected)
            faults << QStringLiteral("%1 reads \"%2\" instead of \"%3\"").arg(what, actual, expected);
    };

    // Toolbar1, position by position.
    auto *toolbar = f.window->findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    // Without Toolbar1 nothing else here is read; only this single fault is returned.
    if (!toolbar)
        return {QStringLiteral("there is no Toolbar1")};
    const QList<QAction *> positions = toolbar->actions();
    if (positions.size() != qsizetype(std::size(MainToolbar)))
        faults << QStringLiteral("Toolbar1 has %1 positions").arg(positions.size());
    // Compares up to the shorter of the two lengths, so a count mismatch reported above still lets
    // the common prefix be checked.
    for (qsizetype i = 0; i < qMin(positions.size(), qsizetype(std::size(MainToolbar))); ++i) {
        const Button &button = MainToolbar[i];
        QAction *action = positions.at(i);
        const QString where = QStringLiteral("Toolbar1 position %1").arg(i + 1);
        // A separator reads as "-", the key the table uses for it, so a misplaced separator shows
        // as a key mismatch.
        compare(where, action->isSeparator() ? QStringLiteral("-") : action->objectName(),
                QString::fromLatin1(button.key));
        const auto *shown = qobject_cast<QToolButton *>(toolbar->widgetForAction(action));
        // For separators, and for actions shown by a widget other than a QToolButton, only the key
        // is checked.
        if (action->isSeparator() || !shown)
            continue;
        // Under the pictures a Chinese caption has a blank on each side.
        compare(where + QStringLiteral(" caption"), shown->text().trimmed(),
                column(language, button.english, button.chinese));
        compare(where + QStringLiteral(" tooltip"), shown->toolTip(),
                column(language, button.tipEnglish, button.tipChinese));
    }

    // The drop-down menus, item by item; separators only where the table has one.
    QHash<QString, QStringList> expected;
    for (const DropDownItem &item : DropDowns) {
        expected[QStringLiteral("%1/%2").arg(QLatin1String(item.toolbar), QLatin1String(item.button))]
            << entry(QString::fromLatin1(item.item), column(language, item.english, item.chinese));
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QString toolbarName = it.key().section(QLatin1Char('/'), 0, 0);
        // section with only a start index takes everything after the first '/', i.e. the button
        // key.
        const QString buttonKey = it.key().section(QLatin1Char('/'), 1);
        auto *bar = f.window->findChild<QToolBar *>(toolbarName);
        // Searched among the toolbar's descendants by the button key, so the drop-down menu's
        // object name must equal that key.
        const QMenu *menu = bar ? bar->findChild<QMenu *>(buttonKey) : nullptr;
        if (!menu) {
            faults << QStringLiteral("%1 has no drop-down").arg(it.key());
            continue;
        }
        // Only the "tran" drop-down has a "-" row, so only its separators are counted.
        const bool separators = it.value().contains(QStringLiteral("-"));
        QStringList actual;
        for (const QAction *action : menu->actions()) {
            const QString item = action->objectName().section(QLatin1Char('/'), -1);
            if (action->isSeparator()) {
                if (separators)
                    actual << QStringLiteral("-");
            } else if (!item.startsWith(QLatin1String("soft"))) {
                actual << entry(item, action->text());
            }
        }
        // The lists are joined with " | " so that the fault line shows both sequences in full.
        compare(it.key() + QStringLiteral(" drop-down"), actual.join(QStringLiteral(" | ")),
                it.value().join(QStringLiteral(" | ")));
    }

    // The other bars' buttons; "top" in both states of toolactnew.
    auto readBar = [&](const BarText &text) {
        // A missing bar, a missing action and a widget that is not a QToolButton all report as "is
        // missing".
        const QToolButton *button = read.button(text.toolbar, text.button);
        const QString where = QStringLiteral("%1 \"%2\"%3").arg(
            QLatin1String(text.toolbar), QLatin1String(text.button),
            text.tooltip ? QStringLiteral(" tooltip") : QStringLiteral(" caption"));
        if (!button) {
            faults << where + QStringLiteral(" is missing");
            return;
        }
        compare(where, text.tooltip ? button->toolTip() : button->text(),
                column(language, text.english, text.chinese));
    };
    for (const BarText &text : BarTexts)
        readBar(text);
    readBar(TopButton[0]);
    // Triggering flips the state, so row 1 is read after one trigger and the second trigger
    // restores it for later steps.
    f.actions->trigger(QStringLiteral("toolactnew"));
    readBar(TopButton[1]);
    f.actions->trigger(QStringLiteral("toolactnew"));
    return faults;
}

// Items that carry no table caption must not take the access key of any other item in the same
// menu, in either language. The table's own items are skipped as the ones being checked, but they
// are still counted as "other" when looking for a clash.
QStringList TestCaptionTable::accessKeyFaults(MainWindowFixture &f)
{
    // The items the table does not caption are ours; their access keys must be free in their
    // menu, in both languages.
    QSet<QString> captioned;
    for (const Caption &caption : Captions)
        captioned.insert(QString::fromLatin1(caption.name));
    for (const Caption &caption : LanguageMenu)
        captioned.insert(QString::fromLatin1(caption.name));
    // Both the bare item name and "button/item" are added, since a drop-down action may carry
    // either form as its object name.
    for (const DropDownItem &item : DropDowns) {
        captioned.insert(QString::fromLatin1(item.item));
        captioned.insert(QStringLiteral("%1/%2").arg(QLatin1String(item.button),
                                                     QLatin1String(item.item)));
    }
    // helpjy is in Captions but is checked here as one of ours all the same.
    captioned.remove(QStringLiteral("helpjy"));

    QStringList faults;
    // Each language is set before reading, so the keys of both caption sets are checked, and the
    // window is left in Chinese.
    for (int language : {Language::English, Language::Chinese}) {
        f.language->set(language);
        // Every QMenu below the window is read, including drop-downs and context menus, and each
        // is compared only within itself.
        for (const QMenu *menu : f.window->findChildren<QMenu *>()) {
            const QList<QAction *> items = menu->actions();
            for (const QAction *ours : items) {
                const QString name = ours->objectName();
                // Only actions registered with f.actions are checked; others in the menu take part
                // only as possible clashes.
                if (captioned.contains(name) || !f.actions->action(name) || ours->isSeparator())
                    continue;
                const QChar key = accessKey(ours->text());
                // Every other non-separator item is compared, so a clash between two uncaptioned
                // items is reported once from each side.
                for (const QAction *other : items) {
                    // A null key (no single '&' in the text) never clashes, even with another item
                    // that has none.
                    if (other != ours && !other->isSeparator() && !key.isNull()
                        && accessKey(other->text()) == key) {
                        faults << QStringLiteral("%1 (%2) shares its access key with %3 (%4)")
                                      .arg(name, ours->text(), other->objectName(), other->text());
                    }
                }
            }
        }
    }
    return faults;
}

// QTEST_MAIN creates the application object that the fixture's widgets need and runs every private
// slot of the test class.
QTEST_MAIN(TestCaptionTable)
#include "tst_captiontable.moc"
