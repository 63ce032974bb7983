/*
 * Keeps the main window's band switches in memory: load reads them from the settings store, and
 * saveState writes the hidden flags and splitter back. Flat tabs and the bottom tab row are
 * written through at once by their setters. Every change emits changed so the window lays itself
 * out again. The constructor also follows the tab-row keys when other code writes them, and
 * m_storing mutes that follow-up while a setter writes its own key.
 */
#include "window/windowbands.h"

#include "base/settingsstore.h"
#include "window/windowsettings.h"

namespace {

// Indexed by Band: Toolbar, AddressBar, WindowBar, StatusBar. load and saveState pair
// m_hidden[band] with HiddenKeys[band], so this order and the array's four entries must match the
// enum.
const SettingKey<bool> HiddenKeys[] = {WindowSettings::showtoolbar, WindowSettings::showurlbar,
                                       WindowSettings::showwinbar, WindowSettings::showstatusbar};

} // namespace

WindowBands::WindowBands(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // The options dialog writes the tab row's keys; the window follows them at once.
    settings.onChange({WindowSettings::TabStyle.key(), WindowSettings::TabPosBottom.key(),
                       WindowSettings::WinBtnWidth.key(), WindowSettings::LimitBtnWidth.key()},
                      this, [this] {
                          // A setter here is writing the key and emits changed itself; without
                          // this return, each switch would announce twice.
                          if (m_storing)
                              return;
                          // Only the value 1 means flat tabs. Any non-zero TabPosBottom puts the
                          // row below. A change to either width key also lands here and emits
                          // changed, though neither field depends on it.
                          m_flatTabs = m_settings.number(WindowSettings::TabStyle) == 1;
                          m_tabsAtBottom = m_settings.number(WindowSettings::TabPosBottom) != 0;
                          emit changed();
                      });
}

void WindowBands::load()
{
    for (size_t band = 0; band < m_hidden.size(); ++band)
        m_hidden[band] = m_settings.flag(HiddenKeys[band]);
    // Defaults to 3500 twips when the key is unset.
    m_splitter = m_settings.number(WindowSettings::spleft);
    m_flatTabs = m_settings.number(WindowSettings::TabStyle) == 1;
    m_tabsAtBottom = m_settings.number(WindowSettings::TabPosBottom) != 0;
    emit changed();
}

void WindowBands::saveState(SettingsStore &settings) const
{
    // setFlagTF stores the text "True"/"False", unlike the 1/0 of setFlag10 used for the tab keys.
    for (size_t band = 0; band < m_hidden.size(); ++band)
        settings.setFlagTF(HiddenKeys[band], m_hidden[band]);
    settings.setNumber(WindowSettings::spleft, m_splitter);
}

void WindowBands::setHidden(Band band, bool hidden)
{
    // Held in memory only; the flag reaches the store through saveState.
    m_hidden[band] = hidden;
    emit changed();
}

void WindowBands::setFlatTabs(bool on)
{
    m_flatTabs = on;
    // The guard spans only the write, so the onChange callback fired by setFlag10 returns early.
    // setFlag10 stores 1 for on, which reads back as flat in load.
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
