#pragma once

#include <cstdint>
#include <vector>

namespace content::plates {

// A dot of a plate, in points, relative to the plate's centre.
struct Dot {
    double x { 0 };
    double y { 0 };
    double radius { 0 };
};

struct DotPackingParameters {
    double plateRadius { 140 };
    double minRadius { 1.5 };
    double maxRadius { 6 };
    double gap { 0.75 };
    int attempts { 100 };
    int fillFailures { 5000 };
    std::uint64_t seed { 1 };
};

// Non-overlapping dots of varied size filling a disc: random sequential addition of
// radii drawn up front (largest first), then a fill pass that puts the largest dot
// that fits wherever a random point has room. The figure is not known here.
std::vector<Dot> packDots(const DotPackingParameters&);

// The share of the plate's disc the dots cover.
double dotCoverage(const std::vector<Dot>&, double plateRadius);

}
