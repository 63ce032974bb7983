/*
 * Reads each service address from the settings section "service" once, when the object is built,
 * and keeps only valid http or https addresses that have a host. The maker's home page and the
 * user's home page both fall back to the shipped start page.
 */
#include "base/serviceendpoints.h"

namespace {

QUrl configured(const SettingsStore &settings, const QString &key, bool base)
{
    const QString text = settings.ReadSetting(QStringLiteral("service"), key, {}).trimmed();
    QUrl url(text, QUrl::StrictMode);
    const bool usable = url.isValid() && !url.host().isEmpty()
                        && (url.scheme() == QLatin1String("http")
                            || url.scheme() == QLatin1String("https"));
    if (!usable)
        return {};
    if (base && !url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace

ServiceEndpoints::ServiceEndpoints(const SettingsStore &settings)
    : m_makerSite(configured(settings, QStringLiteral("MakerSite"), true))
    , m_keywordService(configured(settings, QStringLiteral("KeywordService"), false))
    , m_translateService(configured(settings, QStringLiteral("TranslateService"), true))
    , m_updateServer(configured(settings, QStringLiteral("UpdateServer"), true))
{
}

QUrl ServiceEndpoints::makerHomePage() const
{
    return m_makerSite.isEmpty() ? startPage() : m_makerSite;
}

QUrl ServiceEndpoints::startPage()
{
    return QUrl(QStringLiteral("qrc:/start/index.html"));
}

QUrl ServiceEndpoints::homePage(const SettingsStore &settings)
{
    // fromUserInput turns a typed "example.org" into an http address; empty or unusable text gives
    // the start page.
    const QUrl stored = QUrl::fromUserInput(settings.text(HomePage).trimmed());
    return stored.isValid() && !stored.isEmpty() ? stored : startPage();
}
