#include "platform/trayicon.h"

#include "base/resources.h"
#include "base/versioninfo.h"

#include <QSystemTrayIcon>
#include <QTimer>

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{
    initResources();
    m_icon = new QSystemTrayIcon(QIcon(QStringLiteral(":/companions/tray.svg")), this);
    m_icon->setToolTip(VersionInfo::productName());
    m_trayCheck = new QTimer(this);
    m_trayCheck->setInterval(TrayCheckMs);
    m_trayCheck->setTimerType(Qt::VeryCoarseTimer);
    connect(m_trayCheck, &QTimer::timeout, this, &TrayIcon::showWhenTrayAvailable);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // The second press of a double click arrives as DoubleClick alone.
                if (reason == QSystemTrayIcon::Trigger)
                    emit pressed();
            });
}

void TrayIcon::AddIconToTray()
{
    if (m_added || m_removed)
        return;
    m_added = true;
    showWhenTrayAvailable();
}

void TrayIcon::RemoveTrayIcon()
{
    m_removed = true;
    m_trayCheck->stop();
    m_icon->hide();
}

void TrayIcon::setContextMenu(QMenu *menu)
{
    m_icon->setContextMenu(menu);
}

bool TrayIcon::isWaitingForTray() const
{
    return m_trayCheck->isActive();
}

void TrayIcon::showWhenTrayAvailable()
{
    if (m_removed)
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_trayCheck->stop();
        m_icon->show();
    } else if (!m_trayCheck->isActive()) {
        // The desktop announces no notification area that starts late (a panel started after
        // the session's programs), so it is asked again now and then until one is there.
        m_trayCheck->start();
    }
}
