#pragma once

#include "VisionScience/colour/ColourTypes.h"

namespace content::colour {

// The CIEDE2000 colour difference with kL = kC = kH = 1.
double ciede2000(const Lab&, const Lab&);
// The same for two linear sRGB colours.
double ciede2000(const LinearRgb&, const LinearRgb&);

}
