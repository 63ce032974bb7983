#pragma once

#include <QString>

// Text from outside (a page, a file, a server, the network manager, the user) shown in a tooltip.
// A tooltip guesses rich text from what it is given; this gives it markup that shows the text
// exactly, escaped once, with its line breaks kept; text that would show as it is stays as it is.
QString plainToolTip(const QString &text);
