#include "VisionScience/acuity/OptotypeDisplay.h"

#include <cmath>

namespace acuity {

namespace {

constexpr double pi = 3.14159265358979323846;

bool withinTolerance(double drawn, double nominal)
{
    // A hair over the tolerance, so that a size exactly at its edge in decimal arithmetic passes.
    return std::fabs(drawn - nominal) <= OptotypeDisplay::sizeTolerance * nominal * (1 + 1e-9);
}

}

OptotypeDisplay::OptotypeDisplay(double pixelsPerPoint, std::optional<double> pixelsPerInch)
    : m_pixelsPerPoint(pixelsPerPoint)
    , m_pixelsPerInch(pixelsPerInch && *pixelsPerInch > 0 ? pixelsPerInch : std::nullopt)
{
}

std::optional<double> OptotypeDisplay::trueDistanceInches() const
{
    if (!m_pixelsPerInch)
        return std::nullopt;
    double letterInches = twentyTwentyPoints * m_pixelsPerPoint / *m_pixelsPerInch;
    double angle = twentyTwentyMinutesOfArc / 60 * pi / 180;
    return letterInches / std::tan(angle);
}

std::optional<double> OptotypeDisplay::trueDistanceCentimetres() const
{
    auto inches = trueDistanceInches();
    if (!inches)
        return std::nullopt;
    return *inches * centimetresPerInch;
}

std::optional<OptotypeDisplay::WholeDistance> OptotypeDisplay::roundedTrueDistance() const
{
    auto inches = trueDistanceInches();
    if (!inches)
        return std::nullopt;
    return WholeDistance { static_cast<int>(std::lround(*inches)), static_cast<int>(std::lround(*inches * centimetresPerInch)) };
}

bool OptotypeDisplay::canDraw(double points) const
{
    // Rounding may lift a letter to 5 pixels only when that stays within the tolerance.
    return drawnPixels(points) >= smallestDrawablePixels - 1e-9;
}

double OptotypeDisplay::drawnPixels(double points) const
{
    double nominal = points * m_pixelsPerPoint;
    // Halves go to the even neighbour, so that a letter centred on a whole pixel line stays centred.
    double whole = std::nearbyint(nominal);
    if (whole > 0 && withinTolerance(whole, nominal))
        return whole;
    return nominal;
}

double OptotypeDisplay::pointsForSnellenDenominator(int denominator)
{
    return twentyTwentyPoints * denominator / 20.0;
}

double OptotypeDisplay::pointsForLogMAR(double logMAR)
{
    return twentyTwentyPoints * std::pow(10.0, logMAR);
}

}
