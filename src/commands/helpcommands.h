#pragma once

#include "base/command.h"

// The Help menu's commands that other areas run (the tray menu).
namespace HelpCommands {
inline constexpr CommandName Homepage{"helphome"};
inline constexpr CommandName Forum{"helpbbs"};
inline constexpr CommandName Advice{"HelpFk"};
inline constexpr CommandName MailAuthor{"helpmail"};
inline constexpr CommandName About{"helpabout"};
} // namespace HelpCommands
