#pragma once

#include <QStringList>

// Where the desktop keeps its per-user and shared files, most important first, from the XDG
// variables (a relative value is ignored: a folder named relative to wherever the program runs
// would move with it).
struct XdgLocations
{
    QString configHome;     // $XDG_CONFIG_HOME
    QStringList configDirs; // $XDG_CONFIG_DIRS
    QString dataHome;       // $XDG_DATA_HOME
    QStringList dataDirs;   // $XDG_DATA_DIRS
    QStringList desktops;   // $XDG_CURRENT_DESKTOP, in lower case

    static XdgLocations fromEnvironment();
};

// The user's download folder; the home folder when the desktop names none.
QString userDownloadFolder();
