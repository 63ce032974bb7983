#include "shell/windowplacement.h"

#include "base/settingsstore.h"
#include "shell/windowlayout.h"
#include "window/windowsettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

namespace WindowPlacement {

using WindowLayout::toTwips;

namespace {

// The width the main toolbar needs to show every button, none behind its overflow arrow, with
// room for the window's own edges.
int toolbarWidth(const QWidget *window)
{
    constexpr int Edges = 24;
    int widest = 0;
    for (const QToolBar *bar : window->findChildren<QToolBar *>(QStringLiteral("Toolbar1")))
        widest = qMax(widest, bar->sizeHint().width() + Edges);
    return widest;
}

// The toolbar gets its captions and buttons after the window is placed: on a first run the window
// is widened once more when it first shows, before it is on screen.
class FirstRunFit final : public QObject
{
public:
    explicit FirstRunFit(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            m_window->removeEventFilter(this);
            fit();
            deleteLater();
        }
        return false;
    }

private:
    void fit()
    {
        const QScreen *primary = QGuiApplication::primaryScreen();
        if (!primary || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect available = primary->availableGeometry();
        const int width = qRound(firstRunWidth(m_window, available) / WindowLayout::TwipsPerPixel);
        if (width <= m_window->width())
            return;
        m_window->resize(width, m_window->height());
        m_window->move(available.left() + (available.width() - width) / 2, m_window->y());
    }

    QWidget *m_window;
};

} // namespace

double firstRunWidth(const QWidget *window, const QRect &available)
{
    constexpr double Twips = WindowLayout::TwipsPerPixel;
    const double design = WindowSettings::nWidth.def;
    const double wanted = qMax(design, double(toTwips(toolbarWidth(window))));
    return qMin(wanted, qMax(design, available.width() * Twips));
}

void restore(QWidget *window, const SettingsStore &settings)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect screen = primary ? primary->geometry() : QRect(0, 0, 1024, 768);
    constexpr double Twips = WindowLayout::TwipsPerPixel;
    // A first run opens wide enough for the whole main toolbar, as far as the screen allows.
    const QRect available = primary ? primary->availableGeometry() : screen;
    const bool stored = !settings.text(WindowSettings::nWidth.key()).isEmpty();
    const double width = stored ? settings.single(WindowSettings::nWidth)
                                : firstRunWidth(window, available);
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
    if (!stored)
        new FirstRunFit(window);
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
