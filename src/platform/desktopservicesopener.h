#pragma once

#include "platform/desktopopener.h"

// Opens addresses with the desktop's own programs (the mail program, file viewers, the file
// manager).
class DesktopServicesOpener final : public DesktopOpener
{
public:
    bool openUrl(const QUrl &url) override;
};
