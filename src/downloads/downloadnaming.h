#pragma once

#include <QString>

#include <functional>

// Where a download is proposed to go, and which finished downloads the downloads window may hand
// to the desktop.
namespace DownloadNaming {

// The name a download is saved under by default: the last part of the suggested name, without
// control characters, leading dots (no hidden files) or surrounding blanks, at most 255 bytes
// with its extension kept; "download" when nothing usable is left.
QString safeFileName(const QString &suggested);

// folder + safe name; when that file exists, "name (1).ext", "name (2).ext" ... (".tar.gz" and
// the like stay together), up to a bound after which the plain name is proposed and the save
// dialog asks before replacing.
QString proposedPath(const QString &folder, const QString &suggested,
                     const std::function<bool(const QString &)> &exists = {});

// True for files the desktop would run rather than show (programs, libraries, launchers,
// scripts, installers, or anything marked executable): the downloads window does not open them.
bool isProgramFile(const QString &path);

} // namespace DownloadNaming
