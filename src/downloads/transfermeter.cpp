/*
 * Keeps a sliding window of (time, total bytes) samples and reports the average rate between the
 * oldest and the newest.
 */
#include "downloads/transfermeter.h"

void TransferMeter::add(qint64 msecs, qint64 bytes)
{
    if (!m_samples.isEmpty() &&
        (msecs < m_samples.last().first || bytes < m_samples.last().second)) {
        m_samples.clear();
    }
    m_samples.append({msecs, bytes});
    // The newest sample is never older than the window, so this loop never empties the list.
    while (m_samples.first().first < msecs - WindowMs)
        m_samples.removeFirst();
}

qint64 TransferMeter::bytesPerSecond() const
{
    if (m_samples.size() < 2)
        return 0;
    const auto &[firstTime, firstBytes] = m_samples.first();
    const auto &[lastTime, lastBytes] = m_samples.last();
    const qint64 span = lastTime - firstTime;
    if (span <= 0)
        return 0;
    // E.g. 1000 bytes at 0 ms and 61000 at 2000 ms give 60000 * 1000 / 2000 = 30000 bytes per
    // second.
    return (lastBytes - firstBytes) * 1000 / span;
}
