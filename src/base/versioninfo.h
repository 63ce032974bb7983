#pragma once

#include <QString>

// What the program calls itself: the product name, the version as the user sees it (1.2.3 shows
// as "1.23") and the build comment.
namespace VersionInfo {
inline constexpr int Major = 1;
inline constexpr int Minor = 2;
inline constexpr int Revision = 3;

inline QString productName() { return QStringLiteral("Velaro"); }
inline QString VersionText()
{
    return QString::number(Major) + QLatin1Char('.') + QString::number(Minor)
           + QString::number(Revision);
}
inline QString comments() { return QStringLiteral("build 0613"); }
// The tail of the main window's caption: " - Velaro 1.23".
inline QString captionTail() { return QStringLiteral(" - ") + productName() + QLatin1Char(' ') + VersionText(); }
} // namespace VersionInfo
