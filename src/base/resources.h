#pragma once

// Registers the program's pictures; the windows call it before they use one. Needed because the
// resources live in a static library, whose initialiser the linker would otherwise drop.
void initResources();
