/*
 * Converts between linear RGB, XYZ and CIELAB, with XYZ as the middle step between the other two.
 * Both directions share one matrix and the white point derived from it, so a round trip returns to
 * its start up to rounding.
 */
#include "VisionScience/colour/Cielab.h"

#include <cmath>

namespace content::colour {

namespace {

constexpr double delta = 6.0 / 29.0;

double labCompand(double t)
{
    // The cube root gets ever steeper towards 0, so below (6/29)^3, about 0.00886, a straight line
    // replaces it. Both pieces give 6/29 at the join, with the same slope.
    if (t > delta * delta * delta)
        return std::cbrt(t);
    return t / (3 * delta * delta) + 4.0 / 29.0;
}

double labExpand(double f)
{
    // The switch sits at 6/29, the value labCompand gives at its own join, so each branch undoes
    // its counterpart.
    if (f > delta)
        return f * f * f;
    return 3 * delta * delta * (f - 4.0 / 29.0);
}

}

const Matrix3& xyzFromLinearRgbMatrix()
{
    static const Matrix3 matrix { { { 0.4124564, 0.3575761, 0.1804375 },
        { 0.2126729, 0.7151522, 0.0721750 },
        { 0.0193339, 0.1191920, 0.9503041 } } };
    return matrix;
}

Xyz referenceWhite()
{
    const Matrix3& m = xyzFromLinearRgbMatrix();
    return { m.rowSum(0), m.rowSum(1), m.rowSum(2) };
}

Xyz xyzFromLinearRgb(const LinearRgb& colour)
{
    LinearRgb v = xyzFromLinearRgbMatrix() * colour;
    return { v.r, v.g, v.b };
}

LinearRgb linearRgbFromXyz(const Xyz& xyz)
{
    // Inverting the forward matrix, once, keeps the two directions consistent if its numbers
    // change.
    static const Matrix3 inverse = xyzFromLinearRgbMatrix().inverse();
    return inverse * LinearRgb { xyz.x, xyz.y, xyz.z };
}

Lab labFromXyz(const Xyz& xyz)
{
    Xyz white = referenceWhite();
    double fx = labCompand(xyz.x / white.x);
    double fy = labCompand(xyz.y / white.y);
    double fz = labCompand(xyz.z / white.z);
    return { 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz) };
}

Xyz xyzFromLab(const Lab& lab)
{
    Xyz white = referenceWhite();
    double fy = (lab.l + 16) / 116;
    double fx = fy + lab.a / 500;
    double fz = fy - lab.b / 200;
    return { white.x * labExpand(fx), white.y * labExpand(fy), white.z * labExpand(fz) };
}

Lab labFromLinearRgb(const LinearRgb& colour)
{
    return labFromXyz(xyzFromLinearRgb(colour));
}

LinearRgb linearRgbFromLab(const Lab& lab)
{
    return linearRgbFromXyz(xyzFromLab(lab));
}

Chromaticity chromaticityFromXyz(const Xyz& xyz)
{
    // Black, with a sum of 0, has no chromaticity and comes out as NaN.
    double sum = xyz.x + xyz.y + xyz.z;
    return { xyz.x / sum, xyz.y / sum };
}

}
