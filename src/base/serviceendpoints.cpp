#include "base/serviceendpoints.h"

#include "base/servicedefaults.h"
#include "base/settingsstore.h"

namespace {

QUrl base(const SettingsStore &settings, const QString &key, const char *fallback)
{
    const QString text = settings.ReadSetting(QStringLiteral("service"), key, {}).trimmed();
    QUrl url(text, QUrl::StrictMode);
    const bool usable = url.isValid() && !url.host().isEmpty()
                        && (url.scheme() == QLatin1String("http")
                            || url.scheme() == QLatin1String("https"));
    if (!usable)
        url = QUrl(QString::fromLatin1(fallback));
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

} // namespace

ServiceEndpoints::ServiceEndpoints(const SettingsStore &settings)
    : m_makerSite(base(settings, QStringLiteral("MakerSite"), ServiceDefaults::MakerSite))
    , m_keywordService(base(settings, QStringLiteral("KeywordService"), ServiceDefaults::KeywordService))
    , m_translateService(base(settings, QStringLiteral("TranslateService"), ServiceDefaults::TranslateService))
    , m_updateServer(base(settings, QStringLiteral("UpdateServer"), ServiceDefaults::UpdateServer))
{
}
