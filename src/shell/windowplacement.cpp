#include "shell/windowplacement.h"

#include "base/settingsstore.h"
#include "shell/windowlayout.h"
#include "window/windowsettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

using WindowLayout::toTwips;

void restore(QWidget *window, const SettingsStore &settings)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect screen = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    constexpr double Twips = WindowLayout::TwipsPerPixel;
    const double width = settings.single(WindowSettings::nWidth);
    const double height = settings.single(WindowSettings::nHeight);
    const QSize size(qMax(1, qRound(width / Twips)), qMax(1, qRound(height / Twips)));
    // The place is on the whole desktop, so a window closed on a second screen comes back there;
    // a place on no screen any more (a screen was removed) centres it on the primary one.
    const double centredLeft = toTwips(screen.left()) + (toTwips(screen.width()) - width) / 2;
    const double centredTop = toTwips(screen.top()) + (toTwips(screen.height()) - height) / 2;
    const QPoint centred(qRound(centredLeft / Twips), qRound(centredTop / Twips));
    const double left = settings.single(WindowSettings::nLeft.key(), centredLeft);
    const double top = settings.single(WindowSettings::nTop.key(), centredTop);
    QPoint place(qRound(left / Twips), qRound(top / Twips));
    const QPoint grip = place + QPoint(qMin(size.width(), 40) / 2, qMin(size.height(), 20) / 2);
    if (!QGuiApplication::screenAt(grip))
        place = centred;
    window->resize(size);
    window->move(place);
}

void save(const QWidget *window, SettingsStore &settings)
{
    if (!window->isVisible())
        return;
    const Qt::WindowStates state = window->windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        settings.setNumber(WindowSettings::nWidth, toTwips(window->width()));
        settings.setNumber(WindowSettings::nHeight, toTwips(window->height()));
        settings.setNumber(WindowSettings::nLeft, toTwips(window->x()));
        settings.setNumber(WindowSettings::nTop, toTwips(window->y()));
    }
    // Full screen is a maximised window without its frame.
    if (!(state & Qt::WindowMinimized))
        settings.setNumber(WindowSettings::nWindowState,
                           (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2 : 0);
}

} // namespace WindowPlacement
