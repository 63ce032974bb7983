#pragma once

#include <Qt>

#include <span>

// The main window's own keys, seen before any page or control gets them, and the action each
// triggers. Modifiers are exact (Ctrl means Ctrl alone), except F11, which toggles full screen
// with any of them.
namespace KeyTable {

struct Binding
{
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *action; // a control name of the action table
};

std::span<const Binding> bindings();
// The control name the key triggers; null for a key the window leaves to the page.
const char *actionFor(int key, Qt::KeyboardModifiers modifiers);

} // namespace KeyTable
