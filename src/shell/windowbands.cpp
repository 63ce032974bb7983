/*
 * Holds which window bands are hidden, the splitter position and the tab style and position. load
 * reads them from the settings store, and every change emits changed so the window can lay itself
 * out again. Only the two tab setters write back to the settings; setHidden changes the in-memory
 * state alone.
 */
#include "shell/windowbands.h"

#include "base/settingsstore.h"

WindowBands::WindowBands(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
}

void WindowBands::load()
{
    // Each stored flag is taken directly as the hidden state, defaulting to false, so a missing
    // key shows the band.
    m_hidden[Toolbar] = m_settings.flag(QStringLiteral("showtoolbar"), false);
    m_hidden[AddressBar] = m_settings.flag(QStringLiteral("showurlbar"), false);
    m_hidden[WindowBar] = m_settings.flag(QStringLiteral("showwinbar"), false);
    m_hidden[StatusBar] = m_settings.flag(QStringLiteral("showstatusbar"), false);
    m_splitter = m_settings.number(QStringLiteral("spleft"), 3500);
    // Only TabStyle 1 means flat tabs, while any non-zero TabPosBottom puts the tabs at the
    // bottom.
    m_flatTabs = m_settings.number(QStringLiteral("TabStyle"), 0) == 1;
    m_tabsAtBottom = m_settings.number(QStringLiteral("TabPosBottom"), 0) != 0;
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
    m_settings.setFlag10(QStringLiteral("TabStyle"), on);
    emit changed();
}

void WindowBands::setTabsAtBottom(bool on)
{
    m_tabsAtBottom = on;
    m_settings.setFlag10(QStringLiteral("TabPosBottom"), on);
    emit changed();
}
