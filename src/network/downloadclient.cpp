/*
 * Runs one guarded GET at a time. start refuses addresses that fail isAllowed, picks a proxy,
 * sends an uncached, cookie-free request whose redirects are checked one by one, and arms a
 * whole-request timer. Received bytes collect in m_body through onReadyRead, which enforces the
 * byte cap, and onFinished maps the reply's outcome to an Error. Every end of a running request
 * goes through finish, which detaches and releases the reply, stops the timer and emits finished,
 * handing over the body only on success.
 */
#include "network/downloadclient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

DownloadClient::DownloadClient(QObject *parent)
    : QObject(parent)
    , m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    // The timer covers the whole request, apart from the transfer timeout set in start; when it
    // fires, finish aborts the reply and reports TimedOut.
    connect(m_deadline, &QTimer::timeout, this, [this] { finish(Error::TimedOut); });
}

DownloadClient::~DownloadClient()
{
    if (m_reply) {
        // Disconnecting first keeps the finished signal that abort emits from reaching onFinished
        // while this object is being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void DownloadClient::setLimits(int silenceMs, int requestMs)
{
    m_silenceMs = silenceMs;
    m_requestMs = requestMs;
}

bool DownloadClient::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool DownloadClient::isAllowed(const QUrl &url)
{
    // An https address to any host passes, http passes only to localhost or a loopback literal,
    // and ftp is refused even to localhost.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

void DownloadClient::start(const QUrl &url, qint64 maxBytes)
{
    // Cancelling first makes a running download report Cancelled before the new one begins, and
    // frees m_reply to be replaced.
    cancel();
    if (!isAllowed(url)) {
        emit finished(Result{Error::NotAllowed, 0, {}});
        return;
    }
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);

    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    // Loopback requests bypass proxies. Otherwise the program's own proxy wins over the first one
    // the system reports, and with neither the connection is direct.
    if (isLoopbackHost(url.host()))
        proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    else if (m_proxy)
        proxy = *m_proxy;
    else if (const auto system = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
             !system.isEmpty())
        proxy = system.first();
    m_manager->setProxy(proxy);

    QNetworkRequest request(url);
    // After m_silenceMs without data the reply is aborted, and this surfaces in onFinished as
    // OperationCanceledError.
    request.setTransferTimeout(m_silenceMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // With the user-verified policy no redirect is followed until the redirected handler below
    // emits redirectAllowed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);

    m_maxBytes = maxBytes;
    m_body.clear();
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadClient::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadClient::onFinished);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        // A redirect must meet the same rule as the address it leaves.
        if (isAllowed(target))
            emit m_reply->redirectAllowed();
        else
            finish(Error::NotAllowed);
    });
    m_deadline->start(m_requestMs);
}

void DownloadClient::cancel()
{
    if (m_reply)
        finish(Error::Cancelled);
}

void DownloadClient::onReadyRead()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
        // The body of an error page is of no use; the end of the reply reports the status.
        m_reply->skip(m_reply->bytesAvailable());
        return;
    }
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A Content-Length over the cap ends the download before any of the body is kept.
    if (announced.isValid() && announced.toLongLong() > m_maxBytes) {
        finish(Error::TooLarge);
        return;
    }
    // Reading at most one byte past the cap is enough to see an overflow; with maxBytes 65536 and
    // 65000 kept, it reads at most 537 bytes.
    m_body += m_reply->read(m_maxBytes + 1 - m_body.size());
    // Bytes still waiting after that read also count as over the cap.
    if (m_body.size() > m_maxBytes || m_reply->bytesAvailable() > 0) {
        finish(Error::TooLarge);
        return;
    }
    emit progress(m_body.size(), announced.isValid() ? announced.toLongLong() : -1);
}

void DownloadClient::onFinished()
{
    // Data that came with the end of the reply passes the same status and cap checks; if that
    // ended the request, m_reply is null and nothing is left to do.
    if (m_reply->bytesAvailable() > 0) {
        onReadyRead();
        if (!m_reply)
            return;
    }
    switch (m_reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::OperationCanceledError: // the silence limit
    case QNetworkReply::TimeoutError:
        finish(Error::TimedOut);
        return;
    case QNetworkReply::SslHandshakeFailedError:
        finish(Error::Certificate);
        return;
    default: {
        // An error page has its status; a 200 whose body broke off is a network failure.
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        finish(status.isValid() && status.toInt() != 200 ? Error::HttpStatus : Error::Network);
        return;
    }
    }
    // With no transport error, a non-200 answer such as 204 still counts as a status failure.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    finish(status == 200 ? Error::None : Error::HttpStatus);
}

void DownloadClient::finish(Error error)
{
    Result result;
    result.error = error;
    if (m_reply) {
        // The status is read before the reply is released; it is 0 when no HTTP answer came.
        result.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Disconnecting before abort keeps the abort's finished signal from re-entering
        // onFinished.
        m_reply->disconnect(this);
        if (m_reply->isRunning())
            m_reply->abort();
        // deleteLater rather than delete, because finish can run inside one of the reply's own
        // signal handlers.
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_deadline->stop();
    if (error == Error::None)
        result.body = std::move(m_body);
    m_body.clear();
    emit finished(result);
}
