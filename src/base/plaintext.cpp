#include "plaintext.h"

#include <QTextDocument>

QString plainToolTip(const QString &text)
{
    // A tooltip shows text it does not take for markup as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<p style=\"white-space:pre\">") + escaped + QLatin1String("</p>");
}
