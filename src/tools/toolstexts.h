#pragma once

#include "base/filedialogs.h"
#include "base/language.h"

#include <QString>

// Texts shared by the tools dialogs; the designed Chinese ones stay for a language value other
// than 0 or 1.
namespace ToolsTexts {

inline QString pick(int language, const char *english, const char *chinese)
{
    return language == Language::English ? QString::fromUtf8(english) : QString::fromUtf8(chinese);
}

inline QString unstorable(int language)
{
    return pick(language, "A tool's name and path cannot contain \"*\" or a line break.",
                "工具的名称和路径中不能含有“*”或换行。");
}

// The chooser for a tool: programs have no extension here, so every file is offered, and
// desktop launchers on their own.
inline FileDialogs::Request browseRequest(int language, const QString &fileName)
{
    FileDialogs::Request request;
    request.title = pick(language, "Open", "打开");
    request.fileName = fileName;
    request.filter = pick(language, "Programs and launchers|*|Launchers|*.desktop",
                          "程序和启动器|*|启动器|*.desktop");
    request.fileMustExist = true;
    return request;
}

} // namespace ToolsTexts
