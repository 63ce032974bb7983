#pragma once

#include <QObject>

class QMenu;
class QSystemTrayIcon;
class QTimer;

// The program's icon in the desktop's notification area. A left press asks to show or hide the
// main window; a double click does no more than its first press. Without a notification area
// on the desktop nothing shows and the program runs on; the icon appears when one starts later.
class TrayIcon final : public QObject
{
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);

    // Adds the icon once for the life of the program.
    void AddIconToTray();
    // Takes the icon away for good.
    void RemoveTrayIcon();

    // The menu a right press on the icon shows.
    void setContextMenu(QMenu *menu);

    // The icon was added but no notification area has shown up yet.
    bool isWaitingForTray() const;

    // How often the desktop is checked for a notification area that started after the program.
    static constexpr int TrayCheckMs = 5000;

signals:
    void pressed();

private:
    void showWhenTrayAvailable();

    QSystemTrayIcon *m_icon;
    QTimer *m_trayCheck;
    bool m_added = false;
    bool m_removed = false;
};
