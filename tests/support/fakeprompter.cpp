/*
 * Records every text and title; askYesNo pops queued answers, No when empty.
 */
#include "fakeprompter.h"

bool FakePrompter::askYesNo(const QString &text, const QString &title)
{
    asked << text;
    askedTitles << title;
    return answers.isEmpty() ? false : answers.takeFirst();
}

void FakePrompter::inform(const QString &text, Icon, const QString &title)
{
    messages << text;
    messageTitles << title;
}
