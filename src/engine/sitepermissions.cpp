/*
 * Answers each page request from answers stored for the run under a "site|feature" key. request
 * reduces the origin with siteOf and checks known. It asks through m_ask only when nothing is
 * known. Further replies for the same key wait in m_waiting until that one question returns, and
 * then all of them receive its answer.
 */
#include "engine/sitepermissions.h"

#include <QUrl>

QString SitePermissions::siteOf(const QUrl &origin)
{
    if (!origin.isValid())
        return {};
    const QString scheme = origin.scheme().toLower();
    // Files have no host, so every local file shares one site.
    if (scheme == QLatin1String("file"))
        return QStringLiteral("file://");
    const QString host = origin.host().toLower();
    if (scheme.isEmpty() || host.isEmpty())
        return {};
    QString site = scheme + QStringLiteral("://") + host;
    if (origin.port() >= 0)
        site += QLatin1Char(':') + QString::number(origin.port());
    return site;
}

QString SitePermissions::key(const QString &site, Feature feature)
{
    return site + QLatin1Char('|') + QString::number(int(feature));
}

SitePermissions::Known SitePermissions::known(const QString &site, Feature feature) const
{
    const auto answer = [this, &site](Feature f) {
        const auto it = m_answers.constFind(key(site, f));
        if (it == m_answers.cend())
            return Known::Unknown;
        return *it ? Known::Allowed : Known::Denied;
    };
    const Known own = answer(feature);
    if (own != Known::Unknown)
        return own;
    // Camera and microphone asked together answer each alone, and the other way round.
    switch (feature) {
    case Feature::Camera:
    case Feature::Microphone:
        // A combined grant covers each part alone, but a combined refusal is not borrowed, so the
        // camera alone is still asked.
        return answer(Feature::CameraAndMicrophone) == Known::Allowed ? Known::Allowed
                                                                      : Known::Unknown;
    case Feature::CameraAndMicrophone: {
        const Known camera = answer(Feature::Camera);
        const Known microphone = answer(Feature::Microphone);
        // The combined question is refused if either part was refused, and allowed only when both
        // were allowed.
        if (camera == Known::Denied || microphone == Known::Denied)
            return Known::Denied;
        if (camera == Known::Allowed && microphone == Known::Allowed)
            return Known::Allowed;
        return Known::Unknown;
    }
    default:
        return Known::Unknown;
    }
}

void SitePermissions::request(const QUrl &origin, Feature feature, const Reply &reply)
{
    const QString site = siteOf(origin);
    // These are refused without a question, and nothing is stored for them.
    if (site.isEmpty() || feature == Feature::Unlisted) {
        reply(false);
        return;
    }
    const Known answer = known(site, feature);
    if (answer != Known::Unknown) {
        reply(answer == Known::Allowed);
        return;
    }
    const QString k = key(site, feature);
    auto waiting = m_waiting.find(k);
    if (waiting != m_waiting.end()) {
        waiting->append(reply);
        return;
    }
    // The entry is registered before asking, so requests that arrive during the question's event
    // loop join this list instead of asking again.
    m_waiting.insert(k, {reply});
    // The question may run an event loop, during which more requests can arrive.
    const bool allowed = m_ask ? m_ask(site, feature) : false;
    // The answer is stored before the replies run, so a reply that requests again finds it;
    // without m_ask a refusal is stored.
    m_answers.insert(k, allowed);
    const QList<Reply> replies = m_waiting.take(k);
    for (const Reply &r : replies)
        r(allowed);
}
