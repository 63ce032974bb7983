/*
 * Keeps the Window menu's list of pages in step with PageSet. rebuild removes the items it made
 * before and inserts one checkable item per page ahead of the WindowList place. follow builds the
 * list once, rebuilds it on every windowListChanged and makes viewList pop the menu up.
 */
#include "shell/windowlist.h"

#include "base/actionregistry.h"
#include "base/menuorder.h"
#include "pages/pageset.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace WindowList {
namespace {

void rebuild(QMenu *menu, PageSet &pages)
{
    const QList<QAction *> old = menu->actions();
    for (QAction *item : old) {
        // Only items named navwin are deleted, so the menu's other entries survive.
        if (item->objectName() == QLatin1String("navwin"))
            delete item;
    }
    const QStringList items = pages.windowList();
    const int current = pages.currentPosition();
    QAction *end = MenuOrder::placeEnd(menu, MenuOrder::WindowList);
    for (int k = 0; k < items.size(); ++k) {
        auto *item = new QAction(items.at(k), menu);
        menu->insertAction(end, item);
        item->setObjectName(QStringLiteral("navwin"));
        item->setCheckable(true);
        // Items count from 0 and positions from 1: item k stands for page k+1.
        item->setChecked(k + 1 == current);
        // k is captured by value; pages is the context, so the connection ends when pages is
        // destroyed.
        QObject::connect(item, &QAction::triggered, &pages, [&pages, k] { pages.select(k + 1); });
    }
}

} // namespace

void follow(QMenu *menu, PageSet &pages, ActionRegistry &actions)
{
    rebuild(menu, pages);
    QObject::connect(&pages, &PageSet::windowListChanged, menu,
                     [menu, &pages] { rebuild(menu, pages); });
    // The list waits until a menu that asked for it has closed.
    actions.on("viewList", [menu] {
        // The one-millisecond single-shot delays the popup to a later pass of the event loop.
        QTimer::singleShot(1, menu, [menu] { menu->popup(QCursor::pos()); });
    });
}

} // namespace WindowList
