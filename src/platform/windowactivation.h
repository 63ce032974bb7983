#pragma once

#include <QString>

// Activates the first of the program's own visible top-level windows whose title contains text,
// compared in upper case. Returns false when none matches.
bool ActivateByTitle(const QString &text);
