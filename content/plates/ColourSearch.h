#pragma once

#include "VisionScience/colour/ConfusionLines.h"

// Colours for the plates that no single confusion line gives, found by searching the
// directions around one: the models disagree, and each plate must hold under all of them.
namespace content::plates {

// A pair around `middle` that normal vision sees `normalDeltaE` apart and that tritan
// vision confuses under both Brettel's and Machado's models: the direction is searched
// near Brettel's confusion axis for the least difference left to either model, Machado's
// counted against its looser tolerance (2.3 against 1.0). `t` is half the step.
colour::ConfusionPair tritanPairAround(const colour::LinearRgb& middle, double normalDeltaE);

// `part` moved by `normalDeltaE` as normal vision sees it, in the direction that the
// target deficiency sees as far as possible from `ground`: the part of a transformed
// figure that the deficient eye still reads, while a normal eye reads it with the rest.
colour::LinearRgb remainingPart(const colour::LinearRgb& part, const colour::LinearRgb& ground, colour::Deficiency, double normalDeltaE,
    double ceiling);

}
