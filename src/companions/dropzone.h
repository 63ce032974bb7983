#pragma once

#include "base/settingsstore.h"
#include "pages/droprules.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QScreen;
class TrayIcon;

// The drop zone: a small frameless, semi-transparent window that stays above the others and has
// no taskbar entry. Addresses and files dropped on it open as pages, other text is collected;
// a double click or the tray icon shows or hides the main window (the window does that when asked);
// its picture turns while pages load. It owns the tray icon, and closing it is the program's exit.
class DropZone final : public QWidget
{
    Q_OBJECT
public:
    // View > Drop Zone.
    static constexpr SettingKey<bool> Visible{"DropZone", true};

    static constexpr int FrameCount = 21;
    static constexpr int RestingFrame = 12;
    static constexpr int FrameInterval = 30; // ms
    static constexpr double Alpha = 130 / 255.0;

    explicit DropZone(SettingsStore &settings, QWidget *parent = nullptr);
    ~DropZone() override;

    void setDropHandler(std::function<void(const DropData &)> handler);

    // Asks for the main window to be shown if it is hidden, restored if it is minimised, hidden
    // otherwise; the drop zone stays above it.
    void ShowHide();
    void AddIconToTray();
    void RemoveTrayIcon();
    TrayIcon *trayIcon() const { return m_tray; }
    // The View menu's switch: shows or hides the drop zone and remembers it in DropZone.
    void viewdrop(bool shown);
    // Keeps the drop zone above other windows.
    void SETWINPOS();

    // The picture turns while some page loads and rests on the idle frame otherwise.
    void setBusy(bool busy);
    bool animating() const { return m_animation.isActive(); }
    // One step of the animation: shows the next frame, 0 after 20; the count keeps its place
    // while the animation rests.
    void nextFrame();
    int shownFrame() const { return m_shownFrame; }

    // The position in twips, as DropLeft and DropTop store it.
    QPoint positionTwips() const { return m_twips; }
    void setPositionTwips(const QPoint &twips);
    // Pulls the window back inside the screen it is on.
    void keepOnScreen();

signals:
    // The drop zone was asked to close: the program's exit.
    void exitRequested();
    // The main window is to be shown, restored or hidden.
    void showHideRequested();
    // The main window, when shown, takes the keyboard back from the drop zone.
    void mainWindowActivationRequested();
    // The right button: the tray menu, at that place on the screen.
    void trayMenuRequested(const QPoint &globalPosition);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadPictures();
    void showFrame(int frame);
    void onTrayPressed();
    void watchScreen(QScreen *screen);

    SettingsStore &m_settings;
    std::function<void(const DropData &)> m_dropHandler;
    TrayIcon *m_tray;
    QLabel *m_image2;
    QPixmap m_background;
    QList<QPixmap> m_frames;
    QTimer m_animation;
    int m_nextFrame = 0;
    int m_shownFrame = -1;
    QPoint m_twips;
    // Settles the position once a move by the user has stopped.
    QTimer m_settle;
    bool m_trayBusy = false;
    QPoint m_pressGlobal;
    QPoint m_pressOffset;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_movingByHand = false;
};
