/*
 * Walks each row from fixed end to fixed end, sums the squares and products of the a*b* steps
 * between successive blocks, and takes the principal axes of the resulting 2 x 2 matrix. The true
 * order goes through the same calculation once, and its major radius is the scale for the
 * confusion index.
 */
#include "VisionScience/arrangement/MomentOfErrors.h"

#include "VisionScience/colour/ColourTypes.h"

#include <cmath>
#include <numbers>

namespace vision::arrangement {

namespace {

struct Radii {
    double angle { 0 };
    double major { 0 };
    double minor { 0 };
};

Radii principalRadii(const BoardOrder& order)
{
    double aa = 0;
    double bb = 0;
    double ab = 0;
    int vectors = 0;
    for (int row = 0; row < rowCount; ++row) {
        const RowOrder& colours = order[static_cast<std::size_t>(row)];
        content::colour::Lab previous = boardColourLab(row, colourIndexInSlot(colours, 0));
        for (int slot = 1; slot < slotCount; ++slot) {
            content::colour::Lab next = boardColourLab(row, colourIndexInSlot(colours, slot));
            double da = next.a - previous.a;
            double db = next.b - previous.b;
            // The sums are taken about zero, not about the mean step, so a step and its reverse
            // count the same.
            aa += da * da;
            bb += db * db;
            ab += da * db;
            ++vectors;
            previous = next;
        }
    }
    // The eigenvalues of [aa ab; ab bb] and the direction of the larger one.
    double mean = (aa + bb) / 2;
    double spread = std::hypot((aa - bb) / 2, ab);
    double angle = std::atan2(2 * ab, aa - bb) / 2 * 180 / std::numbers::pi;
    // -90 and 90 name the same axis; only 90 is kept.
    if (angle <= -90)
        angle += 180;
    // Rounding can push the smaller eigenvalue just below zero when the steps are nearly parallel,
    // and its square root would then be NaN.
    return { angle, std::sqrt((mean + spread) / vectors), std::sqrt(std::fmax(mean - spread, 0.0) / vectors) };
}

}

MomentOfErrors momentOfErrors(const BoardOrder& order)
{
    static const double trueMajorRadius = principalRadii(trueBoardOrder()).major;
    Radii radii = principalRadii(order);
    MomentOfErrors moment;
    moment.angle = radii.angle;
    moment.majorRadius = radii.major;
    moment.minorRadius = radii.minor;
    moment.confusionIndex = radii.major / trueMajorRadius;
    moment.selectivityIndex = radii.minor > 0 ? radii.major / radii.minor : HUGE_VAL;
    moment.totalError = std::hypot(radii.major, radii.minor);
    return moment;
}

}
