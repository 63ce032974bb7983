#pragma once

#include "base/settingsstore.h"

#include <QObject>

// Which of the five explorer bars shows: at most one. The one switch (`viewbar`) opens a bar and
// closes any other, or closes the bar when it is the one open; the menu items, the toolbar
// buttons, the headers' close buttons and the start-up all go through it.
class BarSwitch final : public QObject
{
    Q_OBJECT
public:
    enum Bar { None = 0, Search = 1, Bookmarks = 2, Mail = 3, Favorites = 4, History = 5 };

    // The bar shown when the program last ended, 0 for none.
    static constexpr SettingKey<int> BrowBar{"BrowBar", 0};

    explicit BarSwitch(QObject *parent = nullptr);

    int shown() const { return m_shown; }

    // A number outside 1 to 5 changes nothing.
    void viewbar(int bar);

    // The bar to restore from the stored BrowBar: a value that is not 1 to 5 (0, junk, text)
    // means none.
    static int restored(const SettingsStore &settings);
    // Stores the bar shown as BrowBar, as the exit does.
    void store(SettingsStore &settings) const;

signals:
    void shownChanged(int bar);

private:
    int m_shown = None;
};
