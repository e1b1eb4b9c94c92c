#pragma once

#include "VisionScience/colour/ColourTypes.h"
#include "VisionScience/colour/DichromacySimulation.h"

#include <optional>

// Colours a dichromat cannot tell apart: they differ only along the missing cone's
// axis, the kernel of that deficiency's simulation.
namespace content::colour {

// The kernel of the generating model, scaled to red 1 (protan, deutan: +t is redder)
// or blue 1 (tritan: +t is bluer). simulate(c + t * axis) == simulate(c).
LinearRgb confusionAxis(Deficiency);

// The point all confusion lines of a deficiency meet in, from the Smith & Pokorny
// cone fundamentals the simulation matrices were derived from.
Chromaticity copunctalPoint(Deficiency);

// base + t * confusionAxis with t of the given sign, chosen so that normal vision sees
// the given CIEDE2000 difference; nothing if that leaves [0, ceiling] in any channel.
std::optional<LinearRgb> confusionPartner(const LinearRgb& base, Deficiency, double normalDeltaE, double sign, double ceiling = 1.0);

// Two colours on the confusion line through `middle`, middle - t * axis and
// middle + t * axis, that normal vision sees the given CIEDE2000 apart.
struct ConfusionPair {
    LinearRgb minus;
    LinearRgb plus;
    double t { 0 };
};
ConfusionPair confusionPairAround(const LinearRgb& middle, Deficiency, double normalDeltaE);

}
