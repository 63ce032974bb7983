/*
 * Maps a key press to one of the main window's commands through a fixed table that matches the key
 * and its modifiers together.
 */
#include "keytable.h"

namespace KeyTable {

Command commandFor(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag says where a key sits, not which keys are held.
    modifiers &= ~Qt::KeypadModifier;
    // F11 is tested before the table, so full screen answers with any modifiers held.
    if (key == Qt::Key_F11)
        return Command::FullScreen;

    struct Row
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        Command command;
    };
    static const Row Rows[] = {
        {Qt::Key_Tab, Qt::ControlModifier, Command::Next},
        {Qt::Key_Down, Qt::ControlModifier, Command::Next},
        {Qt::Key_Up, Qt::ControlModifier, Command::Previous},
        {Qt::Key_QuoteLeft, Qt::ControlModifier, Command::WindowList},
        {Qt::Key_Home, Qt::AltModifier, Command::Home},
        {Qt::Key_I, Qt::ControlModifier, Command::CloseWindow},
        {Qt::Key_Y, Qt::ControlModifier, Command::DropZone},
        {Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, Command::Chinese},
        {Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, Command::English},
        {Qt::Key_W, Qt::ControlModifier, Command::Close},
        {Qt::Key_U, Qt::ControlModifier, Command::CloseAll},
        {Qt::Key_F7, Qt::NoModifier, Command::Stop},
        {Qt::Key_F8, Qt::NoModifier, Command::StopAll},
        {Qt::Key_F5, Qt::NoModifier, Command::Refresh},
        {Qt::Key_F6, Qt::NoModifier, Command::RefreshAll},
        {Qt::Key_Left, Qt::AltModifier, Command::Back},
        {Qt::Key_Right, Qt::AltModifier, Command::Forward},
    };
    for (const Row &row : Rows) {
        // Modifiers must match exactly: Ctrl+Shift+Tab finds no row, because the Tab row asks for
        // Ctrl alone. Each pair of key and modifiers appears only once, so the first match is the
        // only one.
        if (row.key == key && row.modifiers == modifiers)
            return row.command;
    }
    // A key that is not listed gives None.
    return Command::None;
}

} // namespace KeyTable
