#include "shell/windowplacement.h"

#include "base/settingsstore.h"
#include "shell/windowlayout.h"
#include "shell/windowsettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WindowPlacement {

using WindowLayout::toTwips;

void restore(QWidget *window, const SettingsStore &settings)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect screen = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    const double width = settings.single(WindowSettings::nWidth);
    const double height = settings.single(WindowSettings::nHeight);
    const double left = settings.single(WindowSettings::nLeft.key(), (toTwips(screen.width()) - width) / 2);
    const double top = settings.single(WindowSettings::nTop.key(), (toTwips(screen.height()) - height) / 2);
    constexpr double Twips = WindowLayout::TwipsPerPixel;
    window->resize(qMax(1, qRound(width / Twips)), qMax(1, qRound(height / Twips)));
    window->move(screen.left() + qRound(left / Twips), screen.top() + qRound(top / Twips));
}

void save(const QWidget *window, SettingsStore &settings)
{
    if (!window->isVisible())
        return;
    const Qt::WindowStates state = window->windowState();
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
        settings.setNumber(WindowSettings::nWidth, toTwips(window->width()));
        settings.setNumber(WindowSettings::nHeight, toTwips(window->height()));
        settings.setNumber(WindowSettings::nLeft, toTwips(window->x() - screen.left()));
        settings.setNumber(WindowSettings::nTop, toTwips(window->y() - screen.top()));
    }
    if (!(state & Qt::WindowMinimized))
        settings.setNumber(WindowSettings::nWindowState, (state & Qt::WindowMaximized) ? 2 : 0);
}

} // namespace WindowPlacement
