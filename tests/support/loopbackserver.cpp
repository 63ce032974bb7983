/*
 * Serves HTTP/1.1 from routes a test sets. Each accepted socket gets a byte buffer in m_buffers.
 * onReadyRead adds incoming data to that buffer until the head and the declared body are complete.
 * It then parses them into a Request, records it in m_requests, emits requestReceived and hands it
 * to respond. respond looks up a route by decoded path or falls back to a 404 page, writes the
 * status line and headers, sends the body at once, after delayMs or in timed pieces, and then
 * closes. Removing a socket's buffer marks it finished, so later bytes on that connection are
 * ignored.
 */
#include "loopbackserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Bounds on what a client may send before it gets a 400 and the connection is closed.
constexpr qsizetype MaxHeadSize = 64 * 1024;
// Compared with the Content-Length value, not with bytes received, so a larger declared length is
// refused before any body arrives.
constexpr qint64 MaxBodySize = 16 * 1024 * 1024;

// Clients ignore the reason phrase, so codes not listed get a placeholder.
QByteArray reasonPhrase(int status)
{
    // Built once on the first call; 418, for instance, goes out as "HTTP/1.1 418 Status".
    static const QHash<int, QByteArray> phrases = {{200, "OK"},
                                                   {204, "No Content"},
                                                   {301, "Moved Permanently"},
                                                   {302, "Found"},
                                                   {303, "See Other"},
                                                   {304, "Not Modified"},
                                                   {307, "Temporary Redirect"},
                                                   {400, "Bad Request"},
                                                   {403, "Forbidden"},
                                                   {404, "Not Found"},
                                                   {500, "Internal Server Error"}};
    return phrases.value(status, "Status");
}

// Only the title is HTML-escaped; body, bodyAttributes and script are inserted as given.
// bodyAttributes needs its own leading space, as in " onload=\"pop()\"", because it follows
// "<body" directly.
QByteArray page(const QString &title, const QString &body, const QString &bodyAttributes = {},
                const QString &script = {})
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
                   title.toHtmlEscaped() + QStringLiteral("</title>");
    // An empty script leaves out the script element entirely.
    if (!script.isEmpty())
        html += QStringLiteral("<script>") + script + QStringLiteral("</script>");
    html += QStringLiteral("</head><body") + bodyAttributes + QStringLiteral(">") + body +
            QStringLiteral("</body></html>\n");
    return html.toUtf8();
}

// Values are fully decoded, so t=A%20B yields "A B". A key that is present but empty, as in "t=",
// yields an empty string, not the fallback.
QString queryValue(const LoopbackServer::Request &request, const QString &key,
                   const QString &fallback = {})
{
    const QUrlQuery query = request.query();
    return query.hasQueryItem(key) ? query.queryItemValue(key, QUrl::FullyDecoded) : fallback;
}

// A link target for a title page; percent-encoding leaves nothing that needs escaping in HTML
// attributes or JavaScript string literals.
QString titleTarget(const QString &title)
{
    // For "A B" this gives /title?t=A%20B; quotes and angle brackets are encoded too.
    return QStringLiteral("/title?t=") + QString::fromLatin1(QUrl::toPercentEncoding(title));
}

// Wraps a body in a default Response: status 200 and the HTML content type from Response's
// initializers.
LoopbackServer::Response html(const QByteArray &body)
{
    LoopbackServer::Response response;
    response.body = body;
    return response;
}

} // namespace

QString LoopbackServer::Request::path() const
{
    return QUrl::fromEncoded(target).path();
}

QUrlQuery LoopbackServer::Request::query() const
{
    // Built from the encoded URL, so values stay encoded until queryItemValue decodes them.
    return QUrlQuery(QUrl::fromEncoded(target));
}

QByteArray LoopbackServer::Request::header(const QByteArray &name) const
{
    // Linear search; when a name repeats, the first occurrence wins.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // The QTcpServer is a child of this object, and accepted sockets are children of the server,
    // so all of them go with the LoopbackServer.
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackServer::onNewConnection);
}

LoopbackServer::~LoopbackServer()
{
    // Sockets die with the server; their disconnected() must not reach a half-destroyed object.
    const auto sockets = m_server->findChildren<QTcpSocket *>();
    // Drops every connection whose context is this object, including the readyRead and
    // disconnected lambdas made in onNewConnection.
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
}

