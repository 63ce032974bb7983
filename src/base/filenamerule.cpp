#include "base/filenamerule.h"

namespace FileNameRule {

QString fit(const QString &stem, const QString &suffix)
{
    const qsizetype room = MaxNameBytes - suffix.toUtf8().size();
    QString cut = stem;
    while (!cut.isEmpty() && cut.toUtf8().size() > room) {
        cut.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut + suffix;
}

QString fromTitle(const QString &title, const QString &suffix, const QString &fallback)
{
    QString clean;
    clean.reserve(title.size());
    for (QChar c : title) {
        if (c == QLatin1Char('/'))
            clean.append(QLatin1Char('_'));
        else if (c.category() != QChar::Other_Control && c != QChar::Null
                 && c.category() != QChar::Separator_Line
                 && c.category() != QChar::Separator_Paragraph)
            clean.append(c);
    }
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    clean = clean.trimmed();
    if (clean.isEmpty())
        return fit(fallback, suffix);
    const QString fitted = fit(clean, suffix);
    const QString stem = fitted.left(fitted.size() - suffix.size()).trimmed();
    return stem.isEmpty() ? fit(fallback, suffix) : stem + suffix;
}

} // namespace FileNameRule
