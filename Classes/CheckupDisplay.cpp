#include "Classes/CheckupDisplay.h"

#include <cmath>

namespace {

constexpr double logMARZeroPoints = 5;
constexpr double logMARZeroMinutesOfArc = 5;
constexpr double smallestPixels = 5;
constexpr double sizeTolerance = 0.05;
constexpr double centimetresPerInch = 2.54;
constexpr double pi = 3.14159265358979323846;

}

CheckupDisplay CheckupDisplay::current()
{
    // Until the screen reports its density the letters are never claimed to be true to size.
    return CheckupDisplay(2, std::nullopt);
}

CheckupDisplay::CheckupDisplay(double pixelsPerPoint, std::optional<double> pixelsPerInch)
    : m_pixelsPerPoint(pixelsPerPoint)
    , m_pixelsPerInch(pixelsPerInch)
{
}

double CheckupDisplay::pointsForLogMAR(double logMAR)
{
    return logMARZeroPoints * std::pow(10.0, logMAR);
}

std::optional<int> CheckupDisplay::trueDistanceInches() const
{
    if (!m_pixelsPerInch)
        return std::nullopt;
    double letterInches = logMARZeroPoints * m_pixelsPerPoint / *m_pixelsPerInch;
    double angle = logMARZeroMinutesOfArc / 60 * pi / 180;
    return static_cast<int>(std::lround(letterInches / std::tan(angle)));
}

std::optional<int> CheckupDisplay::trueDistanceCentimetres() const
{
    if (!m_pixelsPerInch)
        return std::nullopt;
    double letterInches = logMARZeroPoints * m_pixelsPerPoint / *m_pixelsPerInch;
    double angle = logMARZeroMinutesOfArc / 60 * pi / 180;
    return static_cast<int>(std::lround(letterInches / std::tan(angle) * centimetresPerInch));
}

double CheckupDisplay::smallestLogMAR() const
{
    double logMAR = 1.0;
    while (pointsForLogMAR(logMAR - 0.1) * m_pixelsPerPoint >= smallestPixels - 1e-9 && logMAR > -0.3 + 1e-9)
        logMAR -= 0.1;
    return std::round(logMAR * 10) / 10;
}

double CheckupDisplay::drawnPoints(double logMAR) const
{
    double points = pointsForLogMAR(logMAR);
    double pixels = std::round(points * m_pixelsPerPoint);
    if (std::fabs(pixels / m_pixelsPerPoint - points) <= sizeTolerance * points)
        return pixels / m_pixelsPerPoint;
    return points;
}
