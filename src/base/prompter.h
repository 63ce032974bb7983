#pragma once

#include <QString>

// Modal questions and messages, titled with the product name unless a title is given.
class Prompter
{
public:
    enum class Icon { Information, Warning, Critical };

    virtual ~Prompter() = default;
    // No is the default answer, so a stray Enter never confirms.
    virtual bool askYesNo(const QString &text, const QString &title = QString()) = 0;
    virtual void inform(const QString &text, Icon icon = Icon::Information,
                        const QString &title = QString()) = 0;
};
