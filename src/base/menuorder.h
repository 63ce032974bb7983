#pragma once

#include "base/actiontable.h"

#include <QString>

#include <span>

// The order of every menu, toolbar and drop-down the action table builds, written in one place:
// for each owner and parent, the names of its rows from top to bottom (or left to right), a
// separator written as "-". A row of the table that no list places is an error the action table's
// test reports; an area that is not in the program leaves its places empty.
namespace MenuOrder {

inline constexpr char Separator[] = "-";

struct Menu
{
    Action::Owner owner;
    // The row that opens the menu; empty for the owner's top level.
    const char *parent;
    std::span<const char *const> names;
};

std::span<const Menu> menus();
// The names of a menu in their order; empty for a menu that is not listed.
std::span<const char *const> names(Action::Owner owner, const QString &parent);
bool isSeparator(const char *name);
// Whether the menu's list holds the name.
bool places(Action::Owner owner, const QString &parent, const char *name);

} // namespace MenuOrder
