/*
 * Converts the program's proxy and home page settings between stored values, dialog text and the
 * proxy Qt uses. ProxyChoice::read loads stored values leniently, and parse checks the dialog's
 * fields, stopping at the first problem. usable checks a stored Manual choice again, writes turns
 * a choice into key and text pairs, and apply installs it as the application proxy or falls back
 * to the desktop's settings. HomePageChoice maps a typed address to the text stored for HomePage
 * and turns a refused one into a message.
 */
#include "internet/internetchoices.h"

#include "base/language.h"
#include "base/serviceendpoints.h"

#include <QNetworkProxyFactory>
#include <QUrl>

namespace {

// A host name or an IP address (IPv6 with or without brackets), as a URL would hold it.
QString normalHost(const QString &text)
{
    // QUrl checks the text against URL host rules, so anything it refuses becomes an empty string,
    // which callers treat as no host.
    QUrl url;
    url.setHost(text, QUrl::StrictMode);
    return url.isValid() ? url.host() : QString();
}

// Only plain decimal digits are taken. The length limit of five comes before toInt, so a long
// digit string cannot overflow. For example "08080" gives 8080, while "0", "65536", "+80" and "
// 80" give no value.
std::optional<int> portNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

ProxyChoice ProxyChoice::read(const SettingsStore &settings)
{
    ProxyChoice choice;
    const int mode = settings.number(ProxyMode);
    // Any other stored number, including 0, leaves the default System.
    if (mode == int(Mode::Direct) || mode == int(Mode::Manual))
        choice.mode = Mode(mode);
    choice.host = settings.text(ProxyHost).trimmed();
    // The port is not checked here; usable and the dialog's field deal with out-of-range values.
    choice.port = settings.number(ProxyPort);
    return choice;
}

std::variant<ProxyChoice, ProxyChoice::Problem> ProxyChoice::parse(Mode mode, const QString &host,
                                                                   const QString &port)
{
    ProxyChoice choice;
    choice.mode = mode;
    const QString hostText = host.trimmed();
    const QString portText = port.trimmed();
    // Outside Manual, a host or port that does not pass the checks is kept as empty or 0 instead
    // of failing.
    if (mode != Mode::Manual) {
        // Kept for a later return to Manual, when they are sound.
        choice.host = normalHost(hostText);
        choice.port = portNumber(portText).value_or(0);
        return choice;
    }
    // Checks run in order, so an empty host is reported before a bad port.
    if (hostText.isEmpty())
        return Problem::NoHost;
    choice.host = normalHost(hostText);
    if (choice.host.isEmpty())
        return Problem::BadHost;
    const auto number = portNumber(portText);
    if (!number)
        return Problem::BadPort;
    choice.port = *number;
    return choice;
}

QString ProxyChoice::message(Problem problem, const QString &host, int language)
{
    switch (problem) {
    case Problem::NoHost:
        return Language::pick(language, "Type the address of the proxy server.",
                              "请输入代理服务器的地址。");
    case Problem::BadHost:
        return Language::pick(language, "\"%1\" is not a valid proxy server address.",
                              "“%1”不是有效的代理服务器地址。")
            .arg(host.trimmed());
    case Problem::BadPort:
        return Language::pick(language, "The proxy port must be a whole number from 1 to 65535.",
                              "代理服务器端口必须是 1 到 65535 之间的整数。");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

bool ProxyChoice::usable() const
{
    if (mode != Mode::Manual)
        return true;
    // The stored host must already be in the form normalHost returns, so a host that the URL rules
    // would rewrite or refuse makes a Manual choice unusable.
    return !host.isEmpty() && normalHost(host) == host && port >= 1 && port <= 65535;
}

QList<QPair<QString, QString>> ProxyChoice::writes() const
{
    // A port of 0 is stored as empty text, so an unset port is not written as "0".
    return {{ProxyMode.key(), QString::number(int(mode))},
            {ProxyHost, host},
            {ProxyPort.key(), port > 0 ? QString::number(port) : QString()}};
}

void ProxyChoice::apply() const
{
    if (mode == Mode::System || !usable()) {
        // Also drops an application proxy set before.
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return;
    }
    // Setting an application proxy ends the use of the desktop's settings.
    if (mode == Mode::Direct)
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port)));
}

namespace HomePageChoice {

QString shown(const SettingsStore &settings)
{
    return ServiceEndpoints::homePage(settings).toString();
}

std::optional<QString> toStore(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid())
        return std::nullopt;
    // Typing the start page's address stores the same empty value as an empty field.
    if (url == ServiceEndpoints::startPage())
        return QString();
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about")) {
        if (url.path() == QLatin1String("blank"))
            return Blank;
        return std::nullopt;
    }
    if (scheme == QLatin1String("file"))
        return url.path().isEmpty() ? std::nullopt : std::optional<QString>(url.toString());
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // Other schemes, such as ftp, and web addresses without a host are refused.
    if (!web || url.host().isEmpty())
        return std::nullopt;
    return url.toString();
}

QString badAddressMessage(const QString &typed, int language)
{
    return Language::pick(
               language,
               "\"%1\" cannot be a home page. Type a web address, such as www.example.org, or "
               "choose the start page or a blank page.",
               "“%1”不能作为主页。请输入网址，例如 www.example.org，或选择起始页或空白页。")
        .arg(typed.trimmed());
}

} // namespace HomePageChoice
