/*
 * Keeps the single opener an area sets; open() runs it, or returns false while none is set.
 */
#include "base/componentupdates.h"

ComponentUpdates::ComponentUpdates(QObject *parent)
    : QObject(parent)
{
}

void ComponentUpdates::setOpener(Opener opener)
{
    m_opener = std::move(opener);
}

bool ComponentUpdates::open(Page page) const
{
    if (!m_opener)
        return false;
    m_opener(page);
    return true;
}
