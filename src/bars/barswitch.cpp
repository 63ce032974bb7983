/*
 * Keeps the one shown bar number, toggles it on viewbar and saves or restores it as BrowBar.
 */
#include "bars/barswitch.h"

BarSwitch::BarSwitch(QObject *parent)
    : QObject(parent)
{
}

void BarSwitch::viewbar(int bar)
{
    if (bar < Search || bar > History)
        return;
    // Choosing the open bar again closes it: viewbar(3) twice gives 3, then 0.
    m_shown = m_shown == bar ? None : bar;
    emit shownChanged(m_shown);
}

void BarSwitch::store(SettingsStore &settings) const
{
    settings.setNumber(BrowBar, m_shown);
}

int BarSwitch::restored(const SettingsStore &settings)
{
    const int bar = settings.number(BrowBar);
    return bar >= Search && bar <= History ? bar : None;
}
