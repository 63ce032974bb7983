/*
 * Sorts a tool's path into a Target kind and starts it through ShellRunner or the page callback.
 * classify tests in order: http and https addresses, mailto:, file: URLs turned into local paths,
 * paths with a slash, then bare names looked up on the search path; anything else is Missing. run
 * classifies again on each call, so a file that vanished after the list was read fails at that
 * call.
 */
#include "tools/toollauncher.h"

#include "base/language.h"
#include "base/shellrunner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ToolLauncher {
namespace {

bool hasScheme(const QString &text, const char *scheme)
{
    return text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive);
}

} // namespace

Target classify(const QString &path)
{
    QString text = path.trimmed();
    if (text.isEmpty())
        return {};
    if (hasScheme(text, "http://") || hasScheme(text, "https://")) {
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty())
            return {Kind::WebAddress, {}, url};
        return {};
    }
    if (hasScheme(text, "mailto:"))
        return {Kind::Document, {}, QUrl(text)};
    if (hasScheme(text, "file:")) {
        const QUrl url(text);
        if (!url.isLocalFile())
            return {};
        text = url.toLocalFile();
    }

    const QFileInfo info(text);
    // Any slash makes the text a path, so "bin/tool" is never looked up on the search path and
    // ends as Missing.
    if (text.contains(QLatin1Char('/'))) {
        // Only absolute paths: a relative one would depend on where the program was started.
        if (!info.isAbsolute() || !info.exists())
            return {};
        const QString file = info.absoluteFilePath();
        // The launcher test comes before the executable test, so a .desktop file that also has the
        // executable bit still goes to launchDesktopEntry.
        if (info.isFile() && file.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
            return {Kind::DesktopEntry, file, {}};
        if (info.isFile() && info.isExecutable())
            return {Kind::Program, file, {}};
        return {Kind::Document, {}, QUrl::fromLocalFile(file)};
    }
    // A bare name is a program on the search path.
    const QString found = QStandardPaths::findExecutable(text);
    if (!found.isEmpty())
        return {Kind::Program, found, {}};
    return {};
}

bool run(const QString &path, ShellRunner &runner,
         const std::function<void(const QUrl &)> &openPage)
{
    const Target target = classify(path);
    switch (target.kind) {
    case Kind::Program:
        return runner.startProgram(target.program, {});
    case Kind::DesktopEntry:
        return runner.launchDesktopEntry(target.program);
    case Kind::Document:
        return runner.openDocument(target.url);
    case Kind::WebAddress:
        // Without a page callback a web address counts as not started.
        if (!openPage)
            return false;
        openPage(target.url);
        return true;
    case Kind::Missing:
        break;
    }
    return false;
}

QString failedMessage(int language, const QString &name, const QString &path)
{
    if (language == Language::English)
        return QStringLiteral("Cannot run the tool \"%1\":\n%2").arg(name, path);
    return QStringLiteral("无法运行工具“%1”：\n%2").arg(name, path);
}

} // namespace ToolLauncher
