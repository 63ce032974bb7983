#pragma once

class QUrl;

// Hands an address to the desktop: mail addresses to the mail program, downloaded files and
// folders to their viewers. Never given http(s) addresses, which the desktop may hand to another
// browser or back to this one.
class DesktopOpener
{
public:
    virtual ~DesktopOpener() = default;
    // False when the desktop has nothing to open it with.
    virtual bool openUrl(const QUrl &url) = 0;
};
