/*
 * Turns the plan from pageMenuPlan into menu entries. A separator stays a separator; every other
 * item becomes an action with its caption, object name and enabled state. Triggering that action
 * emits chosen with its item.
 */
#include "engine/pagecontextmenu.h"

#include "engine/viewtexts.h"

#include <QAction>

PageContextMenu::PageContextMenu(const PageMenuContext &context, int language, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("pagecontextmenu"));
    // The menu frees itself after it closes, so callers can create it with new and need not keep
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    for (const PageMenuEntry &entry : pageMenuPlan(context)) {
        if (entry.item == PageMenuItem::Separator) {
            addSeparator();
            continue;
        }
        QAction *action = addAction(ViewTexts::menuCaption(language, entry.item));
        action->setObjectName(itemName(entry.item));
        action->setEnabled(entry.enabled);
        // Copied into the lambda so each action reports its own item rather than a reference into
        // the loop's list.
        const PageMenuItem item = entry.item;
        connect(action, &QAction::triggered, this, [this, item] { emit chosen(item); });
    }
}

QString PageContextMenu::itemName(PageMenuItem item)
{
    switch (item) {
    case PageMenuItem::OpenLinkInNewPage:
        return QStringLiteral("menuopenlink");
    case PageMenuItem::SendMail:
        return QStringLiteral("menusendmail");
    case PageMenuItem::CopyLink:
        return QStringLiteral("menucopylink");
    case PageMenuItem::SaveImage:
        return QStringLiteral("menusaveimage");
    case PageMenuItem::Cut:
        return QStringLiteral("menucut");
    case PageMenuItem::Copy:
        return QStringLiteral("menucopy");
    case PageMenuItem::Paste:
        return QStringLiteral("menupaste");
    case PageMenuItem::Back:
        return QStringLiteral("menuback");
    case PageMenuItem::Forward:
        return QStringLiteral("menuforward");
    case PageMenuItem::Reload:
        return QStringLiteral("menureload");
    // Separators get no action, so they fall through to the empty name.
    case PageMenuItem::Separator:
        break;
    }
    return {};
}
