#include "VisionScience/arrangement/ConfusionAxis.h"

#include <cmath>

namespace vision::arrangement {

const char* confusionAxisName(ConfusionAxis axis)
{
    switch (axis) {
    case ConfusionAxis::Protan:
        return "protan";
    case ConfusionAxis::Deutan:
        return "deutan";
    case ConfusionAxis::Tritan:
        return "tritan";
    case ConfusionAxis::None:
        break;
    }
    return "none";
}

const AxisBoundaries& boardAxisBoundaries()
{
    // Derived from 300 simulated people of each kind (seeds 1 to 300): normal vision and every
    // deficiency through each of its simulations, each block seen with noise of 1 CIEDE2000 unit.
    static const AxisBoundaries boundaries { 0, 1.00, 1.22, 0.25, 54.21, 105.76, 173.04 };
    return boundaries;
}

namespace {

// Whether `angle` lies on the way from `from` to `to`, going up round the 180-degree axis circle.
bool isBetween(double angle, double from, double to)
{
    double span = std::fmod(to - from + 180, 180);
    double offset = std::fmod(angle - from + 180, 180);
    return offset < span;
}

}

ConfusionAxis confusionAxisOf(std::int32_t errorScore, const PolarErrorAxis& axis, const AxisBoundaries& boundaries)
{
    if (errorScore <= boundaries.normalErrorScore || axis.polarisation < boundaries.minimumPolarisation)
        return ConfusionAxis::None;
    if (isBetween(axis.angle, boundaries.tritanToDeutan, boundaries.deutanToProtan))
        return ConfusionAxis::Deutan;
    if (isBetween(axis.angle, boundaries.deutanToProtan, boundaries.protanToTritan))
        return ConfusionAxis::Protan;
    return ConfusionAxis::Tritan;
}

}
