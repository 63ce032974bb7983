#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include "base/settingsstore.h"
#include "platform/xdglocations.h"

#include <optional>

// Whether this program is the user's web browser on the desktop, and making it so. The program
// announces itself with a desktop entry and names that entry as the default for web pages:
//   $XDG_DATA_HOME/applications/velaro.desktop   Exec=/opt/velaro/velaro %u
//   $XDG_CONFIG_HOME/mimeapps.list               [Default Applications]
//                                                text/html=velaro.desktop;
// The desktop entry stays when the registration is removed, as an application the user can
// still pick; only the default lines that name it go.
class DefaultBrowser final
{
public:
    // Whether the start asks to become the default browser.
    static constexpr SettingKey<int> CheckDefault{"CheckDefault", 1};

    // Where the desktop keeps its association files, most important first.
    using Locations = XdgLocations;

    DefaultBrowser(Locations locations, const QString &programPath);

    static QByteArray desktopId() { return "velaro.desktop"; }
    // text/html, x-scheme-handler/http, x-scheme-handler/https.
    static QByteArrayList mimeTypes();

    // True when each of the three types resolves to our desktop entry, looking through the
    // mimeapps.list files in the desktop's lookup order and skipping entries not installed.
    bool IsDefaultBrowser() const;
    // On: writes the desktop entry and makes it the first default of the three types in the
    // user's mimeapps.list. Off: takes it out of those defaults. False when a file could not
    // be written (or the program path cannot be put in a desktop entry).
    bool SetDefaultBrowser(bool on) const;

    // The default desktop ID a type resolves to, empty when none is set.
    QByteArray defaultFor(const QByteArray &type) const;
    QString desktopFilePath() const;
    QString userMimeAppsPath() const;
    // The mimeapps.list files in lookup order.
    QStringList mimeAppsFiles() const;

    // The Exec value for a program path: quoted and escaped as the desktop entry format asks
    // when the path holds blanks or other reserved characters, then " %u". Nothing for a path
    // holding control characters, which no Exec line can carry.
    static std::optional<QString> execLine(const QString &programPath);
    // The program part of it, without " %u".
    static std::optional<QString> execProgram(const QString &programPath);
    // The installed desktop entry with the program's path in its Exec lines.
    static std::optional<QByteArray> desktopEntry(const QString &programPath);

private:
    bool isInstalled(const QByteArray &id) const;

    Locations m_locations;
    QString m_programPath;
};
