#pragma once

#include <QObject>

#include <array>

class SettingsStore;

// The switches of the main window's bands: which are hidden, where the explorer splitter stands,
// and the tab row's style and side. The window lays itself out from them; the exit stores the
// hidden flags and the splitter.
class WindowBands final : public QObject
{
    Q_OBJECT
public:
    enum Band { Toolbar, AddressBar, WindowBar, StatusBar };

    explicit WindowBands(SettingsStore &settings, QObject *parent = nullptr);

    // Reads the stored switches.
    void load();
    // Stores the hidden flags ("True"/"False") and the splitter, as the exit does.
    void saveState(SettingsStore &settings) const;

    bool hidden(Band band) const { return m_hidden[band]; }
    void setHidden(Band band, bool hidden);
    std::array<bool, 4> hiddenFlags() const { return m_hidden; }

    // The explorer bar splitter's left edge, twips; the layout clamps it to the window.
    int splitter() const { return m_splitter; }
    void setSplitter(int twips) { m_splitter = twips; }

    // Flat tabs (TabStyle) and the tab row below the pages (TabPosBottom), stored at once.
    bool flatTabs() const { return m_flatTabs; }
    void setFlatTabs(bool on);
    bool tabsAtBottom() const { return m_tabsAtBottom; }
    void setTabsAtBottom(bool on);

signals:
    void changed();

private:
    SettingsStore &m_settings;
    std::array<bool, 4> m_hidden{};
    int m_splitter = 3500;
    bool m_flatTabs = false;
    bool m_tabsAtBottom = false;
    // A switch of ours is being stored: its change is announced once, by the switch.
    bool m_storing = false;
};
