#pragma once

#include <QIcon>
#include <QString>

// The picture of a tool: a launcher's Icon=, else the theme's icon for the file's type, else a
// generic program picture.
namespace ToolIcons {

// The Icon= value of a ".desktop" file's [Desktop Entry] group; empty when it has none.
QString desktopIconName(const QString &desktopFile);

QIcon iconFor(const QString &path);
QIcon genericIcon();

} // namespace ToolIcons