bool LoopbackServer::listen()
{
    // Port 0 lets the system choose; port() reports the chosen one afterwards.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool LoopbackServer::listen(const QString &loopbackAddress)
{
    const QHostAddress address(loopbackAddress);
    // An unparsable string gives a null address, which is not loopback, so both it and a
    // non-loopback address return false without listening.
    return address.isLoopback() && m_server->listen(address, 0);
}

quint16 LoopbackServer::port() const
{
    return m_server->serverPort();
}

QUrl LoopbackServer::url(const QString &pathAndQuery) const
{
    const QHostAddress address = m_server->serverAddress();
    QString url = QStringLiteral("http://")
                  + (address.isNull() ? QStringLiteral("127.0.0.1") : address.toString())
                  + QLatin1Char(':') + QString::number(port());
    // Accepts "title" as well as "/title"; both end up as .../title.
    if (!pathAndQuery.startsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return QUrl(url + pathAndQuery);
}

void LoopbackServer::setRoute(const QString &path, const Response &response)
{
    // The response is captured by value, so later changes to the caller's object don't reach the
    // route, and every request gets the same copy.
    m_routes.insert(path, [response](const Request &) { return response; });
}

void LoopbackServer::setRoute(const QString &path, const Handler &handler)
{
    m_routes.insert(path, handler);
}

int LoopbackServer::hits(const QString &path) const
{
    // Counts recorded requests by decoded path, so /title?t=A and /title?t=B both count for
    // "/title"; clearRequests() resets the count.
    return std::count_if(m_requests.cbegin(), m_requests.cend(),
                         [&path](const Request &request) { return request.path() == path; });
}

void LoopbackServer::addStandardPages()
{
    // A page titled by its query: /title?t=TEXT.
    setRoute(QStringLiteral("/title"), [](const Request &request) {
        const QString title = queryValue(request, QStringLiteral("t"), QStringLiteral("Title"));
        return html(
            page(title, QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1>")));
    });

    // A pop-up by link (#pop, target=_blank) or by script (pop()); with auto=1 the script runs on
    // load. The pop-up is a title page, "Popped" unless t= says otherwise.
    setRoute(QStringLiteral("/popup"), [](const Request &request) {
        // For /popup?t=A%20B&auto=1 the link and pop() both target /title?t=A%20B, and pop() runs
        // on load.
        const QString target =
            titleTarget(queryValue(request, QStringLiteral("t"), QStringLiteral("Popped")));
        // Only the exact value "1" turns it on; auto=yes does not.
        const bool automatic = queryValue(request, QStringLiteral("auto")) == QLatin1String("1");
        return html(page(QStringLiteral("Popup"),
                         QStringLiteral("<a id=\"pop\" href=\"") + target +
                             QStringLiteral("\" target=\"_blank\">Open pop-up</a>"),
                         automatic ? QStringLiteral(" onload=\"pop()\"") : QString(),
                         QStringLiteral("function pop() { return window.open('") + target +
                             QStringLiteral("'); }")));
    });

    // The engine honours window.close() only in windows a script opened, so /closeme is meant to
    // be reached through /opener.
    setRoute(QStringLiteral("/opener"), [](const Request &) {
        return html(page(QStringLiteral("Opener"), QStringLiteral("<p>Opener</p>"),
                         QStringLiteral(" onload=\"window.open('/closeme')\"")));
    });
    setRoute(QStringLiteral("/closeme"), [](const Request &) {
        return html(
            page(QStringLiteral("Closing"), QStringLiteral("<p>Closing</p>"),
                 QStringLiteral(" onload=\"setTimeout(function() { window.close(); }, 50)\"")));
    });

    // A title page held back ms milliseconds, at most a minute.
    setRoute(QStringLiteral("/slow"), [](const Request &request) {
        const QString title = queryValue(request, QStringLiteral("t"), QStringLiteral("Slow"));
        Response response = html(page(title, QStringLiteral("<p>Slow</p>")));
        // A missing or non-numeric ms gives 0 from toInt, so there is no delay; 90000 is clamped
        // to 60000, and -5 to 0.
        response.delayMs = qBound(0, queryValue(request, QStringLiteral("ms")).toInt(), 60000);
        return response;
    });

    // A page that reports its onload with a request to /loaded carrying the page's own query.
    setRoute(QStringLiteral("/onload"), [](const Request &request) {
        const QString title = queryValue(request, QStringLiteral("t"), QStringLiteral("Onload"));
        // location.search keeps its leading "?", so /onload?x=1 fetches /loaded?x=1; the catch
        // keeps a failed fetch from leaving an unhandled rejection in the page.
        return html(page(title, QStringLiteral("<p>Onload</p>"),
                         QStringLiteral(" onload=\"fetch('/loaded' + location.search)"
                                        ".catch(function() {})\"")));
    });
    Response loaded;
    // With 204, respond leaves out Content-Type, Content-Length and the body.
    loaded.status = 204;
    setRoute(QStringLiteral("/loaded"), loaded);
}

void LoopbackServer::onNewConnection()
{
    // Drains every queued connection in one signal, since several may be waiting before the slot
    // runs.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // An empty entry marks the socket as awaiting its request; onReadyRead ignores sockets
        // that have no entry.
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            // deleteLater rather than delete, because this runs inside the socket's own signal.
            socket->deleteLater();
        });
    }
}

void LoopbackServer::onReadyRead(QTcpSocket *socket)
{
    // Read before the lookup, so the socket's data is drained even when it is then dropped.
    const QByteArray data = socket->readAll();
    // One request per connection: anything after it, or after a refusal, is dropped.
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    QByteArray &buffer = *it;
    buffer += data;

    const auto refuse = [this, socket] {
        m_buffers.remove(socket);
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    };

    // Nothing is parsed until the blank line arrives; the head is refused only once more than 64
    // KiB have piled up without one.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > MaxHeadSize)
            refuse();
        return;
    }

    // Split on "\n" and each part trimmed, so lines ending in CRLF and lines ending in a bare LF
    // are both accepted.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // A target is a path, or a whole http address when the server stands in for a proxy.
    const QByteArray &target = requestLine.value(1);
    // "GET /title?t=A HTTP/1.1" passes; "GET /x" (two parts), "GET x HTTP/1.1" or "GET /x FTP/1"
    // is refused.
    if (requestLine.size() != 3 || !(target.startsWith('/') || target.startsWith("http://")) ||
        !requestLine.at(2).startsWith("HTTP/1.")) {
        refuse();
        return;
    }
    Request request;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    // Every line after the request line needs a non-empty name before its colon; a line with no
    // colon, or one starting with a colon, is refused.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon <= 0) {
            refuse();
            return;
        }
        request.headers.append(
            {lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
    }

    // Without Content-Length the body is empty, and the request completes as soon as the head
    // does.
    qint64 length = 0;
    const QByteArray lengthHeader = request.header("Content-Length");
    if (!lengthHeader.isEmpty()) {
        bool ok = false;
        length = lengthHeader.toLongLong(&ok);
        if (!ok || length < 0 || length > MaxBodySize) {
            refuse();
            return;
        }
    }
    // The +4 skips the blank line. With Content-Length 10 and 6 body bytes received, the function
    // returns and the buffer waits for the next readyRead.
    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() - bodyStart < length)
        return;
    // Bytes beyond the declared length are discarded with the buffer.
    request.body = buffer.mid(bodyStart, length);
    m_buffers.remove(socket);

    // Recorded and signalled before any response goes out, so a requestReceived slot sees it even
    // when the route answers after a delay.
    m_requests.append(request);
    emit requestReceived(request);
    respond(socket, request);
}

