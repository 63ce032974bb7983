#pragma once

#include <QtGlobal>

// The zoom levels a page steps through with Ctrl++ and Ctrl+-, the same ones the engine uses for
// Ctrl+wheel, so keys and wheel land on the same levels.
namespace ZoomSteps {

inline constexpr qreal Levels[] = {0.25, 0.33, 0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                   1.25, 1.5,  1.75, 2.0,  2.5,  3.0, 4.0, 5.0};
inline constexpr qreal Normal = 1.0;

// The next level above (below) current; the largest (smallest) level stays where it is. A factor
// between two levels, set by the wheel or a script, moves to the neighbouring level.
qreal zoomIn(qreal current);
qreal zoomOut(qreal current);

} // namespace ZoomSteps
