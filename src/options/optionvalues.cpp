/*
 * Converts between the settings store and the options dialog. read takes every key with its
 * default, passes the two number fields through their checks and turns out-of-range choices into
 * -1. writes lists what OK stores. numericValue underlies every number check: it reads only
 * leading ASCII digits, so "12px" counts as 12 in a range check, while allDigits makes the fix
 * functions reject it.
 */
#include "options/optionvalues.h"

#include "address/addressnavigator.h"
#include "base/language.h"
#include "base/settingsstore.h"
#include "filter/urlfilter.h"
#include "pages/pageset.h"
#include "services/defaultbrowser.h"
#include "window/windowsettings.h"
#include "toolbar/toolbarrules.h"

namespace {

// The leading number of a text, as the fields read it: digits only, blanks around ignored; a
// text longer than any sensible number reads as a huge value, never as 0.
double numericValue(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    // unicode() < 128 keeps only ASCII digits, since isDigit also accepts the digits of other
    // scripts.
    while (end < t.size() && t.at(end).isDigit() && t.at(end).unicode() < 128)
        ++end;
    if (end == 0)
        return 0;
    // Ten or more digits read as 1e18, above every range. "0000000000" therefore reads as 1e18,
    // not 0: fixWidthText keeps it, and widthInRange refuses it on OK.
    if (end > 9)
        return 1e18;
    return t.left(end).toDouble();
}

// An empty text passes here; the callers also require a value other than 0, so an empty text is
// still replaced.
bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

template <typename Key>
bool box(const SettingsStore &settings, const Key &key)
{
    // Only a stored 1 reads as checked. A stored 2, for example, reads as unchecked.
    return settings.number(key.key(), int(key.def)) == 1;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

OptionValues OptionValues::read(const SettingsStore &settings)
{
    OptionValues v;
    const int start = settings.number(WindowSettings::openpage);
    v.openpage = start >= 0 && start <= 4 ? start : -1;
    v.CheckDefault = box(settings, DefaultBrowser::CheckDefault);
    v.BlackUrl = box(settings, UrlFilter::BlackUrl);
    v.ClsNotTip = box(settings, WindowSettings::ClsNotTip);
    v.MinCls = box(settings, WindowSettings::MinCls);
    v.ChnUrl = box(settings, AddressNavigator::ChnUrl);
    v.TabStyle = box(settings, WindowSettings::TabStyle);
    v.FavMnuCol = settings.number(QStringLiteral("FavMnuCol"), 0) == 1;
    v.ToolShowText = box(settings, ToolbarRules::ToolShowText);
    v.TextRight = box(settings, ToolbarRules::TextRight);
    v.TabPosBottom = box(settings, WindowSettings::TabPosBottom);
    v.NavNew = box(settings, AddressNavigator::NavNew);
    v.StartHide = box(settings, WindowSettings::StartHide);
    v.PageLimit = box(settings, PageSet::PageLimit);
    // An absent count reads as "15", and any text outside 1 to 100 becomes "15" through the check.
    v.PageCnt = OptionChecks::fixPageCountText(settings.text(PageSet::PageCnt.key(), QStringLiteral("15")));
    v.LimitBtnWidth = box(settings, WindowSettings::LimitBtnWidth);
    v.WinBtnWidth = OptionChecks::fixWidthText(settings.text(WindowSettings::WinBtnWidth.key(), QStringLiteral("90")));
    const int language = settings.number(Language::softlang);
    // Any other stored number becomes -1, which selects no language in the combo.
    v.softlang = language == Language::English || language == Language::Chinese ? language : -1;
    v.ClsExit = box(settings, WindowSettings::ClsExit);
    v.NewWithCurBtn = box(settings, PageSet::NewWithCurBtn);
    return v;
}

QList<QPair<QString, QString>> OptionValues::writes() const
{
    QList<QPair<QString, QString>> w;
    auto add = [&w](const char *key, const QString &value) {
        w.append({QString::fromLatin1(key), value});
    };
    // No chosen start page is written as 0.
    add("openpage", QString::number(openpage < 0 ? 0 : openpage));
    add("ClsNotTip", flag(ClsNotTip));
    add("MinCls", flag(MinCls));
    add("BlackUrl", flag(BlackUrl));
    add("ChnUrl", flag(ChnUrl));
    add("TabStyle", flag(TabStyle));
    add("FavMnuCol", flag(FavMnuCol));
    add("ToolShowText", flag(ToolShowText));
    add("TabPosBottom", flag(TabPosBottom));
    add("TextRight", flag(TextRight));
    add("NavNew", flag(NavNew));
    add("StartHide", flag(StartHide));
    add("CheckDefault", flag(CheckDefault));
    add("PageLimit", flag(PageLimit));
    add("PageCnt", PageCnt.trimmed());
    add("LimitBtnWidth", flag(LimitBtnWidth));
    add("WinBtnWidth", WinBtnWidth.trimmed());
    // With no language chosen, softlang is not written, so the stored value stays.
    if (softlang >= 0)
        add("softlang", QString::number(softlang));
    add("ClsExit", flag(ClsExit));
    add("NewWithCurBtn", flag(NewWithCurBtn));
    return w;
}

// The width is not limited here: "90" gives 90, and text with no leading digits gives 0.
int OptionValues::tabWidth() const
{
    return int(numericValue(WinBtnWidth));
}

int OptionValues::pageCount() const
{
    const double value = numericValue(PageCnt);
    // Outside 1 to 100 the limit falls back to 15, so "250" gives 15.
    return value < 1 || value > 100 ? 15 : int(value);
}

namespace OptionChecks {

QString fixWidthText(const QString &text)
{
    // " 90" becomes "120" although it reads as 90, because the blank fails allDigits.
    if (numericValue(text) == 0 || !allDigits(text))
        return QStringLiteral("120");
    return text;
}

QString fixPageCountText(const QString &text)
{
    const double value = numericValue(text);
    if (value == 0 || !allDigits(text) || value > 100 || value < 1)
        return QStringLiteral("15");
    return text;
}

int pageCtrlPosition(const QString &pageCount)
{
    // Invalid text is corrected first, so it lands on count 15, position 86.
    const double value = numericValue(fixPageCountText(pageCount));
    return 101 - int(value);
}

QString pageCountForPosition(int position)
{
    return QString::number(101 - position);
}

bool widthInRange(const QString &text)
{
    const double value = numericValue(text);
    // Both ends are included: "60" and "360" pass, "59" fails, and text without digits reads as 0
    // and fails.
    return value >= 60 && value <= 360;
}

QString widthMessage(const QString &text)
{
    return QStringLiteral("设置的窗口切换按钮宽度 ") + text.trimmed()
           + QStringLiteral(" 不在 60～360 像素范围之间，请您重新设置。");
}

} // namespace OptionChecks
