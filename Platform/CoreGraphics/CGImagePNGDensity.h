#pragma once

// How both builds read and write a picture's density in a PNG pHYs chunk: 72 dpi is one pixel
// per point.

#include <cmath>
#include <cstdint>

namespace CGImagePNGDensity {

inline constexpr double metresPerInch = 0.0254;
inline constexpr double pointsPerInch = 72;

// Pictures carry whole densities (5669 px/m is 2), and never less than 1.
inline double fromPixelsPerMetre(uint32_t pixelsPerMetre)
{
    double density = std::round(pixelsPerMetre * metresPerInch / pointsPerInch);
    return density >= 1 ? density : 1;
}

inline uint32_t pixelsPerMetre(double density)
{
    return static_cast<uint32_t>(std::lround(density * pointsPerInch / metresPerInch));
}

} // namespace CGImagePNGDensity
