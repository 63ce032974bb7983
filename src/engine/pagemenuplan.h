#pragma once

#include <QList>
#include <QUrl>

// The items of a page's own context menu for what was clicked: the link, the image, the edited
// or selected text, then the history moves and reload.
struct PageMenuContext
{
    QUrl linkUrl;
    QUrl imageUrl; // empty unless an image was clicked
    bool editable = false;
    bool hasSelection = false;
    bool canGoBack = false;
    bool canGoForward = false;
};

enum class PageMenuItem {
    Separator,
    OpenLinkInNewPage,
    SendMail, // a "mailto:" link: to the desktop's mail program, never a page
    CopyLink,
    SaveImage,
    Cut,
    Copy,
    Paste,
    Back,
    Forward,
    Reload,
};

struct PageMenuEntry
{
    PageMenuItem item = PageMenuItem::Separator;
    bool enabled = true;
    bool operator==(const PageMenuEntry &other) const = default;
};

// Groups are divided by one separator; none leads, trails or doubles.
QList<PageMenuEntry> pageMenuPlan(const PageMenuContext &context);
