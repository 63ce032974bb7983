#pragma once

#include <QString>

#include <optional>

// What may be kept in the address lists, and how a typed address is pictured.
namespace AddressRules {

// Addresses longer than this are opened but never kept, so that every kept address also reads
// back from the list files, whose readers drop longer lines.
inline constexpr qsizetype MaxAddressLength = 64 * 1024;

// Not empty once trimmed, not a blank, internal ("about:"), resource ("res://") or broken
// ("http:///") address, and not longer than MaxAddressLength. The start-up's own navigations are
// excluded by the caller.
bool isRecordable(const QString &address);
// The first six characters in lower case are "res://"; such lines are never written or read.
bool isResourceAddress(const QString &address);

// The address with its scheme and host in lower case and everything else as it stands: paths and
// queries are case-sensitive on most servers and file systems. A text without a scheme counts as
// starting with its host ("WWW.Example.com/Path"), unless it is a local path ("/home/u/Notes").
// Addresses are committed, recorded and compared in this form.
QString foldSchemeAndHost(const QString &address);

// Pictures of the typed-address list; the numbers are the main image list's.
enum class AddressIcon { Web = 2, Folder = 22, File = 23, Drive = 24, Ftp = 26 };

// The picture of a typed address, or nothing when a path of the checked forms names nothing that
// exists (such an address is not listed). Drive-letter paths with "\" are pictured by their form
// alone; with "/" they, like absolute local paths, are looked up on disk.
std::optional<AddressIcon> iconFor(const QString &address);

} // namespace AddressRules
