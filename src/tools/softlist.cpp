#include "tools/softlist.h"

#include "address/linefile.h"

#include <QFileInfo>
#include <QStringList>


namespace SoftList {

std::optional<Tool> parseLine(const QString &line)
{
    const QString text = line.trimmed();
    const qsizetype star = text.indexOf(QLatin1Char('*'));
    if (star < 0)
        return std::nullopt;
    return Tool{text.left(star).trimmed(), text.mid(star + 1).trimmed()};
}

QString formatLine(const Tool &tool)
{
    return tool.name.trimmed() + QStringLiteral(" * ") + tool.path.trimmed();
}

QString nameForPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.isExecutable()
        && !info.fileName().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return info.fileName();
    const QString base = info.completeBaseName();
    return base.isEmpty() ? info.fileName() : base;
}

bool isStorable(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// A tools list is a few lines; a file of megabytes is not one. The writer keeps the same bounds.
LineFile::Limits limits()
{
    LineFile::Limits limits;
    limits.maxFileBytes = 1024 * 1024;
    limits.maxLineBytes = 8 * 1024;
    return limits;
}

QList<Tool> read(const QString &path)
{
    QList<Tool> tools;
    // A tools list is a few lines; a file of megabytes is not one.
    LineFile::read(path, limits(), [&tools](const QString &line) {
        if (const auto tool = parseLine(line))
            tools.append(*tool);
        return tools.size() < MaxTools;
    });
    return tools;
}

bool write(const QString &path, const QList<Tool> &tools)
{
    QStringList lines;
    for (const Tool &tool : tools) {
        if (lines.size() == MaxTools)
            break;
        // The name may hold no "*"; the path may, but never a line break.
        const bool nameOk = isStorable(tool.name);
        const bool pathOk = isStorable(QString(tool.path).remove(QLatin1Char('*')));
        if (nameOk && pathOk)
            lines << formatLine(tool);
    }
    return LineFile::write(path, lines, limits());
}

} // namespace SoftList
