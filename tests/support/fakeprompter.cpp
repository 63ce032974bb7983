#include "fakeprompter.h"

bool FakePrompter::askYesNo(const QString &text)
{
    asked << text;
    return answers.isEmpty() ? false : answers.takeFirst();
}

void FakePrompter::inform(const QString &text, Icon)
{
    messages << text;
}
