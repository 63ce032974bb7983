#pragma once

#include <QWidget>

// A fixed-size dialog asks the window manager for a title and a close button only: no minimise,
// no maximise.
inline bool offersCloseOnly(const QWidget &dialog)
{
    const Qt::WindowFlags flags = dialog.windowFlags();
    return flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowCloseButtonHint)
           && !flags.testFlag(Qt::WindowMinimizeButtonHint)
           && !flags.testFlag(Qt::WindowMaximizeButtonHint);
}
