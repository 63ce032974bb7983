#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QTcpServer;
class QTcpSocket;

// An HTTP/1.1 server on 127.0.0.1 for tests and benchmarks. It answers from the event loop of the
// thread that owns it, so a test that waits with QTRY_* or QSignalSpy::wait keeps it serving while
// the engine fetches pages. Every response closes its connection.
class LoopbackServer final : public QObject
{
    Q_OBJECT
public:
    using HeaderList = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray target; // path and query as sent, e.g. "/title?t=A%20B"
        HeaderList headers;
        QByteArray body;

        QString path() const; // decoded, without the query
        QUrlQuery query() const;
        QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    };

    struct Response
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        HeaderList headers; // extra headers; a Cache-Control here replaces the default no-store
        int delayMs = 0;    // the answer waits this long on a timer, not blocking the loop
        // The body goes out in 16 KiB pieces this many milliseconds apart (a transfer that is
        // seen in progress); 0 sends it at once.
        int trickleMs = 0;
        // A Content-Length other than the body's size; a larger one cuts the response short.
        qint64 declaredLength = -1;
    };

    using Handler = std::function<Response(const Request &)>;

    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1 with a port picked by the system.
    bool listen();
    // Listens on another loopback address (127.0.0.2, ...): a site of its own for the engine.
    bool listen(const QString &loopbackAddress);
    quint16 port() const;
    // url("/title?t=Hi") gives http://127.0.0.1:PORT/title?t=Hi, or the address listened on.
    QUrl url(const QString &pathAndQuery) const;

    // Routes match the decoded path without the query; a later route replaces an earlier one.
    void setRoute(const QString &path, const Response &response);
    void setRoute(const QString &path, const Handler &handler);
    // /title?t=TEXT, /popup[?auto=1][&t=TEXT], /opener, /closeme, /slow?ms=N[&t=TEXT],
    // /onload[?QUERY] (its onload fetches /loaded?QUERY) and /loaded; see the .cpp for the pages.
    void addStandardPages();

    // Every request received so far, in order, including those that got a 404.
    QList<Request> requests() const { return m_requests; }
    int hits(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived(const LoopbackServer::Request &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server;
    QHash<QString, Handler> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
};
