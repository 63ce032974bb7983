#pragma once

#include <QUrl>

class SettingsStore;

// Base addresses of the maker's site and the outside services, from the settings section
// "service" (keys MakerSite, KeywordService, TranslateService, UpdateServer):
//   [service]
//   MakerSite=http://127.0.0.1:8080/
// A missing or unusable value gives the built-in default. Every base ends in "/".
class ServiceEndpoints final
{
public:
    explicit ServiceEndpoints(const SettingsStore &settings);

    QUrl makerSite() const { return m_makerSite; }
    QUrl keywordService() const { return m_keywordService; }
    QUrl translateService() const { return m_translateService; }
    QUrl updateServer() const { return m_updateServer; }

    // The maker's home page, the start page of a fresh profile.
    QUrl makerHomePage() const { return m_makerSite; }

private:
    QUrl m_makerSite;
    QUrl m_keywordService;
    QUrl m_translateService;
    QUrl m_updateServer;
};
