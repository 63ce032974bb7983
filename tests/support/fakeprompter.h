#pragma once

#include "base/prompter.h"

#include <QList>
#include <QStringList>

// Answers questions from a queue set by the test (No when it runs out) and records every text.
class FakePrompter final : public Prompter
{
public:
    bool askYesNo(const QString &text) override;
    void inform(const QString &text, Icon icon = Icon::Information) override;

    QList<bool> answers;
    QStringList asked;
    QStringList messages;
};
