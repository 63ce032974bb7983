#include "base/arealinks.h"

AreaLinks::AreaLinks(QObject *parent)
    : QObject(parent)
{
}

void AreaLinks::setBarContent(int bar, BarContentMaker maker)
{
    if (bar >= 1 && bar <= 5)
        m_barContent[bar] = std::move(maker);
}

AreaLinks::BarContentMaker AreaLinks::barContent(int bar) const
{
    return bar >= 1 && bar <= 5 ? m_barContent[bar] : BarContentMaker();
}

void AreaLinks::setSelectionSource(std::function<QString()> source)
{
    m_selection = std::move(source);
}

QString AreaLinks::selectedText() const
{
    return m_selection ? m_selection() : QString();
}

void AreaLinks::setComponentUpdater(std::function<void(int page)> updater)
{
    m_updater = std::move(updater);
}

void AreaLinks::updateComponent(int page) const
{
    if (m_updater)
        m_updater(page);
}
