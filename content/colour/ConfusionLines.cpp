/*
 * Finds colours that differ for normal vision but lie on one confusion line of a colour
 * deficiency. confusionAxis gives the line's direction in linear RGB, and confusionPartner walks
 * along it from a base colour until the CIEDE2000 difference reaches the target.
 */
#include "content/colour/ConfusionLines.h"

#include "content/colour/Ciede2000.h"
#include "content/colour/Matrix3.h"

namespace content::colour {

namespace {

// CIE 1931 XYZ to LMS (Smith & Pokorny 1975).
const Matrix3 lmsFromXyz { { { 0.15514, 0.54312, -0.03286 }, { -0.15514, 0.45684, 0.03286 }, { 0, 0, 0.00801 } } };

}

LinearRgb confusionAxis(Deficiency deficiency)
{
    // The cross product is perpendicular to both rows, so a step along it leaves both of their
    // outputs unchanged.
    if (deficiency == Deficiency::Tritan) {
        const Matrix3& wing = brettelTritanWings().longWing;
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
    // The chosen column of the inverse is the XYZ of a stimulus that excites this cone alone.
    int cone = deficiency == Deficiency::Protan ? 0 : (deficiency == Deficiency::Deutan ? 1 : 2);
    double x = xyzFromLms.m[0][cone];
    double y = xyzFromLms.m[1][cone];
    double z = xyzFromLms.m[2][cone];
    return { x / (x + y + z), y / (x + y + z) };
}

std::optional<LinearRgb> confusionPartner(const LinearRgb& base, Deficiency deficiency, double normalDeltaE, double sign, double ceiling)
{
    LinearRgb axis = (sign < 0 ? -1.0 : 1.0) * confusionAxis(deficiency);
    auto inGamut = [ceiling](const LinearRgb& c) { return minChannel(c) >= 0 && maxChannel(c) <= ceiling; };
    // The difference grows with t along the line; find where it reaches the target.
    double low = 0;
    double high = 1e-3;
    // Doubles the step until it brackets the target, giving up once the colour leaves the gamut
    // short of it.
    while (ciede2000(base, base + high * axis) < normalDeltaE) {
        if (!inGamut(base + high * axis))
            return std::nullopt;
        low = high;
        high *= 2;
    }
    for (int i = 0; i < 60; ++i) {
        double middle = (low + high) / 2;
        (ciede2000(base, base + middle * axis) < normalDeltaE ? low : high) = middle;
    }
    // The upper bound is the side that reached the target.
    LinearRgb partner = base + high * axis;
    if (!inGamut(partner))
        return std::nullopt;
    return partner;
}

}
