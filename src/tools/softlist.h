#pragma once

#include <QList>
#include <QString>

#include <optional>

// The user's external tools, "softlist.txt" in the program folder: one tool per line, its name
// and its path around " * ", CR LF after each line, at most twenty tools.
//   Image editor * /usr/bin/imageeditor
//   Notes * /home/user/notes.txt
namespace SoftList {

inline constexpr int MaxTools = 20;
inline const QString FileName = QStringLiteral("softlist.txt");

struct Tool
{
    QString name;
    QString path;

    bool operator==(const Tool &) const = default;
};

// The tool a line holds: the text before the first "*" and the text after it, each trimmed.
// Nothing for a line without "*", which does not count as a tool.
std::optional<Tool> parseLine(const QString &line);
QString formatLine(const Tool &tool);

// The name a browsed file proposes: a program's file name, else the file's name without its
// type (a launcher "editor.desktop" proposes "editor").
QString nameForPath(const QString &path);

// A name or path that would break its line: "*" (read as the separator) or a line break.
bool isStorable(const QString &text);

// The first twenty tools of the file; empty when it is missing or unreadable. Accepts UTF-8 or
// GB18030 and any line ending; an overlong line is skipped.
QList<Tool> read(const QString &path);
// Replaces the file with these tools (trimmed, the first twenty that can be stored); false when
// it could not be written, and then the old file is whole.
bool write(const QString &path, const QList<Tool> &tools);

} // namespace SoftList
