#pragma once

#include <QString>

// The one rule by which the program makes a file name from a title or an imported name (a
// bookmark class, a shortcut, an imported folder): the name stays one entry inside the folder it
// is meant for and is never hidden.
//   "News / Sport"      -> "News _ Sport.url"
//   "..\u0007"          -> the fallback
namespace FileNameRule {

inline constexpr int MaxNameBytes = 255;

// title without control characters, with "/" replaced by "_", without leading dots and
// surrounding blanks, cut on a character boundary so that it and suffix fit in MaxNameBytes
// bytes of UTF-8, followed by suffix; fallback + suffix when nothing usable is left.
QString fromTitle(const QString &title, const QString &suffix, const QString &fallback);

// stem cut (on a character boundary) so that stem + suffix fits in MaxNameBytes bytes of UTF-8.
QString fit(const QString &stem, const QString &suffix);

} // namespace FileNameRule
