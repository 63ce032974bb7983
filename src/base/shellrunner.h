#pragma once

#include <QStringList>

class QUrl;

// Starts outside programs and hands documents to the desktop. Arguments always travel one by one,
// never through a shell, so blanks, quotes and ";" in them mean nothing special.
class ShellRunner
{
public:
    virtual ~ShellRunner() = default;

    // Starts an executable file, or a program found on the search path, and does not wait for it.
    // False when there is no such executable or it cannot be started.
    virtual bool startProgram(const QString &program, const QStringList &arguments = {}) = 0;
    // Starts the program a ".desktop" file describes. False when the file is missing or nothing
    // can launch it.
    virtual bool launchDesktopEntry(const QString &desktopFile) = 0;
    // Opens an existing local file or folder, or a "mailto:" address, with the desktop's program
    // for it. Every other address is refused: a web address handed to the desktop may start
    // another browser, or this one again.
    virtual bool openDocument(const QUrl &url) = 0;
};
