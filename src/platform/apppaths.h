#pragma once

#include <QString>

// Where the program keeps its files for this user; the browsing they record stays the user's own.
//   appPath     data files (history, lists, data/web, data/html), always ending in "/":
//               $VELARO_APPPATH, else the executable's folder when a file "portable" stands
//               beside it, else $XDG_DATA_HOME/velaro/ (mode 0700 when the user owns it)
//   configDir   $XDG_CONFIG_HOME/velaro/ (mode 0700): the settings file velaro.ini and the
//               registry store
//   runtimeDir  $XDG_RUNTIME_DIR/velaro/ (mode 0700): the hand-off socket and its lock
struct AppPaths
{
    QString appPath;
    QString configDir;
    QString runtimeDir;

    QString settingsFile() const { return configDir + QStringLiteral("velaro.ini"); }
    QString registryFile() const { return configDir + QStringLiteral("registry.ini"); }

    // Works the folders out from the environment; creates none of them.
    static AppPaths resolve(const QString &executableDir);
    // Creates the folders, private to the user (see restrictToOwner); false when one cannot be
    // made.
    bool create() const;
    // Takes the group's and others' rights away from appPath and configDir and from the data
    // files directly inside them, as far as the user owns them. create() calls it; calling it
    // again narrows the files created since, which get the usual rights at first.
    void restrictToOwner() const;
};

// Whether the program runs on a Windows NT system: never on this platform.
bool IsNtPlatform();
