#pragma once

#include "base/settingsstore.h"

#include <QObject>

#include <functional>

class AddressLists;
class PageSet;
class ServiceEndpoints;

// Opens what the user typed, picked or took from the clipboard (NavInputUrl), and holds the two
// switches that steer it: the keyword service (tool3721, setting ChnUrl) and opening typed
// addresses in a new page (ToolNew, setting NavNew).
class AddressNavigator final : public QObject
{
    Q_OBJECT
public:
    static constexpr SettingKey<int> ChnUrl{"ChnUrl", 1};
    static constexpr SettingKey<int> NavNew{"NavNew", 1};

    AddressNavigator(SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
                     AddressLists &lists, std::function<bool()> loadFinished,
                     QObject *parent = nullptr);

    // Resolves text and opens it in the current or a new page; an address from the address bar
    // is recorded as typed.
    void NavInputUrl(const QString &text, bool forceNew);
    // The address bar commits its edit text (Enter, a pick from its list, the go button).
    void commit(const QString &editText);
    // New Page > Clipboard Link and the clipboard start page: false, and nothing opened, when
    // the trimmed text is empty.
    bool openClipboardLink(const QString &clipboardText);

    // Set by a commit and by every recorded visit; cleared when the address-bar branch opens.
    bool urlBarOrigin() const { return m_urlBarOrigin; }

    // The URL filter: whether it is on, and whether an address is blocked. Unset, nothing is.
    void setFilter(std::function<bool()> enabled, std::function<bool(const QString &)> blocked);

    // Reads both switches from the settings.
    void loadSwitches();
    bool keywordService() const { return m_keywordService; }
    // Whether a keyword service is configured at all; the switch means nothing without one.
    bool keywordServiceConfigured() const;
    bool typedInNewPage() const { return m_typedInNewPage; }
    // Set a switch and store it at once.
    void setKeywordService(bool on);
    void setTypedInNewPage(bool on);
    // The menu commands: invert the switch.
    void tool3721() { setKeywordService(!m_keywordService); }
    void ToolNew() { setTypedInNewPage(!m_typedInNewPage); }
    // Empties the address bar's text (after its records were cleared).
    void clearBarText() { emit barTextRequested(QString()); }

signals:
    // The address bar shows this text.
    void barTextRequested(const QString &text);
    void switchesChanged();

private:
    SettingsStore &m_settings;
    const ServiceEndpoints &m_endpoints;
    PageSet &m_pages;
    AddressLists &m_lists;
    std::function<bool()> m_loadFinished;
    std::function<bool()> m_filterEnabled;
    std::function<bool(const QString &)> m_isBlocked;
    bool m_urlBarOrigin = false;
    bool m_keywordService = true;
    bool m_typedInNewPage = true;
};
