#pragma once

#include "engine/pagemenuplan.h"

#include <QMenu>

// A page's own context menu "pagecontextmenu": the items pageMenuPlan gives for what was
// clicked, captioned in the interface language and named for the tests and language tables
// ("menuopenlink", "menucopy" ...). Choosing an item tells its owner, which does the work; the
// menu deletes itself once closed.
class PageContextMenu final : public QMenu
{
    Q_OBJECT
public:
    // language: 0 English, anything else Chinese.
    PageContextMenu(const PageMenuContext &context, int language, QWidget *parent = nullptr);

    // The object name of an item's action; empty for a separator.
    static QString itemName(PageMenuItem item);

signals:
    void chosen(PageMenuItem item);
};
