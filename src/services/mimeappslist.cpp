/*
 * Edits a mimeapps.list as a list of lines that each keep their own line end, so joining them
 * again gives back the same bytes apart from the lines that were changed. Each public function
 * splits the content, uses typeLines to find the value lines for the type inside [Default
 * Applications] groups, changes only those lines, and joins the list again. New lines use the line
 * end the content already uses.
 */
#include "mimeappslist.h"

#include <optional>

namespace {

const QByteArray DefaultGroup = "Default Applications";

struct Line
{
    QByteArray text; // without its line end
    QByteArray end;  // "\n", "\r\n", or empty for a last line without one
};

// A '\r' just before a '\n' moves into the line end, so "a\r\nb" gives {"a", "\r\n"} and {"b",
// ""}; content ending in a newline yields no empty last line, and empty content yields no lines.
QList<Line> splitLines(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            lines.append({content.mid(start), {}});
            break;
        }
        QByteArray text = content.mid(start, newline - start);
        if (text.endsWith('\r')) {
            text.chop(1);
            lines.append({text, "\r\n"});
        } else {
            lines.append({text, "\n"});
        }
        start = newline + 1;
    }
    return lines;
}

QByteArray joinLines(const QList<Line> &lines)
{
    QByteArray content;
    for (const Line &line : lines)
        content += line.text + line.end;
    return content;
}

// The name of the group a header line opens.
std::optional<QByteArray> groupName(const QByteArray &text)
{
    // Any trimmed line of two or more bytes inside brackets is a header; "[]" opens a group with
    // an empty name.
    const QByteArray trimmed = text.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']'))
        return trimmed.mid(1, trimmed.size() - 2);
    return std::nullopt;
}

// Where the value of a "key=value" line starts, when its key is this one.
std::optional<qsizetype> valueStartFor(const QByteArray &text, const QByteArray &key)
{
    const QByteArray trimmed = text.trimmed();
    // Blank lines and '#' comments never hold values; the key is compared trimmed, so " text/html
    // = a;" matches, and the spaces and tabs after '=' are skipped so the index points at the
    // first ID.
    if (trimmed.isEmpty() || trimmed.startsWith('#'))
        return std::nullopt;
    const qsizetype equals = text.indexOf('=');
    if (equals < 0 || text.left(equals).trimmed() != key)
        return std::nullopt;
    qsizetype start = equals + 1;
    while (start < text.size() && (text.at(start) == ' ' || text.at(start) == '\t'))
        ++start;
    return start;
}

QList<QByteArray> idsOf(const QByteArray &value)
{
    QList<QByteArray> ids;
    // Empty parts are dropped: "a;;b ;" gives {"a", "b"}.
    for (const QByteArray &part : value.split(';')) {
        const QByteArray id = part.trimmed();
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

// The value with every mention of id taken out, keeping the other IDs' bytes and separators.
QByteArray withoutId(const QByteArray &value, const QByteArray &id)
{
    QList<QByteArray> parts = value.split(';');
    // Parts are compared trimmed and the rest are joined back untouched, so withoutId("a; b;",
    // "b") gives "a;", the trailing empty part keeping the final separator.
    parts.removeIf([&id](const QByteArray &part) { return part.trimmed() == id; });
    return parts.join(';');
}

// Indices of the value lines for type inside [Default Applications], with their value starts.
QList<QPair<qsizetype, qsizetype>> typeLines(const QList<Line> &lines, const QByteArray &type)
{
    QList<QPair<qsizetype, qsizetype>> found;
    bool inGroup = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto group = groupName(lines.at(i).text)) {
            // Every header resets the state, so type lines in each [Default Applications] group
            // count, even a repeated group, and lines under any other group do not.
            inGroup = *group == DefaultGroup;
            continue;
        }
        if (!inGroup)
            continue;
        if (const auto start = valueStartFor(lines.at(i).text, type))
            found.append({i, *start});
    }
    return found;
}

QByteArray lineEndOf(const QByteArray &content)
{
    // One "\r\n" anywhere in the content makes added lines use it; empty content gets "\n".
    return content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

// Adds a line at the end of the first [Default Applications] group, or a new group at the end.
void insertLine(QList<Line> &lines, const QByteArray &text, const QByteArray &end)
{
    qsizetype header = -1;
    for (qsizetype i = 0; i < lines.size() && header < 0; ++i) {
        if (groupName(lines.at(i).text) == DefaultGroup)
            header = i;
    }
    // A line without an end would otherwise run straight into the line added after it.
    auto terminate = [&](qsizetype index) {
        if (index >= 0 && lines[index].end.isEmpty())
            lines[index].end = end;
    };
    if (header < 0) {
        terminate(lines.size() - 1);
        // A blank line separates the new group from the content before it, unless the content is
        // empty or already ends in a blank line.
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append({{}, end});
        lines.append({"[" + DefaultGroup + "]", end});
        lines.append({text, end});
        return;
    }
    qsizetype last = header;
    // The new line goes after the group's last non-blank line, so blank lines before the next
    // header stay between the groups; in an empty group it goes right after the header.
    for (qsizetype i = header + 1; i < lines.size() && !groupName(lines.at(i).text); ++i) {
        if (!lines.at(i).text.trimmed().isEmpty())
            last = i;
    }
    terminate(last);
    lines.insert(last + 1, {text, end});
}

} // namespace

namespace MimeAppsList {

QList<QByteArray> defaults(const QByteArray &content, const QByteArray &type)
{
    const QList<Line> lines = splitLines(content);
    const auto found = typeLines(lines, type);
    if (found.isEmpty())
        return {};
    const auto &[index, start] = found.last();
    return idsOf(lines.at(index).text.mid(start));
}

QByteArray setDefault(const QByteArray &content, const QByteArray &type, const QByteArray &id)
{
    QList<Line> lines = splitLines(content);
    const auto found = typeLines(lines, type);
    if (found.isEmpty()) {
        // For example type "text/html" and id "v.desktop" give the line "text/html=v.desktop;".
        insertLine(lines, type + '=' + id + ';', lineEndOf(content));
        return joinLines(lines);
    }
    for (const auto &[index, start] : found) {
        QByteArray &text = lines[index].text;
        const QByteArray value = text.mid(start);
        const QList<QByteArray> ids = idsOf(value);
        // A line whose first ID is already id keeps every byte.
        if (!ids.isEmpty() && ids.first() == id)
            continue;
        const QByteArray others = withoutId(value, id);
        // For example the value "a;v;b" with id "v" becomes "v;a;b", and an empty value becomes
        // "v;".
        text = text.left(start) + id + ';' + (idsOf(others).isEmpty() ? QByteArray() : others);
    }
    return joinLines(lines);
}

QByteArray removeDefault(const QByteArray &content, const QByteArray &type, const QByteArray &id)
{
    QList<Line> lines = splitLines(content);
    const auto found = typeLines(lines, type);
    // From the end, so that earlier indices stay valid.
    for (auto it = found.crbegin(); it != found.crend(); ++it) {
        const auto &[index, start] = *it;
        const QByteArray value = lines.at(index).text.mid(start);
        // A line that does not list id keeps every byte.
        if (!idsOf(value).contains(id))
            continue;
        const QByteArray others = withoutId(value, id);
        // For example removing "a" from "a;b" leaves "b", but from "a;" leaves "", which has no
        // IDs, so the whole line goes.
        if (idsOf(others).isEmpty())
            lines.removeAt(index);
        else
            lines[index].text = lines.at(index).text.left(start) + others;
    }
    return joinLines(lines);
}

} // namespace MimeAppsList
