#include "engine/browserservices.h"

#include "platform/desktopservicesopener.h"
#include "downloads/downloadmanager.h"
#include "base/settingsstore.h"
#include "engine/sitepermissions.h"
#include "engine/viewdialogboxes.h"
#include "engine/viewtexts.h"

BrowserServices::BrowserServices(QWebEngineProfile *profile, const SettingsStore &settings,
                                 std::function<void(const QString &)> openInNewPage,
                                 ViewDialogs *dialogs, DesktopOpener *desktop, QObject *parent)
    : QObject(parent)
{
    const SettingsStore *store = &settings;
    const auto language = [store] { return store->number(QStringLiteral("softlang"), 1); };
    if (!dialogs) {
        m_ownDialogs = std::make_unique<ViewDialogBoxes>(language);
        dialogs = m_ownDialogs.get();
    }
    if (!desktop) {
        m_ownDesktop = std::make_unique<DesktopServicesOpener>();
        desktop = m_ownDesktop.get();
    }
    m_permissions = std::make_unique<SitePermissions>(
        [dialogs, language](const QString &site, SitePermissions::Feature feature) {
            PermissionPrompt prompt;
            prompt.site = site;
            prompt.feature = feature;
            prompt.title = ViewTexts::text(ViewTexts::Text::PermissionTitle, language());
            prompt.text = ViewTexts::permissionText(language(), site, feature);
            return dialogs->askPermission(prompt);
        });
    m_services.dialogs = dialogs;
    m_services.permissions = m_permissions.get();
    m_services.desktop = desktop;
    m_services.language = language;
    m_services.openInNewPage = std::move(openInNewPage);
    m_downloads = std::make_unique<DownloadManager>(profile, *dialogs, *desktop, language);
}

BrowserServices::~BrowserServices() = default;
