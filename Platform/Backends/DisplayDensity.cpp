#include "Platform/Backends/DisplayDensity.h"

#include <cmath>

std::optional<float> DisplayDensity::plausibleReported(float ppi)
{
    constexpr float lowestReal = 80;
    constexpr float highestReal = 700;
    if (!(ppi >= lowestReal && ppi <= highestReal))
        return std::nullopt;
    for (float placeholder : { 72.0f, 96.0f }) {
        if (std::fabs(ppi - placeholder) < 0.5f)
            return std::nullopt;
    }
    return ppi;
}
