/*
 * fromTitle cleans the title and then hands it to fit. fit measures UTF-8 bytes one character at a
 * time instead of encoding the whole stem. Both fall back when nothing usable is left.
 */
#include "base/filenamerule.h"

namespace FileNameRule {

QString fit(const QString &stem, const QString &suffix)
{
    // With the suffix ".url" the room is 251 bytes. A suffix longer than MaxNameBytes makes the
    // room negative, and the stem is dropped whole.
    const qsizetype room = MaxNameBytes - suffix.toUtf8().size();
    // Counted character by character from the start, so a title of any length costs its room.
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < stem.size()) {
        // A lone surrogate is measured as one 3-byte unit and advances one position.
        const bool pair = stem.at(end).isHighSurrogate() && end + 1 < stem.size()
                          && stem.at(end + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(stem.at(end), stem.at(end + 1))
                                   : stem.at(end).unicode();
        // UTF-8 length by code point: a CJK character takes 3 bytes, so 83 of them fit in 251
        // bytes and the 84th stops the loop.
        const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + size > room)
            break;
        bytes += size;
        end += pair ? 2 : 1;
    }
    return stem.left(end) + suffix;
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
    // The cut may end just after a blank, so the stem is trimmed again. If only blanks were left,
    // the fallback takes its place.
    const QString stem = fitted.left(fitted.size() - suffix.size()).trimmed();
    return stem.isEmpty() ? fit(fallback, suffix) : stem + suffix;
}

} // namespace FileNameRule
