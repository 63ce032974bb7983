#pragma once

#include "base/componentupdates.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <QStringList>

// The pages of the search bar and the mail bar: "search.htm" and "email.htm" in data/html of the
// application folder. The program ships its own and copies each in when it is missing; a page
// that is there (the user's, or an update's) is kept. A page is a component only when its first
// and last lines are the component marker and it has more than 100 lines.
namespace BarPages {

using Page = ComponentUpdates::Page;

inline constexpr char ComponentMarker[] = "<!-- Velaro explorer bar component -->";
inline constexpr int MinimumLines = 101;

// The scheme the bars' views show their pages on: velaro-bar:/search.htm, velaro-bar:/email.htm.
inline constexpr char Scheme[] = "velaro-bar";

QString fileName(Page page);
QUrl url(Page page);
// The page an address of the scheme names; none for anything else.
std::optional<Page> pageAt(const QUrl &url);
// The page in the application folder appPath (which ends in "/").
QString path(const QString &appPath, Page page);

// The component test over a file's lines (surrounding blanks of the first and last ignored).
bool isComponent(const QStringList &lines);
// The component test over a file: lines end at CR LF, LF or CR; a missing or unreadable file,
// or one over 4 MiB, is not a component.
bool isComponentFile(const QString &path);

// Copies the pages of sourceFolder that are missing from appPath's data/html (made when
// missing). False when one of them could not be written; the others are still copied.
bool installMissing(const QString &sourceFolder, const QString &appPath);

} // namespace BarPages
