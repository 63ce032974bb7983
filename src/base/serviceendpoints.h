#pragma once

#include "base/settingsstore.h"

#include <QUrl>

// The addresses of the maker's site and the outside services, from the settings section
// "service". None is configured until a packager or the user sets it:
//   [service]
//   MakerSite=https://www.example.org/velaro/
//   KeywordService=https://search.example.org/find?q=
// KeywordService is the whole address a keyword is appended to; the others are bases and end
// in "/". A value that is not an http(s) address with a host counts as not configured.
class ServiceEndpoints final
{
public:
    explicit ServiceEndpoints(const SettingsStore &settings);

    // Empty while not configured.
    QUrl makerSite() const { return m_makerSite; }
    QUrl keywordService() const { return m_keywordService; }
    QUrl translateService() const { return m_translateService; }
    QUrl updateServer() const { return m_updateServer; }

    // The maker's home page: its site, or the start page shipped with the program while the
    // site is not configured.
    QUrl makerHomePage() const;
    // The start page shipped with the program: both languages, no outside request.
    static QUrl startPage();

    // The user's own home page (GoHome, New > Home Page, start option 1): stored in
    // [setting] HomePage, the shipped start page until the user sets one.
    static inline const QString HomePage = QStringLiteral("HomePage");
    static QUrl homePage(const SettingsStore &settings);

private:
    QUrl m_makerSite;
    QUrl m_keywordService;
    QUrl m_translateService;
    QUrl m_updateServer;
};
