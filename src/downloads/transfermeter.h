#pragma once

#include <QList>
#include <QPair>
#include <QtGlobal>

// The speed of a transfer over its last few seconds, from samples of the bytes received so far.
// Times are passed in (milliseconds from any fixed start), so the meter itself keeps no clock.
class TransferMeter final
{
public:
    static constexpr qint64 WindowMs = 3000;

    // Records that `bytes` had arrived in total at `msecs`. Samples older than the window fall
    // out; a sample that goes back in time or in bytes starts the meter afresh.
    void add(qint64 msecs, qint64 bytes);
    // Bytes per second over the samples in the window; 0 until two samples span some time.
    qint64 bytesPerSecond() const;

private:
    QList<QPair<qint64, qint64>> m_samples; // (msecs, bytes), oldest first
};
