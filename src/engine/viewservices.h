#pragma once

#include <QString>

#include <functional>

class DesktopOpener;
class SitePermissions;
class ViewDialogs;

// What the program lends each page's view for the work a page does for its user. A view with no
// services (or a missing one) refuses: no sign-in, no permission, no certificate exception, no
// hand-off to the desktop.
struct ViewServices
{
    ViewDialogs *dialogs = nullptr;
    SitePermissions *permissions = nullptr;
    DesktopOpener *desktop = nullptr;
    // The interface language: 0 English, 1 Chinese.
    std::function<int()> language;
    // Opens an address as a new page, as the page set does for open target 1.
    std::function<void(const QString &url)> openInNewPage;
};
