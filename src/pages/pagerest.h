#pragma once

#include "base/settingsstore.h"

#include <QObject>
#include <QPointer>

class BrowserView;
class PageSet;

// Keeps the pages the user is not looking at cheap: a page in the background for FreezeAfter
// seconds is frozen (its scripts and timers stop) and wakes the moment it is shown; a restored
// page that was not loaded loads when it is first shown. A page that must stay awake (one playing
// sound) is asked again after the same time.
class PageRest final : public QObject
{
    Q_OBJECT
public:
    // Seconds in the background before a page rests; 0 never.
    static constexpr SettingKey<int> FreezeAfter{"FreezeAfter", 300};
    // Reopening the last visit loads only the current page; the others load when first shown.
    static constexpr SettingKey<int> LazyRestore{"LazyRestore", 1};

    PageRest(SettingsStore &settings, PageSet &pages, QObject *parent = nullptr);

private:
    void onCurrentChanged();
    // Starts the wait of a page that went to (or was made in) the background.
    void arm(BrowserView *view);
    void disarm(BrowserView *view);
    void onTimeout(BrowserView *view);

    SettingsStore &m_settings;
    PageSet &m_pages;
    QPointer<BrowserView> m_shown;
};
