/*
 * Measures how different two colours look by the CIEDE2000 formula. The a* values are stretched
 * first, chroma and hue are taken from the stretched values, and the lightness, chroma and hue
 * differences are each divided by a weight that depends on the pair's means before they are
 * combined.
 */
#include "VisionScience/colour/Ciede2000.h"

#include "VisionScience/colour/Cielab.h"

#include <cmath>
#include <numbers>

namespace content::colour {

namespace {

constexpr double pow25To7 = 6103515625.0;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double hueDegrees(double b, double aPrime)
{
    // Grey has no hue and is pinned to 0, since atan2 of signed zeros could give 180 degrees.
    if (aPrime == 0 && b == 0)
        return 0;
    double h = std::atan2(b, aPrime) * 180.0 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
}

double pow7(double x)
{
    double x2 = x * x;
    return x2 * x2 * x2 * x;
}

}

double ciede2000(const Lab& first, const Lab& second)
{
    // G comes from the mean of the unprimed chromas.
    double chromaMean = (std::hypot(first.a, first.b) + std::hypot(second.a, second.b)) / 2;
    // Near grey this approaches 0.5, so a* grows by almost half; at high chroma it approaches 0.
    double g = 0.5 * (1 - std::sqrt(pow7(chromaMean) / (pow7(chromaMean) + pow25To7)));

    double a1 = (1 + g) * first.a;
    double a2 = (1 + g) * second.a;
    double c1 = std::hypot(a1, first.b);
    double c2 = std::hypot(a2, second.b);
    double h1 = hueDegrees(first.b, a1);
    double h2 = hueDegrees(second.b, a2);

    double deltaL = second.l - first.l;
    double deltaC = c2 - c1;
    double deltaHue = 0;
    bool achromatic = c1 * c2 == 0;
    if (!achromatic) {
        deltaHue = h2 - h1;
        // The difference goes the short way round: from 350 to 10 it is -340, which becomes 20.
        if (deltaHue > 180)
            deltaHue -= 360;
        else if (deltaHue < -180)
            deltaHue += 360;
    }
    double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(radians(deltaHue / 2));

    double lMean = (first.l + second.l) / 2;
    double cMean = (c1 + c2) / 2;
    // A grey contributes hue 0, so with one in the pair the plain sum is already the other
    // colour's hue.
    double hMean = h1 + h2;
    if (!achromatic) {
        // Hues 350 and 30 lie 320 apart and sum to 380, so their mean is (380 - 360) / 2 = 10, not
        // 190.
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }

    double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean))
        + 0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    double deltaTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double rC = 2 * std::sqrt(pow7(cMean) / (pow7(cMean) + pow25To7));
    double lOffset = (lMean - 50) * (lMean - 50);
    double sL = 1 + 0.015 * lOffset / std::sqrt(20 + lOffset);
    double sC = 1 + 0.045 * cMean;
    double sH = 1 + 0.015 * cMean * t;
    double rT = -std::sin(radians(2 * deltaTheta)) * rC;

    double l = deltaL / sL;
    double c = deltaC / sC;
    double h = deltaH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double ciede2000(const LinearRgb& first, const LinearRgb& second)
{
    return ciede2000(labFromLinearRgb(first), labFromLinearRgb(second));
}

}
