#pragma once

#include "VisionScience/colour/ColourTypes.h"
#include "content/plates/Plate.h"

#include <cstdint>
#include <vector>

namespace content::plates {

// How the elements of a plate are coloured. Every element gets its region's colour,
// moved by a random amount along `hueAxis` and scaled by a random lightness factor.
// Both are drawn from the same distribution in every region, independently of
// position, so neither reveals a figure; an axis the target cannot see varies the
// shades for normal vision only.
struct PaintRecipe {
    std::vector<colour::LinearRgb> regionColours;
    colour::LinearRgb hueAxis;
    double hueJitter { 0 };
    // Half the span of the lightness jitter, in L*.
    double lightnessJitter { 8 };
    std::uint64_t seed { 1 };
};

enum class LightnessBalance {
    // Many elements per region (dot plates): each region's draws are spread evenly, and
    // its area-weighted mean lightness factor and hue offset are made the plate's, so
    // that not even a figure's average lightness differs from its ground's.
    RegionMeans,
    // Few elements (squares): the plate's cells share evenly spaced lightness levels in
    // a random order, the lightest and darkest always on the ground, so a figure's
    // cells never stand out as the extremes.
    GroundSpansRange,
};

void paintPlate(Plate&, const PaintRecipe&, LightnessBalance);

}