void LoopbackServer::respond(QTcpSocket *socket, const Request &request)
{
    // Only the path selects the route; the query reaches the handler through the request.
    const auto route = m_routes.constFind(request.path());
    Response response;
    if (route != m_routes.cend()) {
        response = (*route)(request);
    } else {
        response.status = 404;
        response.body = page(QStringLiteral("Not Found"), QStringLiteral("<h1>Not Found</h1>"));
    }

    // For 204 and 304, Content-Type, Content-Length and the body are never sent, whatever the
    // route set.
    const bool noBody = response.status == 204 || response.status == 304;
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                       reasonPhrase(response.status) + "\r\nConnection: close\r\n";
    if (!noBody) {
        // A non-negative declaredLength is sent as is. For a 100-byte body declared as 200, the
        // client waits for 100 more bytes until the close.
        const qint64 length =
            response.declaredLength >= 0 ? response.declaredLength : response.body.size();
        bytes += "Content-Type: " + response.contentType +
                 "\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
    }
    bool cacheControl = false;
    // Extra headers follow the defaults, so a route's own Content-Type would be a second header
    // line rather than a replacement.
    for (const auto &[name, value] : std::as_const(response.headers)) {
        cacheControl |= name.compare("Cache-Control", Qt::CaseInsensitive) == 0;
        bytes += name + ": " + value + "\r\n";
    }
    // Tests count requests, so nothing may be answered from the engine's cache unless asked for.
    if (!cacheControl)
        bytes += "Cache-Control: no-store\r\n";
    bytes += "\r\n";
    // HEAD still gets Content-Length for the full body, but no body bytes.
    const bool withBody = !noBody && request.method != "HEAD";
    // When trickle is set, the body stays out of bytes and goes out through the timer instead.
    if (withBody && response.trickleMs <= 0)
        bytes += response.body;

    // Captures bytes and response by value, since it may run after respond has returned.
    const auto send = [socket, bytes, response, withBody] {
        socket->write(bytes);
        if (!withBody || response.trickleMs <= 0) {
            socket->disconnectFromHost();
            return;
        }
        // The socket as parent stops the trickle when the client goes away.
        auto *timer = new QTimer(socket);
        // Shared, so that every call of the timer's lambda advances the same offset.
        auto offset = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, offset, response] {
            constexpr qsizetype Piece = 16 * 1024;
            // A 40 KiB body goes out as 16, 16 and 8 KiB; after the third tick the offset is 48
            // KiB, and the timer stops.
            socket->write(response.body.mid(*offset, Piece));
            *offset += Piece;
            if (*offset >= response.body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        // The first piece goes out one interval after the head, not at once.
        timer->start(response.trickleMs);
    };
    // The socket as context drops the timer when the client goes away first.
    if (response.delayMs > 0)
        QTimer::singleShot(response.delayMs, socket, send);
    else
        send();
}
