#pragma once

#include "base/filedialogs.h"
#include "base/language.h"

#include <QString>

// Texts shared by the tools dialogs, chosen by Language::pick.
namespace ToolsTexts {

inline QString unstorable(int language)
{
    return Language::pick(language, "A tool's name and path cannot contain \"*\" or a line break.",
                          "工具的名称和路径中不能含有“*”或换行。");
}

// The chooser for a tool: programs have no extension here, so every file is offered, and
// desktop launchers on their own.
inline FileDialogs::Request browseRequest(int language, const QString &fileName)
{
    FileDialogs::Request request;
    request.title = Language::pick(language, "Open", "打开");
    request.fileName = fileName;
    request.filter = Language::pick(language, "Programs and launchers|*|Launchers|*.desktop",
                                    "程序和启动器|*|启动器|*.desktop");
    request.fileMustExist = true;
    return request;
}

} // namespace ToolsTexts
