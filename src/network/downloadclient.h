#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Fetches one small file over HTTP(S) without blocking: at most one request at a time, 10 s of
// silence or 10 s in all end it, only status 200 counts, and the body is capped. Plain http goes
// only to the loopback host; everything else must be https. The system proxy is used unless a
// proxy of the program's own is set.
class DownloadClient final : public QObject
{
    Q_OBJECT
public:
    enum class Error {
        None,
        NotAllowed, // plain http to a host other than loopback, or not an http(s) address
        HttpStatus, // an answer other than 200
        TooLarge,   // over the cap, announced or received
        TimedOut,   // silence or the whole request over its limit
        Certificate, // the secure connection failed: the server's certificate was refused
        Network,    // refused, cut short, unreachable
        Cancelled,
    };

    struct Result
    {
        Error error = Error::None;
        int status = 0; // the HTTP status when one came
        QByteArray body;

        bool ok() const { return error == Error::None; }
    };

    static constexpr int SilenceLimitMs = 10000;
    static constexpr int RequestLimitMs = 10000;

    explicit DownloadClient(QObject *parent = nullptr);
    ~DownloadClient() override;

    // The limits; tests shorten them.
    void setLimits(int silenceMs, int requestMs);
    // A proxy of the program's own; none: the system's.
    void setProxy(std::optional<QNetworkProxy> proxy) { m_proxy = std::move(proxy); }

    // Starts a download, ending any one still running (which reports Cancelled). A refused address
    // reports NotAllowed at once, before this returns.
    void start(const QUrl &url, qint64 maxBytes);
    // Ends the running download at once; it reports Cancelled. Nothing when none runs.
    void cancel();
    bool isRunning() const { return m_reply != nullptr; }

    static bool isAllowed(const QUrl &url);
    static bool isLoopbackHost(const QString &host);

signals:
    // Received bytes and the announced size (-1 when unknown).
    void progress(qint64 received, qint64 total);
    void finished(const DownloadClient::Result &result);

private:
    void finish(Error error);
    void onReadyRead();
    void onFinished();

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer *m_deadline;
    std::optional<QNetworkProxy> m_proxy;
    int m_silenceMs = SilenceLimitMs;
    int m_requestMs = RequestLimitMs;
    qint64 m_maxBytes = 0;
    QByteArray m_body;
};
