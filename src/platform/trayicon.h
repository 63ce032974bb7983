#pragma once

#include <QObject>

class QSystemTrayIcon;

// The program's icon in the desktop's notification area. A left press asks to show or hide the
// main window; a double click does no more than its first press. Without a notification area
// on the desktop nothing shows and the program runs on.
class TrayIcon final : public QObject
{
    Q_OBJECT
public:
    explicit TrayIcon(QObject *parent = nullptr);

    // Adds the icon once for the life of the program.
    void AddIconToTray();
    void RemoveTrayIcon();

signals:
    void pressed();

private:
    QSystemTrayIcon *m_icon;
    bool m_added = false;
};
