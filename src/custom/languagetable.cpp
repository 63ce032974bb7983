/*
 * Holds a fixed table of menu captions keyed by object name, each row with an English and a
 * Chinese text. caption() finds a name through a hash that is built once, on first use, from the
 * table. It then hands the row's two texts to pick(), which selects one by the numeric language
 * value. A name not in the table and a language value other than 0 or 1 both give an empty string.
 * Names must be unique, because the hash keeps only the last row for a repeated name.
 */
#include "languagetable.h"

#include <QHash>

namespace LanguageTable {
namespace {

// Only the items the main window has so far; each subsystem adds its rows as it arrives.
const Caption Rows[] = {
    {"FileMnu", "&File", "文件(&F)"},
    {"newmnu", "&New", "新建(&N)"},
    {"newpage1", "&Current Page", "当前页(&C)"},
    {"newpage2", "&Blank Page", "空白页(&B)"},
    {"newpage3", "&Home Page", "主页(&H)"},
    {"closemnu", "&Close", "关闭(&C)"},
    {"clsallmnu", "C&lose All", "全部关闭(&L)"},
    {"clsalltmnu", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"newpage4", "Cl&ipboard Link", "剪贴板链接(&L)"},
    {"exitmnu", "E&xit", "退出(&X)"},
    {"ViewMnu", "&View", "查看(&V)"},
    {"viewtls", "&Toolbar", "工具栏(&T)"},
    {"viewtls2", "&Address Bar", "网址输入栏(&A)"},
    {"viewtls3", "&Windows Bar", "窗口切换栏(&W)"},
    {"viewFlatTab", "Show &Flat Windows Bar", "显示平面窗口切换栏(&F)"},
    {"ViewTabBottom", "Windows Bar on &Bottom", "窗口切换栏显示在下方(&B)"},
    {"viewsbar", "Status &Bar", "状态栏(&B)"},
    {"viewgo", "G&o", "转到(&O)"},
    {"viewback", "&Back　　　　Alt+←", "后退(&B)　　Alt+←"},
    {"viewforward", "&Forward　　Alt+→", "前进(&F)　　Alt+→"},
    {"viewhome", "&Homepage　Alt+Home", "主页(&H)　　Alt+Home"},
    {"stop1", "Sto&p", "停止(&P)"},
    {"viewstop", "C&urrent", "当前页(&N)"},
    {"viewstopall", "&All", "所有页(&A)"},
    {"ref1", "&Refresh", "刷新(&R)"},
    {"viewref", "C&urrent", "当前页(&N)"},
    {"viewrefall", "&All", "所有页(&A)"},
    {"viewNext", "&Next Window　　Ctrl+↓", "下一窗口(&N)　　　Ctrl+↓"},
    {"viewPre", "&Prev Window　　Ctrl+↑", "上一窗口(&P)　　　Ctrl+↑"},
    {"viewList", "&Windows List　　Ctrl+~", "窗口列表(&W)　　　Ctrl+~"},
    {"viewFull", "&Full Screen　　　F11", "全屏(&F)　　　　　F11"},
    {"viewdrop", "&Drop Zone\u3000\u3000\u3000Ctrl+Y", "悬浮窗(&D)\u3000\u3000\u3000\u3000Ctrl+Y"},
    {"ToolMnu", "&Tools", "工具(&T)"},
    {"tool3721", "&3721 Chinese Url", "启用3721中文网址解析(&3)"},
    {"ToolNew", "Open Input Url in &New Window", "在新窗口中打开输入地址"},
    {"toolopennew", "Always &Open New Window", "总是打开新窗口(&N)"},
    {"toolactnew", "Always Acti&ve New Window", "总是激活新窗口(&A)"},
    {"toolblankused", "&Filtrate Url", "启用网页过滤功能(&F)"},
    {"tooladdblank", "Add to &Blacklist", "加入网页过滤列表(&B)"},
    {"tooleditblank", "&Edit Blacklist", "编辑网页过滤列表(&E)"},
    {"rrrrBlack", "Add to Bla&cklist\u3000\u3000F9", "加入网页过滤列表(&B)\u3000\u3000F9"},
    {"tooldownloads", "&Downloads...", "下载列表(&W)..."},
    {"tooldef", "&Set As Default Browser", "设置为默认浏览器(&D)"},
    {"WinMnu", "&Windows", "窗口(&W)"},
    {"rrrrclose", "&Close", "关闭(&C)"},
    {"rrrrcloseall", "Close &All", "全部关闭(&L)"},
    {"rrrrclosetall", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"rrrrNext", "&Next Window", "下一窗口(&N)"},
    {"rrrrPre", "&Prev Window", "上一窗口(&P)"},
    {"rrrrlist", "&Windows List", "窗口列表(&W)"},
    {"bclose", "&Close", "关闭(&C)"},
    {"bcloseall", "C&lose All", "全部关闭(&L)"},
    {"bcloseallt", "Close All-Except &this", "全部关闭-保留当前页(&T)"},
    {"bpre", "&Prev Window", "上一窗口(&P)"},
    {"bnext", "&Next Window", "下一窗口(&N)"},
    // The address bar's label and its go button.
    {"Label1", "A&ddress", "地址(&D)"},
    {"gotook", "Open", "打开"},
};

} // namespace

// Both columns are decoded as UTF-8. For example, pick(0, ...) on the "FileMnu" row gives "&File",
// while pick(2, ...) gives an empty string.
QString pick(int language, const char *english, const char *chinese)
{
    if (language == English)
        return QString::fromUtf8(english);
    if (language == Chinese)
        return QString::fromUtf8(chinese);
    return {};
}

QString caption(const QString &objectName, int language)
{
    // Built on the first call, with C++ static-local initialisation, and kept for the life of the
    // program. It stores pointers into the static Rows array, so those pointers stay valid.
    static const QHash<QString, const Caption *> index = [] {
        QHash<QString, const Caption *> map;
        for (const Caption &row : Rows)
            map.insert(QString::fromLatin1(row.name), &row);
        return map;
    }();
    // value() gives null for an unknown name, and that becomes an empty caption.
    const Caption *row = index.value(objectName);
    return row ? pick(language, row->english, row->chinese) : QString();
}

} // namespace LanguageTable
