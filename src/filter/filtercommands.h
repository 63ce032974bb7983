#pragma once

#include "base/command.h"

// The filter's commands that other areas run (the options dialog's list button).
namespace FilterCommands {
inline constexpr CommandName EditList{"tooleditblank"};
} // namespace FilterCommands
