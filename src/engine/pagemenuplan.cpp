/*
 * Collects the menu as groups: link, image, text editing, then history. Any of the first three may
 * be empty. The non-empty groups are joined with single separators.
 */
#include "engine/pagemenuplan.h"

#include "base/maillinks.h"

namespace {

// Links a new page can show. Others (javascript:, tel:, ...) only offer their address.
bool opensAsPage(const QUrl &url)
{
    // Compared with the lowered scheme, so an upper-case "HTTP" link counts as well.
    static const QLatin1String Schemes[] = {QLatin1String("http"), QLatin1String("https"),
                                            QLatin1String("file"), QLatin1String("ftp")};
    const QString scheme = url.scheme().toLower();
    for (const QLatin1String &s : Schemes) {
        if (scheme == s)
            return true;
    }
    return false;
}

} // namespace

QList<PageMenuEntry> pageMenuPlan(const PageMenuContext &context)
{
    QList<QList<PageMenuEntry>> groups;
    const QUrl &link = context.linkUrl;
    if (link.isValid() && !link.isEmpty()) {
        QList<PageMenuEntry> group;
        // Mail is tested first, so a mailto: link offers sending rather than opening. A link of
        // any other non-page scheme gets neither item, only CopyLink.
        if (isMailAddress(link))
            group.append({PageMenuItem::SendMail});
        else if (opensAsPage(link))
            group.append({PageMenuItem::OpenLinkInNewPage});
        // javascript: links get no copy item, so such a link leaves its group empty, and the join
        // then drops it.
        if (!link.scheme().startsWith(QLatin1String("javascript"), Qt::CaseInsensitive))
            group.append({PageMenuItem::CopyLink});
        groups.append(group);
    }
    if (context.imageUrl.isValid() && !context.imageUrl.isEmpty())
        groups.append({{PageMenuItem::SaveImage}});
    if (context.editable) {
        // In an editable field, Cut and Copy show but stay disabled without a selection; Paste is
        // always enabled.
        groups.append({{PageMenuItem::Cut, context.hasSelection},
                       {PageMenuItem::Copy, context.hasSelection},
                       {PageMenuItem::Paste}});
    } else if (context.hasSelection) {
        groups.append({{PageMenuItem::Copy}});
    }
    // The history group is always added, so the plan is never empty.
    groups.append({{PageMenuItem::Back, context.canGoBack},
                   {PageMenuItem::Forward, context.canGoForward},
                   {PageMenuItem::Reload}});

    QList<PageMenuEntry> plan;
    for (const QList<PageMenuEntry> &group : std::as_const(groups)) {
        if (group.isEmpty())
            continue;
        // E.g. a plain text selection gives Copy, Separator, Back, Forward, Reload.
        if (!plan.isEmpty())
            plan.append({PageMenuItem::Separator});
        plan += group;
    }
    return plan;
}
