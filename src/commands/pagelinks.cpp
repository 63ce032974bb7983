/*
 * Builds the addresses behind the page commands from fixed tables and from values read from the
 * settings. A translation address looks up a pair by menu number, unwraps an address that is
 * already a translation, and appends the page as one encoded query value. The mail builders check
 * each address against one pattern before writing it into a mailto URL, and the maker's pages
 * resolve fixed names against the configured site. Instead of a partial address, each builder
 * returns an empty URL, empty text or an outcome other than Address.
 */
#include "commands/pagelinks.h"

#include "base/language.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"

#include <QRegularExpression>

namespace PageLinks {
namespace {

// The menu numbers run 0 to 6 with no 3, which the menu uses as a separator. translationAddress
// looks a number up here, so a number missing from the table gives NoSuchPair.
const TranslationPair Pairs[] = {
    {0, "en_zh", "English->Chinese(Simplified)", "英语->中文(简体)"},
    {1, "zh_en", "Chinese(Simplified)->English", "中文(简体)->英语"},
    {2, "zh_zt", "Chinese(Simplified)->Chinese(Traditional)", "中文(简体)->中文(繁体)"},
    {4, "en_zt", "English->Chinese(Traditional)", "英语->中文(繁体)"},
    {5, "zt_en", "Chinese(Traditional)->English", "中文(繁体)->英语"},
    {6, "zt_zh", "Chinese(Traditional)->Chinese(Simplified)", "中文(繁体)->中文(简体)"},
};

// The name of the query parameter that carries the page address. An incoming address is also
// searched for it, to recognise a page that is already a translation.
const QString TranslatedMark = QStringLiteral("&trurl=");

// A mail address is written into a "mailto:" path as it stands, so nothing that would end it or
// add a header may be in it.
const QRegularExpression &mailPattern()
{
    // Static, so the pattern is compiled once. The part before the @ excludes whitespace,
    // brackets, quotes and the characters ? & # % / that would start a query, fragment or escape
    // in a mailto path. The domain must start and end with a letter or digit.
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s@<>()\\[\\]\\\\,;:\"?&#%/]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return pattern;
}

QString readMail(const SettingsStore &settings, const char *key)
{
    const QString text =
        settings.ReadSetting(QStringLiteral("service"), QString::fromLatin1(key), {}).trimmed();
    // Text that does not match gives empty text, which mailTo and feedbackMail then turn into an
    // empty URL.
    return isMailAddress(text) ? text : QString();
}

QUrl mailWithSubject(const QString &address, const QString &subject)
{
    // The address goes in unencoded, as isMailAddress lets through none of the characters that
    // would end the path. An empty address (recommendMail) gives "mailto:?subject=...".
    QByteArray text = "mailto:" + address.toUtf8();
    // The subject is percent-encoded from UTF-8, so spaces and Chinese text in it still parse in
    // StrictMode.
    text += "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

} // namespace

std::span<const TranslationPair> translationPairs()
{
    return Pairs;
}

Translation translationAddress(const QUrl &service, int index, const QString &pageAddress)
{
    if (service.isEmpty())
        return {Translation::Outcome::NotConfigured, {}};
    const TranslationPair *pair = nullptr;
    // Every entry is checked. The numbers in the table are distinct, so at most one matches.
    for (const TranslationPair &candidate : Pairs) {
        if (candidate.index == index)
            pair = &candidate;
    }
    if (!pair)
        return {Translation::Outcome::NoSuchPair, {}};

    QString address = pageAddress.trimmed();
    const qsizetype mark = address.indexOf(TranslatedMark);
    if (mark >= 0)
        address = QUrl::fromPercentEncoding(address.mid(mark + TranslatedMark.size()).toUtf8());
    QUrl page(address, QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    // Rejects other schemes, such as ftp: or file:, and any address without a host, such as a
    // relative one.
    if (!page.isValid() || page.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {Translation::Outcome::NotWebPage, {}};
    // Any user name and password are dropped before the address leaves the program.
    page.setUserInfo({});

    QByteArray query = "doit=done&tt=url&intl=1&fr=bf-home&lp=";
    query += pair->code;
    query += TranslatedMark.toLatin1();
    query += QUrl::toPercentEncoding(page.toString(QUrl::FullyEncoded));
    // Resolved against the service, so a service base ending in "/" keeps its path, while one
    // without it has its last segment replaced.
    QUrl url = service.resolved(QUrl(QStringLiteral("translate_url")));
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return {Translation::Outcome::Address, url};
}

QString notWebPageMessage(int language)
{
    return Language::pick(language, "Only web pages (http or https) can be translated.",
                          "只能翻译网页（http 或 https 地址）。");
}

bool isMailAddress(const QString &address)
{
    return mailPattern().match(address).hasMatch();
}

QString authorMail(const SettingsStore &settings)
{
    return readMail(settings, "AuthorMail");
}

QString authorMail2(const SettingsStore &settings)
{
    return readMail(settings, "AuthorMail2");
}

QUrl mailTo(const QString &address)
{
    if (!isMailAddress(address))
        return {};
    return QUrl::fromEncoded("mailto:" + address.toUtf8(), QUrl::StrictMode);
}

QUrl feedbackMail(const QString &address)
{
    if (!isMailAddress(address))
        return {};
    return mailWithSubject(address, VersionInfo::productName() + QStringLiteral(" V")
                                        + VersionInfo::VersionText() + QLatin1Char(' ')
                                        + VersionInfo::comments() + QStringLiteral(" 用户反馈"));
}

QUrl recommendMail(const QUrl &homePage)
{
    if (homePage.isEmpty())
        return {};
    return mailWithSubject({}, QStringLiteral("Brightfield工作室 - ") + VersionInfo::productName()
                                   + QLatin1Char(' ') + homePage.toString());
}

MakerPages makerPages(const QUrl &makerSite)
{
    if (makerSite.isEmpty())
        return {};
    return {makerSite, makerSite.resolved(QUrl(QStringLiteral("bbs.asp"))),
            makerSite.resolved(QUrl(QStringLiteral("messboard.asp")))};
}

QUrl manualAddress()
{
    return QUrl(QStringLiteral("qrc:/help/index.htm"));
}

} // namespace PageLinks
