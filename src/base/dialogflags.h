#pragma once

#include <QtCore/qnamespace.h>

namespace DialogFlags {

// A dialog of fixed size: a title and a close button only. Without CustomizeWindowHint the
// window manager is told nothing and offers minimise and maximise as on any window.
inline constexpr Qt::WindowFlags FixedSize = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                                             | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                             | Qt::WindowCloseButtonHint;

} // namespace DialogFlags
