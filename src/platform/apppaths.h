#pragma once

#include <QString>

// Where the program keeps its files for this user.
//   appPath     data files (history, lists, data/web, data/html), always ending in "/":
//               $VELARO_APPPATH, else the executable's folder when a file "portable" stands
//               beside it, else $XDG_DATA_HOME/velaro/
//   configDir   $XDG_CONFIG_HOME/velaro/: the settings file velaro.ini and the registry store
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
    // Creates the folders (the runtime folder private to the user); false when one cannot be made.
    bool create() const;
};

// The platform family test kept from the old system; there is no NT family here.
bool IsNtPlatform();
