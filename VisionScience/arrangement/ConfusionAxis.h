#pragma once

#include "VisionScience/arrangement/PolarErrorAxis.h"

#include <cstdint>

namespace vision::arrangement {

enum class ConfusionAxis { None, Protan, Deutan, Tritan };

// "none", "protan", "deutan", "tritan".
const char* confusionAxisName(ConfusionAxis);

// Where normal arrangements end and where each deficiency's errors lie on this board. They come
// from simulated people whose colour vision is known (the project's tests derive them again and
// check them on other seeds); the published limits of other arrangement tests do not carry over to
// these 40 colours.
struct AxisBoundaries {
    // Normal arrangements score at most this total error score...
    std::int32_t normalErrorScore { 0 };
    // ... and have confusion and selectivity indices up to these (shown as normal ranges).
    double normalConfusionIndex { 1 };
    double normalSelectivityIndex { 1 };
    // Below this polarisation the errors have no axis, as in a board left at random.
    double minimumPolarisation { 0 };
    // The polar error axis angles, in [0, 180), at which one deficiency's range ends and the next
    // one's begins, going round: tritan to deutan, deutan to protan, protan to tritan.
    double tritanToDeutan { 0 };
    double deutanToProtan { 0 };
    double protanToTritan { 0 };
};

const AxisBoundaries& boardAxisBoundaries();

// None for an error score in the normal range or errors without an axis; otherwise the deficiency
// whose range holds the axis angle.
ConfusionAxis confusionAxisOf(std::int32_t errorScore, const PolarErrorAxis&, const AxisBoundaries& = boardAxisBoundaries());

}
