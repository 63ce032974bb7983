/*
 * Implements the address service helpers and the panel's periodic address query. parse reads the
 * service's two-line answer. serviceAddress and serviceFor build the request addresses, from the
 * settings and for one address. pickLocal, localHostAddress and ownAddresses read the machine's
 * interfaces. ClientAddressQuery owns a DownloadClient and a QTimer: each timer tick, or switching
 * the display on, calls QueryClientAddress; the client's finished signal feeds parse; setValues
 * stores the result and signals changed only when it differs. The local fall-back address is used
 * both when no service is configured and when an answer fails or does not parse.
 */
#include "network/clientaddress.h"

#include "base/language.h"
#include "network/componentupdate.h"
#include "network/downloadclient.h"

#include <QTimer>
#include <QUrlQuery>

namespace AddressAnswer {

namespace {

std::optional<QString> bracketed(const QString &line)
{
    // The size check keeps a lone "[" from counting as both the opening and the closing bracket;
    // "[]" passes and gives an empty string.
    if (line.size() < 2 || !line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')))
        return std::nullopt;
    return line.mid(1, line.size() - 2);
}

} // namespace

std::optional<Answer> parse(const QByteArray &bytes)
{
    // Oversized bodies are refused before any text conversion.
    if (bytes.size() > MaxBytes)
        return std::nullopt;
    QStringList found;
    for (const QString &line : ComponentUpdate::lines(bytes)) {
        const QString text = line.trimmed().toUpper();
        if (text.isEmpty())
            continue;
        // A non-empty line that is not bracketed, before two values are found, rejects the whole
        // answer. Lines after the second value are never examined.
        const auto inside = bracketed(text);
        if (!inside)
            return std::nullopt;
        found.append(*inside);
        if (found.size() == 2)
            break;
    }
    if (found.size() < 2 || found[0].isEmpty())
        return std::nullopt;
    return Answer{found[0], found[1]};
}

QString pickLocal(const QList<Candidate> &candidates)
{
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    QString ipv4;
    QString ipv6;
    // Each later match overwrites the earlier one, so the last IPv4 and the last IPv6 candidate in
    // list order survive.
    for (const Candidate &c : candidates) {
        if ((c.flags & wanted) != wanted || c.flags.testFlag(QNetworkInterface::IsLoopBack)
            || c.address.isNull() || c.address.isLoopback() || c.address.isLinkLocal())
            continue;
        if (c.address.protocol() == QAbstractSocket::IPv4Protocol) {
            ipv4 = c.address.toString();
        } else {
            QHostAddress plain = c.address;
            // Clearing the scope ID keeps a "%interface" suffix out of the shown IPv6 text.
            plain.setScopeId(QString());
            ipv6 = plain.toString();
        }
    }
    return ipv4.isEmpty() ? ipv6 : ipv4;
}

QString localHostAddress()
{
    QList<Candidate> candidates;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            candidates.append({interface.flags(), entry.ip()});
    }
    return pickLocal(candidates);
}

QUrl serviceAddress(const SettingsStore &settings, const QUrl &makerSite)
{
    const QString text = settings.ReadSetting(QStringLiteral("service"),
                                              QStringLiteral("ClientAddressQuery"), {})
                             .trimmed();
    // "off" is matched in any letter case and wins over the maker's site.
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return {};
    if (text.isEmpty()) {
        if (makerSite.isEmpty())
            return {};
        // resolved() replaces the last path segment of the maker's address. A site whose path is
        // /a/b gives /a/cgi-bin/getclientip.asp.
        return makerSite.resolved(QUrl(QStringLiteral("cgi-bin/getclientip.asp")));
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // StrictMode parsing plus the scheme and host checks turn any malformed or non-http(s) setting
    // into "not configured", rather than a request.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QUrl serviceFor(const QUrl &service, const QString &address)
{
    QUrl url = service;
    QUrlQuery query(url);
    // Removing first leaves exactly one ip item, even when the configured address already carried
    // one. For example, ?x=1&ip=old becomes ?x=1&ip=<address>.
    query.removeAllQueryItems(QStringLiteral("ip"));
    query.addQueryItem(QStringLiteral("ip"), address);
    url.setQuery(query);
    return url;
}

QStringList ownAddresses()
{
    QStringList found;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        // Unlike pickLocal, this does not require IsRunning and keeps link-local addresses of both
        // families. The list is for display, not for picking one address.
        if (!interface.flags().testFlag(QNetworkInterface::IsUp)
            || interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            QHostAddress address = entry.ip();
            if (address.isNull() || address.isLoopback())
                continue;
            address.setScopeId(QString());
            found.append(address.toString() + QStringLiteral(" (") + interface.humanReadableName()
                         + QLatin1Char(')'));
        }
    }
    return found;
}

} // namespace AddressAnswer

ClientAddressQuery::ClientAddressQuery(const QUrl &service, std::function<QString()> localAddress,
                                       QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_localAddress(localAddress ? std::move(localAddress) : &AddressAnswer::localHostAddress)
    , m_client(new DownloadClient(this))
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(RefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ClientAddressQuery::QueryClientAddress);
    connect(m_client, &DownloadClient::finished, this, [this](const DownloadClient::Result &r) {
        // A cancelled result comes only from switching the display off, and it must not overwrite
        // the values afterwards.
        if (r.error == DownloadClient::Error::Cancelled)
            return;
        const auto answer = r.ok() ? AddressAnswer::parse(r.body) : std::nullopt;
        if (answer)
            setValues(answer->address, answer->location);
        else
            setValues(m_localAddress(), m_location);
    });
}

void ClientAddressQuery::setRefreshInterval(int ms)
{
    m_timer->setInterval(ms);
}

void ClientAddressQuery::setDisplayOn(bool on)
{
    // Setting the same state again neither restarts the timer nor signals.
    if (on == m_displayOn)
        return;
    m_displayOn = on;
    if (on) {
        m_timer->start();
        QueryClientAddress();
    } else {
        m_timer->stop();
        m_client->cancel();
    }
    // changed is emitted even when the values are unchanged, because panelText and panelToolTip
    // switch between empty and filled with the display.
    emit changed();
}

void ClientAddressQuery::QueryClientAddress()
{
    // Timer ticks while a request is still running are dropped, so at most one request is in
    // flight.
    if (!m_displayOn || m_client->isRunning())
        return;
    if (m_service.isEmpty()) {
        setValues(m_localAddress(), m_location);
        return;
    }
    m_client->start(m_service, AddressAnswer::MaxBytes);
}

QString ClientAddressQuery::panelText(int language) const
{
    if (!m_displayOn)
        return {};
    return m_address.isEmpty() ? noNetworkText(language) : m_address;
}

QString ClientAddressQuery::noNetworkText(int language)
{
    return Language::pick(language, "No network", "无网络连接");
}

QString ClientAddressQuery::panelToolTip(int language) const
{
    if (!m_displayOn)
        return {};
    return Language::pick(language, "Client IP:", "IP地址:") + m_address
           + Language::pick(language, "  From:", "  来自:") + m_location;
}

void ClientAddressQuery::setValues(const QString &address, const QString &location)
{
    // Emitting only on a real change keeps the regular refresh from redrawing the panel every
    // interval.
    if (address == m_address && location == m_location)
        return;
    m_address = address;
    m_location = location;
    emit changed();
}
