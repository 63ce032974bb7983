/*
 * Runs the drop zone window. The constructor renders the pictures, creates the tray icon, wires
 * the animation and settle timers and the screen signals, then places the window from the settings
 * and clamps it to a screen. The position lives in m_twips: setPositionTwips moves the window from
 * it, and moveEvent takes over moves made by the user or the window manager. Mouse and drag events
 * become signals or a call to the drop handler, and a close becomes an exit request.
 */
#include "dropzone.h"

#include "dropzoneplace.h"
#include "base/resources.h"
#include "base/settingsstore.h"
#include "base/versioninfo.h"
#include "platform/trayicon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>

namespace {

// Side in pixels of each animation frame and of the picture label, before the device pixel ratio
// is applied.
constexpr int FramePixels = 25;

// The screen under the widget's centre, or the primary screen when the centre lies on no screen.
QScreen *screenFor(const QWidget *widget)
{
    if (QScreen *screen = QGuiApplication::screenAt(widget->geometry().center()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// With no screen at all, a fixed 1024 x 768 pixel rectangle at the origin is converted instead.
QRect screenTwips(const QScreen *screen)
{
    return DropZonePlace::toTwips(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
}

// Only drags carrying text or URLs qualify; a null mime object does not.
bool offersDrop(const QMimeData *mime)
{
    return mime && (mime->hasText() || mime->hasUrls());
}

} // namespace

DropZone::DropZone(SettingsStore &settings, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_settings(settings)
{
    initResources();
    setObjectName(QStringLiteral("FrmDl"));
    setWindowTitle(QStringLiteral(".0 "));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAcceptDrops(true);
    // Without a compositor this stays opaque, which is fine.
    setWindowOpacity(Alpha);
    // The pixel size comes from the twips size: 560 / 15 rounds to 37 and 510 / 15 rounds to 34.
    setFixedSize(qRound(DropZonePlace::Size.width() / double(DropZonePlace::TwipsPerPixel)),
                 qRound(DropZonePlace::Size.height() / double(DropZonePlace::TwipsPerPixel)));

    m_image2 = new QLabel(this);
    m_image2->setObjectName(QStringLiteral("image2"));
    m_image2->setGeometry(6, 5, FramePixels, FramePixels);
    // The picture takes neither mouse nor drops, so both reach the window as one surface.
    m_image2->setToolTip(VersionInfo::productName());
    loadPictures();
    showFrame(RestingFrame);

    m_tray = new TrayIcon(this);
    connect(m_tray, &TrayIcon::pressed, this, &DropZone::onTrayPressed);

    m_animation.setInterval(FrameInterval);
    connect(&m_animation, &QTimer::timeout, this, &DropZone::nextFrame);

    m_settle.setSingleShot(true);
    // The timer fires 250 ms after the last move, because each moveEvent restarts it, so a drag
    // settles only once it stops.
    m_settle.setInterval(250);
    connect(&m_settle, &QTimer::timeout, this, &DropZone::keepOnScreen);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        keepOnScreen();
    });
    // This connection is queued, so the clamp runs from the event loop after the removal signal
    // has returned.
    connect(qApp, &QGuiApplication::screenRemoved, this, &DropZone::keepOnScreen,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &DropZone::keepOnScreen);

    // The stored place is read against the primary screen, then clamped to the screen the window
    // actually landed on.
    setPositionTwips(DropZonePlace::initialPosition(
        m_settings, screenTwips(QGuiApplication::primaryScreen())));
    keepOnScreen();
}

DropZone::~DropZone() = default;

void DropZone::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &DropZone::keepOnScreen);
}

void DropZone::loadPictures()
{
    // Pictures are rendered at the device pixel ratio, at least 1. At ratio 2 each frame is 50
    // pixels square and the strip is 1050 pixels wide.
    const qreal ratio = qMax<qreal>(1.0, qApp->devicePixelRatio());
    QImage background(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::black);
    QSvgRenderer backgroundRenderer(QStringLiteral(":/companions/dropzone-background.svg"));
    QPainter backgroundPainter(&background);
    backgroundRenderer.render(&backgroundPainter, QRectF(background.rect()));
    backgroundPainter.end();
    m_background = QPixmap::fromImage(background);
    m_background.setDevicePixelRatio(ratio);

    const int side = qRound(FramePixels * ratio);
    QImage strip(side * FrameCount, side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/companions/dropzone-frames.svg"));
    QPainter painter(&strip);
    renderer.render(&painter, QRectF(0, 0, strip.width(), strip.height()));
    painter.end();
    // The frames picture is one horizontal strip, and frame n is the square that starts at x = n *
    // side.
    for (int frame = 0; frame < FrameCount; ++frame) {
        QPixmap pixmap = QPixmap::fromImage(strip.copy(frame * side, 0, side, side));
        pixmap.setDevicePixelRatio(ratio);
        m_frames << pixmap;
    }
}

void DropZone::showFrame(int frame)
{
    m_shownFrame = frame;
    m_image2->setPixmap(m_frames.value(frame));
}

void DropZone::nextFrame()
{
    showFrame(m_nextFrame);
    m_nextFrame = (m_nextFrame + 1) % FrameCount;
}

void DropZone::setBusy(bool busy)
{
    // Starting the timer only when it is idle keeps a repeated busy call from restarting its
    // interval.
    if (busy) {
        if (!m_animation.isActive())
            m_animation.start();
        return;
    }
    m_animation.stop();
    if (m_shownFrame != RestingFrame)
        showFrame(RestingFrame);
}

void DropZone::setDropHandler(std::function<void(const DropData &)> handler)
{
    m_dropHandler = std::move(handler);
}

void DropZone::setPositionTwips(const QPoint &twips)
{
    // m_twips is set before the move, so moveEvent finds the new pixel position matching it and
    // treats the move as this window's own.
    m_twips = twips;
    move(DropZonePlace::toPixels(twips));
}

void DropZone::keepOnScreen()
{
    const QPoint kept = DropZonePlace::keepOnScreen(m_twips, DropZonePlace::Size,
                                                    screenTwips(screenFor(this)));
    // The window also moves when the twips are already inside the screen but its pixel position
    // disagrees with them. Otherwise nothing moves.
    if (kept != m_twips || pos() != DropZonePlace::toPixels(kept))
        setPositionTwips(kept);
}

void DropZone::SETWINPOS()
{
    raise();
}

void DropZone::ShowHide()
{
    // The main window answers the request, and the raise that follows keeps the drop zone above
    // whatever it showed.
    emit showHideRequested();
    SETWINPOS();
}

void DropZone::onTrayPressed()
{
    // ShowHide may run the event loop; a press meanwhile is dropped.
    if (m_trayBusy)
        return;
    m_trayBusy = true;
    ShowHide();
    m_trayBusy = false;
}

void DropZone::AddIconToTray()
{
    m_tray->AddIconToTray();
}

void DropZone::RemoveTrayIcon()
{
    m_tray->RemoveTrayIcon();
}

void DropZone::viewdrop(bool shown)
{
    // The switch is stored first, and the activation request goes out whether the drop zone was
    // shown or hidden.
    m_settings.setFlagTF(Visible, shown);
    setVisible(shown);
    if (shown)
        SETWINPOS();
    emit mainWindowActivationRequested();
}

void DropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(0, 0, m_background);
}

void DropZone::mousePressEvent(QMouseEvent *event)
{
    // The right button belongs to the tray menu.
    if (event->button() == Qt::RightButton) {
        emit trayMenuRequested(event->globalPosition().toPoint());
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_movingByHand = false;
    m_pressGlobal = event->globalPosition().toPoint();
    // The offset keeps the grabbed point under the cursor when the window is moved by hand.
    m_pressOffset = m_pressGlobal - pos();
}

void DropZone::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging) {
        // A press that has not moved yet may still become a double click.
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return;
        m_dragging = true;
        // The window manager moves the window; without one it follows the mouse here.
        m_movingByHand = !(windowHandle() && windowHandle()->startSystemMove());
    }
    if (m_movingByHand)
        move(global - m_pressOffset);
}

