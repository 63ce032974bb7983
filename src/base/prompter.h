#pragma once

#include <QString>

// Modal questions and messages, all titled with the product name.
class Prompter
{
public:
    enum class Icon { Information, Warning, Critical };

    virtual ~Prompter() = default;
    // No is the default answer, so a stray Enter never confirms.
    virtual bool askYesNo(const QString &text) = 0;
    virtual void inform(const QString &text, Icon icon = Icon::Information) = 0;
};
