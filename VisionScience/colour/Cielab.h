#pragma once

#include "VisionScience/colour/ColourTypes.h"
#include "VisionScience/colour/Matrix3.h"

// Linear sRGB to CIE XYZ (D65, 2 degree observer) and CIELAB, both ways.
namespace content::colour {

// The sRGB primaries' matrix; its row sums are the reference white, so RGB white
// is exactly L* 100, a* = b* = 0.
const Matrix3& xyzFromLinearRgbMatrix();
Xyz referenceWhite();

Xyz xyzFromLinearRgb(const LinearRgb&);
LinearRgb linearRgbFromXyz(const Xyz&);

Lab labFromXyz(const Xyz&);
Xyz xyzFromLab(const Lab&);

Lab labFromLinearRgb(const LinearRgb&);
LinearRgb linearRgbFromLab(const Lab&);

Chromaticity chromaticityFromXyz(const Xyz&);

}
