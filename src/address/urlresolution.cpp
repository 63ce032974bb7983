/*
 * Turns a text from the address bar or the clipboard into the address to open. isKeyword and
 * isExcludedFromKeywords together decide whether resolve sends the text through the keyword
 * service. enterKind and completeOnEnter handle the modified Enter completion on their own.
 * resolve does not act on the page itself: it fills a NavDecision from a NavInput, and the only
 * outside call it makes is the optional isBlocked filter.
 */
#include "urlresolution.h"

#include "addressrules.h"

#include <QDir>
#include <QFileInfo>

namespace UrlResolution {
namespace {

const QString Blank = QStringLiteral("about:blank");
const QString WwwPrefix = QStringLiteral("http://www.");

// Returns the index of the first character above 0x7f, or -1 when every character is ASCII.
qsizetype firstNonAscii(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).unicode() > 0x7f)
            return i;
    }
    return -1;
}

} // namespace

bool isKeyword(const QString &s)
{
    const qsizetype d1 = s.indexOf(QLatin1Char('.'));
    if (d1 < 0)
        return true;
    const qsizetype d2 = s.indexOf(QLatin1Char('.'), d1 + 1);
    if (d2 < 0)
        return true;
    // With two dots, an all-ASCII text is an address, and a non-ASCII character before the second
    // dot makes the text a keyword.
    const qsizetype c = firstNonAscii(s);
    if (c < 0)
        return false;
    if (c < d2)
        return true;
    const qsizetype slash = s.indexOf(QLatin1Char('/'), d2 + 1);
    if (slash >= 0)
        return c < slash;
    const qsizetype backslash = s.indexOf(QLatin1Char('\\'), d2 + 1);
    if (backslash >= 0)
        return c < backslash;
    return false;
}

bool isExcludedFromKeywords(const QString &s)
{
    for (const char *part : {"file:///", "http://", ":/", ":\\"}) {
        if (s.contains(QLatin1String(part)))
            return true;
    }
    if (QDir::isAbsolutePath(s) && QFileInfo::exists(s))
        return true;
    return s.toLower() == Blank;
}

QString keywordServiceAddress(const QUrl &service, const QString &keyword)
{
    return service.toString() + keyword;
}

EnterKind enterKind(Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked off so that the numeric keypad's Enter acts like the main Enter.
    switch (modifiers & ~Qt::KeypadModifier) {
    case Qt::NoModifier:
        return EnterKind::Plain;
    case Qt::ShiftModifier:
        return EnterKind::Net;
    case Qt::ControlModifier:
        return EnterKind::Com;
    case Qt::ControlModifier | Qt::ShiftModifier:
        return EnterKind::ComCn;
    default:
        return EnterKind::NotHandled;
    }
}

QString completeOnEnter(const QString &editText, EnterKind kind)
{
    QString suffix;
    switch (kind) {
    case EnterKind::Net:
        suffix = QStringLiteral(".net");
        break;
    case EnterKind::Com:
        suffix = QStringLiteral(".com");
        break;
    case EnterKind::ComCn:
        suffix = QStringLiteral(".com.cn");
        break;
    case EnterKind::Plain:
    case EnterKind::NotHandled:
        return editText;
    }
    QString text = AddressRules::foldSchemeAndHost(editText.trimmed());
    if (!text.startsWith(WwwPrefix))
        text.prepend(WwwPrefix);
    if (!text.endsWith(suffix))
        text.append(suffix);
    return text;
}

NavDecision resolve(const NavInput &input)
{
    NavDecision decision;
    QString s = input.text.trimmed();
    if (s.isEmpty()) {
        // about:blank is itself excluded from keywords, so an empty text never reaches the keyword
        // service.
        s = Blank;
        decision.blankShown = true;
    }
    const bool keyword = isKeyword(s) && !isExcludedFromKeywords(s);
    // While no keyword service is configured, a word opens as typed, as in any browser.
    if (keyword && input.keywordService && !input.keywordServiceBase.isEmpty())
        s = keywordServiceAddress(input.keywordServiceBase, s);
    // The filter sees the final address, including a keyword-service address. A blocked decision
    // keeps an empty address and target 0.
    if (input.isBlocked && input.isBlocked(s)) {
        decision.blocked = true;
        return decision;
    }
    decision.address = s;
    // The comparison is case-insensitive, so "About:Blank" also counts as blank.
    const bool currentIsBlank = input.currentAddress.toLower() == Blank;
    if (input.fromAddressBar) {
        // A blank current page is always reused, whatever the new-page flags say.
        decision.target = !currentIsBlank && input.typedInNewPage ? 1 : 0;
        decision.recordTyped = true;
    } else {
        decision.target = !currentIsBlank && (input.alwaysOpenNew || input.forceNew) ? 1 : 0;
    }
    return decision;
}

} // namespace UrlResolution
