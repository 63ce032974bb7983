#pragma once

#include "downloads/transfermeter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWebEngineDownloadRequest;

// One download of the engine profile as the downloads window shows it. It outlives the page that
// started it: nothing here refers to a page.
class DownloadItem final : public QObject
{
    Q_OBJECT
public:
    enum class State { InProgress, Completed, Cancelled, Failed };

    // The request must already have its folder and file name.
    explicit DownloadItem(QWebEngineDownloadRequest *request, QObject *parent = nullptr);

    // The engine resumes an interrupted transfer with a new request for the same download; it is
    // saved under the same name as before.
    void adopt(QWebEngineDownloadRequest *request);

    quint32 id() const { return m_id; }
    QString path() const { return m_path; }
    QString fileName() const;
    QString folder() const;
    qint64 receivedBytes() const { return m_received; }
    qint64 totalBytes() const { return m_total; }
    qint64 bytesPerSecond() const;
    State state() const { return m_state; }
    // The engine's reason when the download failed.
    QString failure() const { return m_failure; }
    // Completed and not a program, which the desktop would run rather than show.
    bool mayOpen() const;

    void cancel();

signals:
    void changed();

private:
    void follow();
    void refresh();

    QPointer<QWebEngineDownloadRequest> m_request;
    quint32 m_id = 0;
    QString m_path;
    State m_state = State::InProgress;
    QString m_failure;
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_cancelledByUser = false;
    TransferMeter m_meter;
    QElapsedTimer m_clock;
    // Keeps the speed current while no bytes arrive.
    QTimer m_tick;
};
