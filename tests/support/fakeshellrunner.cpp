#include "fakeshellrunner.h"

#include <QUrl>

bool FakeShellRunner::startProgram(const QString &program, const QStringList &arguments)
{
    // Brackets keep the argument boundaries visible, so a test sees "a b" apart from "a", "b".
    QString call = QStringLiteral("start ") + program;
    for (const QString &argument : arguments)
        call += QStringLiteral(" [") + argument + QLatin1Char(']');
    calls << call;
    return succeeds;
}

bool FakeShellRunner::launchDesktopEntry(const QString &desktopFile)
{
    calls << QStringLiteral("launch ") + desktopFile;
    return succeeds;
}

bool FakeShellRunner::openDocument(const QUrl &url)
{
    calls << QStringLiteral("open ") + url.toString();
    return succeeds;
}
