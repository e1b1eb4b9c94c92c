/*
 * Finds colours that differ only along a deficiency's confusion axis and lie a chosen CIEDE2000
 * difference apart for normal vision. The axis comes from the simulation matrices, and a shared
 * search then finds how far to move along it, either from one end or outwards from a middle
 * colour.
 */
#include "VisionScience/colour/ConfusionLines.h"

#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/Matrix3.h"

namespace content::colour {

namespace {

// CIE 1931 XYZ to LMS (Smith & Pokorny 1975).
const Matrix3 lmsFromXyz { { { 0.15514, 0.54312, -0.03286 }, { -0.15514, 0.45684, 0.03286 }, { 0, 0, 0.00801 } } };

}

LinearRgb confusionAxis(Deficiency deficiency)
{
    if (deficiency == Deficiency::Tritan) {
        const Matrix3& wing = brettelTritanWings().longWing;
        // The cross product is perpendicular to both rows, so moving along it leaves both of those
        // matrix outputs unchanged.
        LinearRgb n = cross(wing.row(0), wing.row(1));
        return (1.0 / n.b) * n;
    }
    const Matrix3& m = vienotMatrix(deficiency);
    LinearRgb n = cross(m.row(0), m.row(2));
    return (1.0 / n.r) * n;
}

Chromaticity copunctalPoint(Deficiency deficiency)
{
    static const Matrix3 xyzFromLms = lmsFromXyz.inverse();
    int cone = deficiency == Deficiency::Protan ? 0 : (deficiency == Deficiency::Deutan ? 1 : 2);
    double x = xyzFromLms.m[0][cone];
    // A column of the inverse is the XYZ of a stimulus that excites one cone type alone, and its
    // chromaticity is the copunctal point.
    double y = xyzFromLms.m[1][cone];
    double z = xyzFromLms.m[2][cone];
    return { x / (x + y + z), y / (x + y + z) };
}

namespace {

// The least t >= 0 at which difference(t) reaches the target, or a t whose colours
// left the gamut first. The difference grows with t along a confusion line.
template<typename Difference, typename InGamut>
double solveForDifference(Difference difference, InGamut inGamut, double target)
{
    double low = 0;
    double high = 1e-3;
    while (difference(high) < target) {
        // Still short of the target outside the gamut, the search gives up; the returned t lets
        // confusionPartner's own gamut test reject it.
        if (!inGamut(high))
            return high;
        low = high;
        high *= 2;
    }
    // Each halving keeps low short of the target and high at or past it, so returning high never
    // undershoots.
    for (int i = 0; i < 60; ++i) {
        double middle = (low + high) / 2;
        (difference(middle) < target ? low : high) = middle;
    }
    return high;
}

}

std::optional<LinearRgb> confusionPartner(const LinearRgb& base, Deficiency deficiency, double normalDeltaE, double sign, double ceiling)
{
    LinearRgb axis = (sign < 0 ? -1.0 : 1.0) * confusionAxis(deficiency);
    auto inGamut = [&](double t) {
        LinearRgb c = base + t * axis;
        return minChannel(c) >= 0 && maxChannel(c) <= ceiling;
    };
    double t = solveForDifference([&](double s) { return ciede2000(base, base + s * axis); }, inGamut, normalDeltaE);
    if (!inGamut(t))
        return std::nullopt;
    return base + t * axis;
}

ConfusionPair confusionPairAround(const LinearRgb& middle, Deficiency deficiency, double normalDeltaE)
{
    LinearRgb axis = confusionAxis(deficiency);
    // Both colours move, so t is half their separation along the axis. The limit of 4 only ends
    // the doubling, at 0.001 * 2^12 = 4.096, and does not keep the channels within [0, 1].
    double t = solveForDifference([&](double s) { return ciede2000(middle - s * axis, middle + s * axis); },
        [](double s) { return s < 4; }, normalDeltaE);
    return { middle - t * axis, middle + t * axis, t };
}

}
