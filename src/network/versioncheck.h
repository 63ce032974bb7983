#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class DownloadClient;

// The version file on the maker's site, "update/vlro/VerInfo.ini":
//   [VerInfo]
//   Major=1
//   Minor=2
//   Revision=4
// Lines are compared trimmed and upper-cased, empty ones skipped; lines after the fourth are not
// read. Each number is 1 to 9 digits.
namespace VersionFile {

inline constexpr qint64 MaxBytes = 64 * 1024;

struct Version
{
    int major = 0;
    int minor = 0;
    int revision = 0;

    bool operator<(const Version &other) const;
    bool operator==(const Version &other) const = default;
};

std::optional<Version> parse(const QByteArray &bytes);
Version running();
QUrl address(const QUrl &makerSite);
// The product page the details button opens; empty while the site is not configured.
QUrl productPage(const QUrl &makerSite);

// The texts of the version check window.
QString checkingText();
QString failedText();
// A failure with its cause on a second line; language 0 English, 1 Chinese.
QString failedText(const QString &cause);
QString invalidFileText(int language);
QString noSiteText(int language);
QString newerText(const Version &found);
QString currentText(const Version &running);

} // namespace VersionFile

// Downloads the version file and tells the result as the window's text.
class VersionChecker final : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        QString text;
        bool newer = false;
    };

    // makerSite empty: every check fails at once, without a request.
    explicit VersionChecker(const QUrl &makerSite, QObject *parent = nullptr);

    DownloadClient &client() const { return *m_client; }
    // The language of a failure's cause (0 English, 1 Chinese); Chinese until set.
    void setLanguage(std::function<int()> language) { m_language = std::move(language); }
    void check();
    void cancel();

signals:
    void finished(const VersionChecker::Outcome &outcome);

private:
    int language() const { return m_language ? m_language() : 1; }

    QUrl m_makerSite;
    std::function<int()> m_language;
    DownloadClient *m_client;
};
