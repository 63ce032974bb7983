/*
 * Drops times at least WindowMs old, refuses at PerMinute, otherwise records nowMs and allows.
 */
#include "engine/popupallowance.h"

bool PopupAllowance::take(qint64 nowMs)
{
    while (!m_opened.isEmpty() && nowMs - m_opened.first() >= WindowMs)
        m_opened.removeFirst();
    if (m_opened.size() >= PerMinute)
        return false;
    m_opened.append(nowMs);
    return true;
}
