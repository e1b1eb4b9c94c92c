#pragma once

#include "VisionScience/arrangement/BoardOrder.h"

// The moment method of arrangement tests: the colour-difference vectors between successive blocks,
// in the order a person placed them, in the CIELAB a*b* plane. Their second moments have two
// principal axes; a person who confuses colours along one direction makes long vectors across the
// colour circle along it, which stretch the major axis.
namespace vision::arrangement {

struct MomentOfErrors {
    // The direction of the major axis in the a*b* plane, in degrees from +a* towards +b*, in
    // (-90, 90].
    double angle { 0 };
    // Radii of gyration along the two principal axes.
    double majorRadius { 0 };
    double minorRadius { 0 };
    // The major radius over that of the true order: 1 for the true order, more the more the
    // arrangement crosses the circle.
    double confusionIndex { 0 };
    // Major over minor radius: near 1 for errors without a direction, large along one axis.
    double selectivityIndex { 0 };
    // The length of the two radii together.
    double totalError { 0 };
    bool operator==(const MomentOfErrors&) const = default;
};

// Every row from its fixed first block through slots 1 to 8 to its fixed last block: nine vectors
// a row. The rows follow each other round the colour circle, so this is the whole circle's sequence.
MomentOfErrors momentOfErrors(const BoardOrder&);

}