void DropZone::mouseReleaseEvent(QMouseEvent *)
{
    m_pressed = false;
    m_dragging = false;
    m_movingByHand = false;
}

void DropZone::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ShowHide();
}

void DropZone::dragEnterEvent(QDragEnterEvent *event)
{
    if (offersDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void DropZone::dragMoveEvent(QDragMoveEvent *event)
{
    if (offersDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void DropZone::dropEvent(QDropEvent *event)
{
    if (!event->mimeData())
        return;
    // The data is read out while the event is alive and captured by value in the deferred call.
    const DropData data = DropData::fromMimeData(*event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Pages open once the drag source has been answered.
    QTimer::singleShot(0, this, [this, data] {
        if (m_dropHandler)
            m_dropHandler(data);
    });
}

void DropZone::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A move of our own keeps the twips exact; one by the user or the window manager is taken
    // over in whole pixels and settled inside the screen once it stops.
    if (pos() == DropZonePlace::toPixels(m_twips))
        return;
    // A user move from twips (600, 600), which is pixel 40, to pixel (50, 40) gives twips (750,
    // 600).
    m_twips = pos() * DropZonePlace::TwipsPerPixel;
    m_settle.start();
}

void DropZone::closeEvent(QCloseEvent *event)
{
    // The event is ignored so the window stays open, and the exit request decides whether the
    // program ends.
    event->ignore();
    emit exitRequested();
}
