#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QUrl;

// What the sites may use, as the user answered during this run: each site is asked once per
// feature and run, features nobody asked about are denied, and nothing is kept after the run.
class SitePermissions final
{
public:
    enum class Feature {
        Camera,
        Microphone,
        CameraAndMicrophone,
        Location,
        Notifications,
        ScreenSharing,
        ScreenSharingWithSound,
        Unlisted, // anything else a page may ask for: denied without a question
    };
    // Asks the user; true allows. A dismissed question is a refusal.
    using Ask = std::function<bool(const QString &site, Feature feature)>;
    using Reply = std::function<void(bool allowed)>;

    explicit SitePermissions(Ask ask)
        : m_ask(std::move(ask))
    {
    }

    // Answers a page's request through reply, asking the user only when this site has not been
    // answered for the feature yet. Requests that arrive while the same question is open share
    // its answer.
    void request(const QUrl &origin, Feature feature, const Reply &reply);

    // "scheme://host:port" in lower case; empty for origins that name no site (data:, about:).
    static QString siteOf(const QUrl &origin);

private:
    enum class Known { Unknown, Allowed, Denied };
    Known known(const QString &site, Feature feature) const;
    static QString key(const QString &site, Feature feature);

    Ask m_ask;
    QHash<QString, bool> m_answers;
    QHash<QString, QList<Reply>> m_waiting;
};
