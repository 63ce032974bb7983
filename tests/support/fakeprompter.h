#pragma once

#include "base/prompter.h"

#include <QList>
#include <QStringList>

// Answers questions from a queue set by the test (No when it runs out) and records every text
// and its title (empty for the product name).
class FakePrompter final : public Prompter
{
public:
    bool askYesNo(const QString &text, const QString &title = QString()) override;
    void inform(const QString &text, Icon icon = Icon::Information,
                const QString &title = QString()) override;

    QList<bool> answers;
    QStringList asked;
    QStringList askedTitles;
    QStringList messages;
    QStringList messageTitles;
};
