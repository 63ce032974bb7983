#pragma once

#include "addresslists.h"

#include <QStringList>

// What the address bar offers while the user types: typed addresses, then visited addresses,
// then local files and folders. An address matches when it, or the address without its scheme
// and a leading "www.", begins with the text, ignoring case.
namespace AddressCompletion {

QStringList candidates(const QString &text, const QList<TypedEntry> &typed,
                       const QStringList &visited, int limit = 40);

// Entries of the folder an absolute path or "file:///" address points into that begin with its
// last part; folders end in "/". At most ScannedEntries entries of a folder are looked at.
QStringList pathCandidates(const QString &text, int limit);
inline constexpr int ScannedEntries = 20000;

} // namespace AddressCompletion
