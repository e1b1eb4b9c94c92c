/*
 * Adds up one vector per movable block, as long as the block's error and pointing at twice its
 * hue, then halves the direction of the sum to get the axis.
 */
#include "VisionScience/arrangement/PolarErrorAxis.h"

#include <cmath>
#include <numbers>

namespace vision::arrangement {

PolarErrorAxis polarErrorAxis(const BlockErrors& errors)
{
    constexpr double radiansPerDegree = std::numbers::pi / 180;
    double x = 0;
    double y = 0;
    double total = 0;
    for (int row = 0; row < rowCount; ++row) {
        for (int colourIndex = firstMovableSlot; colourIndex <= lastMovableSlot; ++colourIndex) {
            double error = errors[static_cast<std::size_t>(row)][static_cast<std::size_t>(colourIndex - 1)];
            double doubled = 2 * boardColourHue(row, colourIndex) * radiansPerDegree;
            // Hues 30 and 210 double to 60 and 420, the same direction, and reinforce each other;
            // hues 30 and 120 cancel.
            x += error * std::cos(doubled);
            y += error * std::sin(doubled);
            total += error;
        }
    }
    if (total <= 0)
        return {};
    double angle = std::atan2(y, x) / 2 / radiansPerDegree;
    if (angle < 0)
        angle += 180;
    return { angle, std::hypot(x, y) / total };
}

}
