#pragma once

#include "base/shellrunner.h"

// Starts nothing: records each call as one line and answers with `succeeds`.
//   "start /usr/bin/tool [a b] [c]"   "launch /path/x.desktop"   "open mailto:a@b.example"
class FakeShellRunner final : public ShellRunner
{
public:
    bool startProgram(const QString &program, const QStringList &arguments = {}) override;
    bool launchDesktopEntry(const QString &desktopFile) override;
    bool openDocument(const QUrl &url) override;

    bool succeeds = true;
    QStringList calls;
};
