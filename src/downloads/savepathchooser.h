#pragma once

#include <QString>

// Asks the user where a download goes. The program asks with a real dialog; tests answer from a
// script.
class SavePathChooser
{
public:
    virtual ~SavePathChooser() = default;

    // The path to save a download under, starting from proposedPath; empty when the user cancels.
    virtual QString chooseSavePath(const QString &title, const QString &proposedPath) = 0;
};
