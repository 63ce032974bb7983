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
    {"exitmnu", "E&xit", "退出(&X)"},
    {"ToolMnu", "&Tools", "工具(&T)"},
    {"toolopennew", "Always &Open New Window", "总是打开新窗口(&N)"},
    {"toolactnew", "Always Acti&ve New Window", "总是激活新窗口(&A)"},
    {"WinMnu", "&Windows", "窗口(&W)"},
};

} // namespace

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
    static const QHash<QString, const Caption *> index = [] {
        QHash<QString, const Caption *> map;
        for (const Caption &row : Rows)
            map.insert(QString::fromLatin1(row.name), &row);
        return map;
    }();
    const Caption *row = index.value(objectName);
    return row ? pick(language, row->english, row->chinese) : QString();
}

} // namespace LanguageTable
