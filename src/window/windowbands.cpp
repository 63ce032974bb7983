#include "window/windowbands.h"

#include "base/exitstate.h"
#include "base/settingsstore.h"
#include "window/windowsettings.h"

WindowBands::WindowBands(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // The options dialog writes the tab row's keys; the window follows them at once.
    settings.onChange({WindowSettings::TabStyle.key(), WindowSettings::TabPosBottom.key(),
                       WindowSettings::WinBtnWidth.key(), WindowSettings::LimitBtnWidth.key()},
                      this, [this] {
                          if (m_storing)
                              return;
                          m_flatTabs = m_settings.number(WindowSettings::TabStyle) == 1;
                          m_tabsAtBottom = m_settings.number(WindowSettings::TabPosBottom) != 0;
                          emit changed();
                      });
}

void WindowBands::load()
{
    m_hidden[Toolbar] = m_settings.flag(ExitSettings::showtoolbar);
    m_hidden[AddressBar] = m_settings.flag(ExitSettings::showurlbar);
    m_hidden[WindowBar] = m_settings.flag(ExitSettings::showwinbar);
    m_hidden[StatusBar] = m_settings.flag(ExitSettings::showstatusbar);
    m_splitter = m_settings.number(ExitSettings::spleft);
    m_flatTabs = m_settings.number(WindowSettings::TabStyle) == 1;
    m_tabsAtBottom = m_settings.number(WindowSettings::TabPosBottom) != 0;
    emit changed();
}

void WindowBands::setHidden(Band band, bool hidden)
{
    m_hidden[band] = hidden;
    emit changed();
}

void WindowBands::setFlatTabs(bool on)
{
    m_flatTabs = on;
    m_storing = true;
    m_settings.setFlag10(WindowSettings::TabStyle, on);
    m_storing = false;
    emit changed();
}

void WindowBands::setTabsAtBottom(bool on)
{
    m_tabsAtBottom = on;
    m_storing = true;
    m_settings.setFlag10(WindowSettings::TabPosBottom, on);
    m_storing = false;
    emit changed();
}
