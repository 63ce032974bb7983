#pragma once

#include <QList>

// How many windows a page may open without a click of its user: PerMinute in any minute. Pop-ups
// a page opens without a click share their opener's allowance, so a chain of pop-ups opening
// more pop-ups gets no more than the page that started it. Pop-ups that follow a click never
// count and are never refused.
class PopupAllowance final
{
public:
    static constexpr int PerMinute = 3;
    static constexpr qint64 WindowMs = 60 * 1000;

    // True, and counted, when one more unrequested pop-up may open at nowMs (a steady clock).
    bool take(qint64 nowMs);

private:
    QList<qint64> m_opened; // times of the pop-ups of the last minute, oldest first
};
