/*
 * Reads and compares the version file and words the version check's messages. parse keeps the
 * first four non-empty lines, upper-cased, and accepts them only as the header followed by the
 * three numbered keys in order. running gives the built-in version, and Version's ordering
 * compares major, then minor, then revision. VersionChecker starts a capped download of the file
 * through DownloadClient, turns the result into a text and a newer flag, and emits it; a cancelled
 * download emits nothing.
 */
#include "network/versioncheck.h"

#include "base/language.h"
#include "base/versioninfo.h"
#include "network/componentupdate.h"
#include "network/downloadclient.h"

#include <QStringList>

#include <tuple>

namespace VersionFile {

bool Version::operator<(const Version &other) const
{
    // The comparison is lexicographic, so 1.10.0 is newer than 1.9.9: major ties and 10 > 9.
    return std::tie(major, minor, revision) < std::tie(other.major, other.minor, other.revision);
}

namespace {

std::optional<int> number(const QString &line, QLatin1String prefix)
{
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QString digits = line.mid(prefix.size()).trimmed();
    // At most 9 digits keeps toInt within int range: 999999999 fits, while a tenth digit could
    // overflow.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (QChar c : digits) {
        // Only ASCII digits pass; a sign or a space inside the number returns nullopt.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return digits.toInt();
}

QString versionText(const QString &major, const QString &minor, const QString &revision)
{
    return VersionInfo::productName() + QStringLiteral(" V") + major + QLatin1Char('.') + minor
           + revision;
}

} // namespace

std::optional<Version> parse(const QByteArray &bytes)
{
    // The size is checked here too, so parse refuses oversized input even when the bytes did not
    // come through the capped download.
    if (bytes.size() > MaxBytes)
        return std::nullopt;
    QStringList wanted;
    // The loop stops at the fourth kept line, so anything after it, valid or not, is ignored.
    for (const QString &line : ComponentUpdate::lines(bytes)) {
        const QString text = line.trimmed().toUpper();
        if (!text.isEmpty())
            wanted.append(text);
        if (wanted.size() == 4)
            break;
    }
    // A file of [VerInfo], Major=1, Minor=2, Revision=4 upper-cases to [VERINFO], MAJOR=1,
    // MINOR=2, REVISION=4 and parses to 1.2.4; the same keys in another order fail.
    if (wanted.size() < 4 || wanted[0] != QLatin1String("[VERINFO]"))
        return std::nullopt;
    const auto major = number(wanted[1], QLatin1String("MAJOR="));
    const auto minor = number(wanted[2], QLatin1String("MINOR="));
    const auto revision = number(wanted[3], QLatin1String("REVISION="));
    if (!major || !minor || !revision)
        return std::nullopt;
    return Version{*major, *minor, *revision};
}

Version running()
{
    return {VersionInfo::Major, VersionInfo::Minor, VersionInfo::Revision};
}

QUrl address(const QUrl &makerSite)
{
    return makerSite.isEmpty() ? QUrl()
                               : ComponentUpdate::downloadUrl(makerSite,
                                                              QStringLiteral("VerInfo.ini"));
}

QUrl productPage(const QUrl &makerSite)
{
    if (makerSite.isEmpty())
        return {};
    QUrl url = makerSite;
    QString path = url.path();
    // The path gets a trailing slash before the page name, so site paths of /soft and /soft/ both
    // lead to /soft/readsoft.asp.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("readsoft.asp"));
    // setQuery replaces any query the site address had.
    url.setQuery(QStringLiteral("softid=35"));
    return url;
}

QString checkingText()
{
    return QStringLiteral("正在检查 ") + VersionInfo::productName() + QStringLiteral(" 的最新版本...");
}

QString failedText()
{
    return QStringLiteral("无法下载版本信息");
}

QString failedText(const QString &cause)
{
    return failedText() + QLatin1Char('\n') + cause;
}

QString invalidFileText(int language)
{
    return Language::pick(language, "The version file on the server is not valid.",
                          "服务器上的版本文件格式不正确。");
}

QString noSiteText(int language)
{
    return Language::pick(language, "No maker site is configured ([service] MakerSite).",
                          "没有设置软件网站（[service] MakerSite）。");
}

QString newerText(const Version &found)
{
    return QStringLiteral("发现新版本的 ")
           + versionText(QString::number(found.major), QString::number(found.minor),
                         QString::number(found.revision))
           + QStringLiteral("版");
}

QString currentText(const Version &version)
{
    return QStringLiteral("您所用的 ")
           + versionText(QString::number(version.major), QString::number(version.minor),
                         QString::number(version.revision))
           + QStringLiteral("版 已经是最新版本");
}

} // namespace VersionFile

VersionChecker::VersionChecker(const QUrl &makerSite, QObject *parent)
    : QObject(parent)
    , m_makerSite(makerSite)
    , m_client(new DownloadClient(this))
{
    connect(m_client, &DownloadClient::finished, this, [this](const DownloadClient::Result &r) {
        // Cancelled comes from a closed dialog or a new start, and no text is wanted then.
        if (r.error == DownloadClient::Error::Cancelled)
            return;
        using ComponentUpdate::Failure;
        // The body is parsed only on success. The branches below test transport failure, empty
        // body, bad file, newer and current in that order, and the first match wins.
        const auto found = r.ok() ? VersionFile::parse(r.body) : std::nullopt;
        Outcome outcome;
        if (!r.ok())
            outcome.text = VersionFile::failedText(
                ComponentUpdate::causeText(ComponentUpdate::failureOf(r.error), language(),
                                           r.status));
        else if (r.body.isEmpty())
            // The server answered, so the network is up: nothing to dial.
            outcome.text = VersionFile::failedText(
                ComponentUpdate::causeText(Failure::EmptyOnline, language()));
        else if (!found)
            outcome.text = VersionFile::failedText(VersionFile::invalidFileText(language()));
        else if (VersionFile::running() < *found)
            outcome = {VersionFile::newerText(*found), true};
        else
            outcome.text = VersionFile::currentText(VersionFile::running());
        emit finished(outcome);
    });
}

void VersionChecker::check()
{
    // With no site, finished is emitted from inside check, without any request.
    if (m_makerSite.isEmpty()) {
        emit finished(Outcome{VersionFile::failedText(VersionFile::noSiteText(language())), false});
        return;
    }
    // MaxBytes caps the download and matches parse's own size check.
    m_client->start(VersionFile::address(m_makerSite), VersionFile::MaxBytes);
}

void VersionChecker::cancel()
{
    m_client->cancel();
}
