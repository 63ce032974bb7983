#pragma once

#include "engine/viewservices.h"

#include <QObject>

#include <functional>
#include <memory>

class DesktopOpener;
class DownloadManager;
class QWebEngineProfile;
class Language;
class SitePermissions;
class ViewDialogs;

// What the pages of one engine profile share for their user's sake: the dialogs, the site
// permissions of this run, the desktop hand-off and the downloads with their window. Built where
// the profile is built, and gone before it.
class BrowserServices final : public QObject
{
    Q_OBJECT
public:
    // openInNewPage opens an address as a new page (open target 1). Without dialogs or desktop
    // the real ones are used; tests pass their own.
    BrowserServices(QWebEngineProfile *profile, const Language &language,
                    std::function<void(const QString &url)> openInNewPage,
                    ViewDialogs *dialogs = nullptr, DesktopOpener *desktop = nullptr,
                    QObject *parent = nullptr);
    ~BrowserServices() override;

    const ViewServices *viewServices() const { return &m_services; }
    DownloadManager *downloads() const { return m_downloads.get(); }

private:
    std::unique_ptr<ViewDialogs> m_ownDialogs;
    std::unique_ptr<DesktopOpener> m_ownDesktop;
    std::unique_ptr<SitePermissions> m_permissions;
    ViewServices m_services;
    std::unique_ptr<DownloadManager> m_downloads;
};
