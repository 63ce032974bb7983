#pragma once

#include <QString>
#include <QStringList>

class AddressServices;
class PageSet;
class ServiceEndpoints;
class SettingsStore;

// The pages a start opens: the command line when one was given, otherwise what openpage asks for:
// 0 the maker's home page, 1 the browser's home page, 2 the last visit (a blank page when the
// last run crashed: its pages are offered instead), 3 the clipboard's address, 4 a blank page;
// any other value opens nothing.
class StartPage final
{
public:
    StartPage(const SettingsStore &settings, const ServiceEndpoints &endpoints, PageSet &pages,
              AddressServices &address);

    void OpenStartPage(const QString &commandLine, const QString &clipboardText);

private:
    // Opens the last visit's pages; with LazyRestore only the one in front loads now.
    void restore(const QStringList &lastVisit);

    const SettingsStore &m_settings;
    const ServiceEndpoints &m_endpoints;
    PageSet &m_pages;
    AddressServices &m_address;
};
