#pragma once

#include "base/shellrunner.h"

// Starts programs detached from this one and opens documents through the desktop's own handlers.
class DesktopShellRunner final : public ShellRunner
{
public:
    bool startProgram(const QString &program, const QStringList &arguments = {}) override;
    bool launchDesktopEntry(const QString &desktopFile) override;
    bool openDocument(const QUrl &url) override;
};
