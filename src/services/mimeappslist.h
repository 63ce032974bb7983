#pragma once

#include <QByteArray>
#include <QList>

// Line-by-line edits of a mimeapps.list, the desktop's file of default applications:
//   [Default Applications]
//   text/html=velaro.desktop;other.desktop;
//   x-scheme-handler/http=other.desktop
// Only the value lines of the one type being changed are touched; every other line, comment,
// group and byte stays as it was. The file's own line ends are used for added lines.
namespace MimeAppsList {

// The desktop IDs listed for a type in [Default Applications], in order (the last line for the
// type counts when it is listed twice); empty when there is none.
QList<QByteArray> defaults(const QByteArray &content, const QByteArray &type);

// Makes id the first default for type, keeping the others listed after it; adds the line, and
// the group, when missing.
QByteArray setDefault(const QByteArray &content, const QByteArray &type, const QByteArray &id);

// Takes id out of the type's defaults; a line left without any ID is removed.
QByteArray removeDefault(const QByteArray &content, const QByteArray &type, const QByteArray &id);

} // namespace MimeAppsList
