/*
 * Picks a tool's icon by classifying its path with ToolLauncher::classify and trying the source
 * that fits the kind: a launcher's own Icon= as a file or theme name, the theme icon of a local
 * document's MIME type or its generic form, the theme's text-html icon for a web address. When
 * none of these finds an icon, genericIcon supplies one, so every path gets some icon.
 */
#include "tools/toolicons.h"

#include "tools/toollauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace ToolIcons {

QString desktopIconName(const QString &desktopFile)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A launcher is a few kilobytes; the group's keys come early.
    bool inEntry = false;
    int lines = 0;
    // At most 2000 lines of at most 4096 bytes each are read, so a huge or odd file ends the scan
    // with an empty name.
    while (!file.atEnd() && ++lines <= 2000) {
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        // A group header turns the scan on only inside [Desktop Entry]; an Icon= key in any other
        // group is passed over.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed() == QLatin1String("Icon"))
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QIcon genericIcon()
{
    return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                            QIcon(QStringLiteral(":/icons/tb-tool.svg")));
}

QIcon iconFor(const QString &path)
{
    const ToolLauncher::Target target = ToolLauncher::classify(path);
    if (target.kind == ToolLauncher::Kind::DesktopEntry) {
        const QString name = desktopIconName(target.program);
        // An absolute Icon= value is used as a file only when it exists; otherwise the value is
        // tried as a theme name.
        if (QFileInfo(name).isAbsolute() && QFileInfo::exists(name))
            return QIcon(name);
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    if (target.kind == ToolLauncher::Kind::Document && target.url.isLocalFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(target.url.toLocalFile());
        if (QIcon::hasThemeIcon(type.iconName()))
            return QIcon::fromTheme(type.iconName());
        if (QIcon::hasThemeIcon(type.genericIconName()))
            return QIcon::fromTheme(type.genericIconName());
    }
    if (target.kind == ToolLauncher::Kind::WebAddress && QIcon::hasThemeIcon(QStringLiteral("text-html")))
        return QIcon::fromTheme(QStringLiteral("text-html"));
    return genericIcon();
}

} // namespace ToolIcons
