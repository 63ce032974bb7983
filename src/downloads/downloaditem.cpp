/*
 * Mirrors one engine download request as a state, byte counts, a speed and a failure text, and
 * emits changed after each refresh. follow() connects the request's progress signals and a
 * one-second timer to refresh(). refresh() reads the request and maps its state, and the timer
 * stops once the state leaves InProgress. The target path is fixed at construction and applied
 * again by adopt() to each replacement request. The request is held through a QPointer, so its
 * destruction shows as a null pointer.
 */
#include "downloads/downloaditem.h"

#include "downloads/downloadnaming.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>

DownloadItem::DownloadItem(QWebEngineDownloadRequest *request, QObject *parent)
    : QObject(parent)
    , m_request(request)
    , m_id(request->id())
    , m_path(QDir(request->downloadDirectory()).filePath(request->downloadFileName()))
{
    // The clock counts milliseconds from construction, so samples taken from adopted requests
    // continue the same timeline in the meter.
    m_clock.start();
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &DownloadItem::refresh);
    follow();
}

void DownloadItem::adopt(QWebEngineDownloadRequest *request)
{
    // Detaches the old request from this item so a stale request can no longer trigger a refresh.
    if (m_request)
        m_request->disconnect(this);
    m_request = request;
    const QFileInfo target(m_path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    // A download the user cancelled stays cancelled. The new request is cancelled at once and is
    // not followed, so the state is left unchanged.
    if (m_cancelledByUser) {
        request->cancel();
        return;
    }
    // Resuming clears the earlier failure so the old reason is no longer shown.
    m_state = State::InProgress;
    m_failure.clear();
    follow();
}

void DownloadItem::follow()
{
    QWebEngineDownloadRequest *request = m_request;
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            &DownloadItem::refresh);
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this, &DownloadItem::refresh);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, &DownloadItem::refresh);
    m_tick.start();
    refresh();
}

QString DownloadItem::fileName() const
{
    return QFileInfo(m_path).fileName();
}

QString DownloadItem::folder() const
{
    return QFileInfo(m_path).absolutePath();
}

qint64 DownloadItem::bytesPerSecond() const
{
    return m_state == State::InProgress ? m_meter.bytesPerSecond() : 0;
}

bool DownloadItem::mayOpen() const
{
    return m_state == State::Completed && QFileInfo::exists(m_path) &&
           !DownloadNaming::isProgramFile(m_path);
}

void DownloadItem::cancel()
{
    if (m_state != State::InProgress)
        return;
    m_cancelledByUser = true;
    if (m_request)
        m_request->cancel();
    refresh();
}

void DownloadItem::refresh()
{
    // With no request, a running item becomes Cancelled, while Completed, Cancelled and Failed are
    // kept as they are.
    if (!m_request) {
        // The profile went away under a running download.
        if (m_state == State::InProgress)
            m_state = State::Cancelled;
        m_tick.stop();
        emit changed();
        return;
    }
    m_received = m_request->receivedBytes();
    m_total = m_request->totalBytes();
    // Every refresh adds a (time, bytes) sample, including the timer's refreshes, so the speed can
    // fall while no bytes arrive.
    m_meter.add(m_clock.elapsed(), m_received);
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        m_state = m_cancelledByUser ? State::Cancelled : State::InProgress;
        break;
    case QWebEngineDownloadRequest::DownloadCompleted:
        m_state = State::Completed;
        // A size that was unknown (-1) becomes the exact received count once the download
        // completes.
        m_total = m_received;
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        m_state = State::Failed;
        m_failure = m_request->interruptReasonString();
        break;
    case QWebEngineDownloadRequest::DownloadCancelled: {
        // An interrupted download the engine gave up on ends as cancelled: it stays failed.
        const auto reason = m_request->interruptReason();
        // NoReason or UserCanceled counts as the user's cancel, and any other reason is a failure.
        // For example, a network error first reported as Interrupted keeps Failed and its text
        // even after the engine reports Cancelled.
        const bool byUser = m_cancelledByUser || reason == QWebEngineDownloadRequest::NoReason ||
                            reason == QWebEngineDownloadRequest::UserCanceled;
        if (m_state != State::Failed)
            m_state = byUser ? State::Cancelled : State::Failed;
        if (m_state == State::Failed && m_failure.isEmpty())
            m_failure = m_request->interruptReasonString();
        break;
    }
    }
    // Any final state stops the timer, and bytesPerSecond then reports 0.
    if (m_state != State::InProgress)
        m_tick.stop();
    emit changed();
}
