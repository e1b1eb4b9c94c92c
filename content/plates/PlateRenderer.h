#pragma once

#include "content/ContentRows.h"
#include "VisionScience/colour/ColourTypes.h"
#include "content/plates/Plate.h"

#include <functional>

namespace content::plates {

// How a viewer sees a linear colour; the identity for normal vision.
using ColourView = std::function<colour::LinearRgb(const colour::LinearRgb&)>;

// The plate drawn `pointsHigh` points high (its full size is 300) at `scale` pixels
// per point, as a PNG; `view` recolours everything drawn, to show a simulation.
PngBytes renderPlate(const Plate&, double pointsHigh, int scale = 2, const ColourView& view = {});

}
