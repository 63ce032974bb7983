#pragma once

#include "base/settingsstore.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class DownloadClient;
class QTimer;

// The address service's answer: two bracketed lines, address then place.
//   [203.0.113.7]
//   [Beijing]
// Lines are trimmed and upper-cased, empty ones skipped; LF, CR LF and CR end a line.
namespace AddressAnswer {

inline constexpr qint64 MaxBytes = 4 * 1024;

struct Answer
{
    QString address;
    QString location;
};

std::optional<Answer> parse(const QByteArray &bytes);

// One address of an interface, as the fall-back sees it.
struct Candidate
{
    QNetworkInterface::InterfaceFlags flags;
    QHostAddress address;
};
// The machine's own address: the last of the host's list, which holds the addresses of the
// interfaces up and running and not loopback, neither loopback nor link-local, IPv4 only as
// a host name resolves (IPv6 only when there is no IPv4), in the given order; empty when there
// is none.
QString pickLocal(const QList<Candidate> &candidates);
QString localHostAddress();

// The service's address from [service] ClientAddressQuery: a whole http(s) address, "off" for
// none, and while unset the maker's site with "cgi-bin/getclientip.asp". Empty: not configured.
QUrl serviceAddress(const SettingsStore &settings, const QUrl &makerSite);
// The service asked where one address is: its address with "ip=<address>" added to the query.
// The answer has the same two lines, the address and its place.
QUrl serviceFor(const QUrl &service, const QString &address);
// This machine's addresses for the address query tool: every address of an interface that is up,
// not loopback, as "address (interface)".
QStringList ownAddresses();

} // namespace AddressAnswer

// ClientAddress and ClientLocation, and the "proc" panel that shows them while toolshowip is on.
// While the display is on, the service is asked every 30 s (and at once when switched on), one
// request at a time; a failed answer falls back to the machine's own address and keeps the
// location.
class ClientAddressQuery final : public QObject
{
    Q_OBJECT
public:
    static constexpr SettingKey<bool> toolshowip{"toolshowip", true};
    static constexpr int RefreshMs = 30000;

    // service empty: nothing is ever sent and the address is the machine's own. localAddress
    // gives the fall-back; none: the machine's interfaces.
    ClientAddressQuery(const QUrl &service, std::function<QString()> localAddress = {},
                       QObject *parent = nullptr);

    DownloadClient &client() const { return *m_client; }
    void setRefreshInterval(int ms);

    bool displayOn() const { return m_displayOn; }
    // Switches the display and the refresh; on queries at once.
    void setDisplayOn(bool on);
    // One query now, unless one is running or the display is off.
    void QueryClientAddress();

    QString ClientAddress() const { return m_address; }
    QString ClientLocation() const { return m_location; }

    // The panel's text and tooltip; empty while the display is off. language 0 English, 1
    // Chinese; another value gives the Chinese form. With no address at all the text says that
    // there is no network.
    QString panelText(int language = 1) const;
    static QString noNetworkText(int language);
    QString panelToolTip(int language) const;

signals:
    // The address, the location or the display changed.
    void changed();

private:
    void setValues(const QString &address, const QString &location);

    QUrl m_service;
    std::function<QString()> m_localAddress;
    DownloadClient *m_client;
    QTimer *m_timer;
    bool m_displayOn = false;
    QString m_address;
    QString m_location = QStringLiteral("未知的位置");
};
