#include "platform/trayicon.h"

#include "base/resources.h"
#include "base/versioninfo.h"

#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{
    initResources();
    m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/companions/tray.svg")), this);
    m_icon->setToolTip(VersionInfo::productName());
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // The second press of a double click arrives as DoubleClick alone.
                if (reason == QSystemTrayIcon::Trigger)
                    emit pressed();
            });
}

void TrayIcon::AddIconToTray()
{
    if (m_added)
        return;
    m_added = true;
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_icon->show();
}

void TrayIcon::RemoveTrayIcon()
{
    m_icon->hide();
}
