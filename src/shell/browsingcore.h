#pragma once

#include <QString>

#include <memory>

class AddressServices;
class BrowserViewFactory;
class PageEvents;
class PageSet;
class Prompter;
class ServiceEndpoints;
class SettingsStore;

// The browsing objects under every window, built once and in order: the service addresses, the
// pages over a view factory, their events, and the address subsystem that records their visits.
class BrowsingCore final
{
public:
    struct Inputs
    {
        SettingsStore &settings;
        Prompter &prompter;
        BrowserViewFactory &views;
        QString appPath;
        QString registryFile;
    };

    explicit BrowsingCore(const Inputs &inputs);
    ~BrowsingCore();

    const ServiceEndpoints &endpoints() const { return *m_endpoints; }
    PageSet &pages() const { return *m_pages; }
    PageEvents &events() const { return *m_events; }
    AddressServices &address() const { return *m_address; }

private:
    std::unique_ptr<ServiceEndpoints> m_endpoints;
    std::unique_ptr<PageSet> m_pages;
    std::unique_ptr<PageEvents> m_events;
    std::unique_ptr<AddressServices> m_address;
};
