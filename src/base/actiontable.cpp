/*
 * Keeps the action rows as pointers, in the order their spans were added, so every added span must
 * outlive the table. Each menu's child list is built by walking the menu order's names, which are
 * separators, merge points, places and named rows. Rows of the owner and parent that the menu
 * order does not place go in at the merge point, or at the end when there is none.
 */
#include "base/actiontable.h"

#include "base/menuorder.h"

#include <map>
#include <string_view>

namespace Action {

QString ownerName(Owner owner)
{
    switch (owner) {
    case Owner::MenuBar:
        return QStringLiteral("menu bar");
    case Owner::TabMenu:
        return QStringLiteral("tab menu");
    case Owner::WindowBar:
        return QStringLiteral("window bar");
    case Owner::MainToolbar:
        return QStringLiteral("main toolbar");
    case Owner::TrayMenu:
        return QStringLiteral("tray menu");
    case Owner::StatusBar:
        return QStringLiteral("status bar");
    case Owner::ExplorerBar:
        return QStringLiteral("explorer bar");
    case Owner::Window:
        return QStringLiteral("window");
    }
    // An owner outside the listed values gives an empty name.
    return {};
}

} // namespace Action

namespace {

// One row per named list, made when a menu first meets it; the name is the menu order's own.
const Action::Row *placeRow(const char *name)
{
    // A function-static std::map never moves its nodes, so a place row keeps one address for the
    // program's life, and the same name always gives the same row.
    static std::map<std::string_view, Action::Row> rows;
    return &rows.try_emplace(name, Action::Row{.name = name, .kind = Action::Kind::Place})
                .first->second;
}

} // namespace

void ActionTable::add(std::span<const Action::Row> rows)
{
    // Pointers to the caller's rows are kept; the rows are not copied.
    for (const Action::Row &row : rows)
        m_rows.append(&row);
}

const Action::Row *ActionTable::find(Action::Owner owner, const QString &name) const
{
    // An empty name finds nothing, so unnamed rows such as separators are never returned.
    if (name.isEmpty())
        return nullptr;
    for (const Action::Row *row : m_rows) {
        if (row->owner == owner && QLatin1String(row->name) == name)
            return row;
    }
    return nullptr;
}

QList<const Action::Row *> ActionTable::children(Action::Owner owner, const QString &parent) const
{
    // One shared separator row, recognised by its address in separate and in the trimming loop
    // below.
    static const Action::Row SeparatorRow{.kind = Action::Kind::Separator};
    QList<const Action::Row *> result;
    auto separate = [&result] {
        // The rows between two separators may all belong to an area that is not there.
        if (result.isEmpty() || result.constLast() != &SeparatorRow)
            result.append(&SeparatorRow);
    };
    bool mergedIn = false;
    for (const char *name : MenuOrder::names(owner, parent)) {
        if (MenuOrder::isSeparator(name)) {
            // Runs of separators collapse into one, and none is added at the start. For the names
            // separator, separator, Y, the result holds only Y.
            separate();
        } else if (MenuOrder::isMergePoint(name)) {
            result.append(merged(owner, parent));
            mergedIn = true;
        } else if (MenuOrder::isPlace(name)) {
            result.append(placeRow(name));
        } else if (const Action::Row *row = find(owner, QString::fromLatin1(name));
                   row && QLatin1String(row->parent) == parent) {
            result.append(row);
        }
    }
    // Without a merge point, the rows the order does not place go last.
    if (!mergedIn)
        result.append(merged(owner, parent));
    // Trailing separators go, for example one that came before an empty merged list.
    while (!result.isEmpty() && result.constLast() == &SeparatorRow)
        result.removeLast();
    return result;
}

QList<const Action::Row *> ActionTable::merged(Action::Owner owner, const QString &parent) const
{
    QList<const Action::Row *> result;
    for (const Action::Row *row : m_rows) {
        // Rows that the menu order places by name are left to that position.
        if (row->owner == owner && QLatin1String(row->parent) == parent
            && !MenuOrder::places(owner, parent, row->name))
            result.append(row);
    }
    return result;
}
