#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class ShellRunner;

// How a tool's path is started. Never through a shell: a program gets an empty argument list, so
// ";", "$( )", quotes or globs in a name or path mean nothing.
namespace ToolLauncher {

enum class Kind {
    Program,      // an executable file, or a program name found on the search path
    DesktopEntry, // a ".desktop" launcher
    Document,     // an existing file or folder, or a mailto: address, for the desktop's opener
    WebAddress,   // http or https: a page of ours
    Missing,      // nothing that can be started
};

struct Target
{
    Kind kind = Kind::Missing;
    QString program; // Program, DesktopEntry: the file to start
    QUrl url;        // Document, WebAddress
};

Target classify(const QString &path);

// Starts the tool; false when it cannot be started. openPage opens a web address in a page.
bool run(const QString &path, ShellRunner &runner,
         const std::function<void(const QUrl &)> &openPage);

// The message for a tool that could not be started, in the language.
QString failedMessage(int language, const QString &name, const QString &path);

} // namespace ToolLauncher
