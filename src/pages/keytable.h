#pragma once

#include <Qt>

// The main window's own keys, seen before any page or control gets them. Modifiers are exact
// (Ctrl means Ctrl alone), except F11, which toggles full screen with any of them.
namespace KeyTable {

enum class Command {
    None,
    FullScreen,
    Next,
    Previous,
    WindowList,
    Home,
    CloseWindow, // Ctrl+I: the close handling decides between hiding and exiting
    DropZone,
    Chinese,
    English,
    Close,
    CloseAll,
    Stop,
    StopAll,
    Refresh,
    RefreshAll,
    Back,
    Forward,
};

Command commandFor(int key, Qt::KeyboardModifiers modifiers);

} // namespace KeyTable
