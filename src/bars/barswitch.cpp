#include "bars/barswitch.h"

#include "base/exitstate.h"

BarSwitch::BarSwitch(QObject *parent)
    : QObject(parent)
{
}

void BarSwitch::viewbar(int bar)
{
    if (bar < Search || bar > History)
        return;
    m_shown = m_shown == bar ? None : bar;
    emit shownChanged(m_shown);
}

int BarSwitch::restored(const SettingsStore &settings)
{
    const int bar = settings.number(ExitSettings::BrowBar);
    return bar >= Search && bar <= History ? bar : None;
}
