#pragma once

#include "content/colour/ColourTypes.h"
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

// With `balanceMeans`, each region's area-weighted mean lightness factor and hue
// offset are made equal to the whole plate's, so that not even the average
// lightness of a figure differs from its ground's; it needs many elements per region.
void paintPlate(Plate&, const PaintRecipe&, bool balanceMeans);

}
