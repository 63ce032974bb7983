/*
 * Converts between pixels and twips at 15 twips per pixel, reads and stores the drop zone's place,
 * and clamps a position to a screen, all in twips.
 */
#include "dropzoneplace.h"


namespace DropZonePlace {

QRect toTwips(const QRect &pixels)
{
    return {pixels.x() * TwipsPerPixel, pixels.y() * TwipsPerPixel,
            pixels.width() * TwipsPerPixel, pixels.height() * TwipsPerPixel};
}

QPoint toPixels(const QPoint &twips)
{
    return {qRound(twips.x() / double(TwipsPerPixel)), qRound(twips.y() / double(TwipsPerPixel))};
}

QPoint initialPosition(const SettingsStore &settings, const QRect &screenTwips)
{
    auto read = [&settings](const QString &key, int def) {
        const QString text = settings.text(key, QString::number(def));
        return SettingsStore::toNumber(text).value_or(0);
    };
    // On a 1920 x 1080 pixel screen at the origin, which is 28800 x 16200 twips, the defaults are
    // left 28200 and top 600.
    const int left = read(DropLeft.key(), screenTwips.x() + screenTwips.width() - 600);
    const int top = read(DropTop.key(), screenTwips.y() + 600);
    return {left, top};
}

void store(SettingsStore &settings, const QPoint &twips)
{
    settings.setNumber(DropLeft, twips.x());
    settings.setNumber(DropTop, twips.y());
}

QPoint keepOnScreen(QPoint position, const QSize &size, const QRect &screenTwips)
{
    // On that screen, with the 560 x 510 size, x is held to at most 28240 and y to at most 15690.
    const int right = screenTwips.x() + screenTwips.width() - size.width();
    const int bottom = screenTwips.y() + screenTwips.height() - size.height();
    if (position.x() < screenTwips.x())
        position.setX(screenTwips.x());
    if (position.y() < screenTwips.y())
        position.setY(screenTwips.y());
    // The right and bottom checks come last. A window larger than the screen therefore ends with
    // its right or bottom edge on the screen's edge and its top-left corner off the screen.
    if (position.x() > right)
        position.setX(right);
    if (position.y() > bottom)
        position.setY(bottom);
    return position;
}

} // namespace DropZonePlace
