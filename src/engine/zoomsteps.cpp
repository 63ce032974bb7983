#include "engine/zoomsteps.h"

#include <iterator>

namespace ZoomSteps {
namespace {

// Levels closer than this count as the same one (the engine rounds factors through zoom levels).
constexpr qreal Tolerance = 0.005;

} // namespace

qreal zoomIn(qreal current)
{
    for (qreal level : Levels) {
        if (level > current + Tolerance)
            return level;
    }
    return std::size(Levels) ? Levels[std::size(Levels) - 1] : Normal;
}

qreal zoomOut(qreal current)
{
    for (auto it = std::rbegin(Levels); it != std::rend(Levels); ++it) {
        if (*it < current - Tolerance)
            return *it;
    }
    return Levels[0];
}

} // namespace ZoomSteps
