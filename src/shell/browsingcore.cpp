/*
 * Builds the service addresses, pages, page events and address subsystem, each from the ones
 * before it, and destroys them in the opposite order.
 */
#include "shell/browsingcore.h"

#include "address/addressservices.h"
#include "base/serviceendpoints.h"
#include "pages/pageevents.h"
#include "pages/pageset.h"

// Members are initialized in declaration order, which matches this list; each later initializer
// dereferences an earlier pointer.
BrowsingCore::BrowsingCore(const Inputs &in)
    : m_endpoints(std::make_unique<ServiceEndpoints>(in.settings))
    , m_pages(std::make_unique<PageSet>(in.settings, in.views))
    , m_events(std::make_unique<PageEvents>(*m_pages))
    , m_address(std::make_unique<AddressServices>(in.settings, *m_endpoints, *m_pages, *m_events,
                                                  in.prompter, in.appPath, in.registryFile))
{
}

BrowsingCore::~BrowsingCore()
{
    // The address subsystem stops recording before the pages and their events go.
    m_address.reset();
    m_events.reset();
    m_pages.reset();
}
