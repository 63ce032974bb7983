/*
 * Builds the shared services for one profile, substituting owned dialog boxes and a desktop opener
 * when the caller passes none. The site permissions ask through the dialogs, in the language read
 * at the moment of asking. The download manager receives the same dialogs, desktop and language.
 */
#include "engine/browserservices.h"

#include "platform/desktopservicesopener.h"
#include "downloads/downloadmanager.h"
#include "base/language.h"
#include "engine/sitepermissions.h"
#include "engine/viewdialogboxes.h"
#include "engine/viewtexts.h"

BrowserServices::BrowserServices(QWebEngineProfile *profile, const Language &interfaceLanguage,
                                 std::function<void(const QString &)> openInNewPage,
                                 ViewDialogs *dialogs, DesktopOpener *desktop, QObject *parent)
    : QObject(parent)
{
    // The lambda keeps a pointer to the caller's Language rather than a copy, so each read sees
    // later language changes. The caller's Language must outlive these services.
    const Language *current = &interfaceLanguage;
    const auto language = [current] { return current->value(); };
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

// Members are destroyed in reverse order, so the download manager goes before the owned dialogs
// and desktop it holds references to.
BrowserServices::~BrowserServices() = default;
