/*
 * Finds colours by trying many directions in linear RGB. forEachDirection supplies the directions,
 * stepFor finds how far to go along each to reach the wanted difference for normal vision, and a
 * lambda keeps the best result so far. tritanPairAround seeks the smallest difference left after
 * simulation, remainingPart the largest. Both start from a fallback, which is returned if no
 * candidate replaces it.
 */
#include "content/plates/ColourSearch.h"

#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/Cielab.h"

#include <cmath>
#include <numbers>

namespace content::plates {

namespace {

// Unit directions on a sphere, or within `spread` radians of `around`.
template<typename Visit>
void forEachDirection(const colour::LinearRgb& around, double spread, int steps, Visit visit)
{
    // `around` may have any length but zero.
    colour::LinearRgb axis = (1.0 / std::sqrt(colour::dot(around, around))) * around;
    // The helper must not be parallel to the axis, or the cross product would vanish and could not
    // be normalised. An axis of (0, 0, 1) takes (1, 0, 0) and gives u = (0, 1, 0).
    colour::LinearRgb helper = std::fabs(axis.r) < 0.9 ? colour::LinearRgb { 1, 0, 0 } : colour::LinearRgb { 0, 1, 0 };
    colour::LinearRgb u = colour::cross(axis, helper);
    u = (1.0 / std::sqrt(colour::dot(u, u))) * u;
    colour::LinearRgb v = colour::cross(axis, u);
    for (int i = 0; i <= steps; ++i) {
        double tilt = spread * i / steps;
        // At zero tilt every turn gives the axis itself, so it is visited once. Each further ring
        // has 4 * steps directions: 14 steps make 1 + 14 * 56 = 785 visits.
        for (int j = 0; j < (i ? 4 * steps : 1); ++j) {
            double turn = 2 * std::numbers::pi * j / (4 * steps);
            visit(std::cos(tilt) * axis + (std::sin(tilt) * std::cos(turn)) * u + (std::sin(tilt) * std::sin(turn)) * v);
        }
    }
}

// The step along `direction` at which `difference` reaches the target (difference grows with the step).
template<typename Difference>
double stepFor(Difference difference, double target)
{
    double low = 0;
    double high = 1;
    // Forty halvings narrow the range to about 1e-12. If even a step near 1 falls short of the
    // target, the result stays 1.
    for (int i = 0; i < 40; ++i) {
        double middle = (low + high) / 2;
        (difference(middle) < target ? low : high) = middle;
    }
    return high;
}

bool inGamut(const colour::LinearRgb& c, double ceiling)
{
    return colour::minChannel(c) >= 0 && colour::maxChannel(c) <= ceiling;
}

}

colour::ConfusionPair tritanPairAround(const colour::LinearRgb& middle, double normalDeltaE)
{
    using colour::Deficiency;
    colour::ConfusionPair best = colour::confusionPairAround(middle, Deficiency::Tritan, normalDeltaE);
    double bestLeft = 1e9;
    forEachDirection(colour::confusionAxis(Deficiency::Tritan), 0.35, 14, [&](const colour::LinearRgb& d) {
        double t = stepFor([&](double s) { return colour::ciede2000(middle - s * d, middle + s * d); }, normalDeltaE);
        colour::LinearRgb minus = middle - t * d;
        colour::LinearRgb plus = middle + t * d;
        double brettel = colour::ciede2000(colour::simulate(Deficiency::Tritan, minus), colour::simulate(Deficiency::Tritan, plus));
        double machado = colour::ciede2000(colour::simulate(Deficiency::Tritan, minus, colour::SimulationModel::Machado2009),
            colour::simulate(Deficiency::Tritan, plus, colour::SimulationModel::Machado2009));
        // The worse of the two models counts: 0.8 under Brettel and 2.3 under Machado give 1.0.
        double left = std::max(brettel, machado / 2.3);
        if (left < bestLeft) {
            bestLeft = left;
            best = { minus, plus, t };
        }
    });
    return best;
}

colour::LinearRgb remainingPart(const colour::LinearRgb& part, const colour::LinearRgb& ground, colour::Deficiency target, double normalDeltaE,
    double ceiling)
{
    colour::LinearRgb seenGround = colour::simulate(target, ground);
    // Only directions the target sees at the ground's luminance: the part must stand out
    // by its colour, which the lightness jitter does not mask, not by its lightness.
    auto seenLuminance = [&](const colour::LinearRgb& c) { return colour::xyzFromLinearRgb(colour::simulate(target, c)).y; };
    // The luminance the target sees for each primary. Used as a row of weights, it treats the
    // simulation as linear in the channels.
    colour::LinearRgb luminanceRow { seenLuminance({ 1, 0, 0 }), seenLuminance({ 0, 1, 0 }), seenLuminance({ 0, 0, 1 }) };
    colour::LinearRgb best = part;
    double farthest = -1;
    forEachDirection({ 0, 0, 1 }, std::numbers::pi, 24, [&](colour::LinearRgb d) {
        // Removes the part of d that changes the weighted luminance, leaving d at right angles to
        // the row.
        d = d - (colour::dot(d, luminanceRow) / colour::dot(luminanceRow, luminanceRow)) * luminanceRow;
        // A direction almost parallel to the row has nothing left to normalise.
        if (colour::dot(d, d) < 1e-6)
            return;
        d = (1.0 / std::sqrt(colour::dot(d, d))) * d;
        double t = stepFor([&](double s) { return colour::ciede2000(part, part + s * d); }, normalDeltaE);
        colour::LinearRgb moved = part + t * d;
        double seen = colour::ciede2000(colour::simulate(target, moved), seenGround);
        // `farthest` starts at -1, so the first colour in gamut is accepted even at difference 0.
        // If none is in gamut, the part comes back unmoved.
        if (inGamut(moved, ceiling) && seen > farthest) {
            farthest = seen;
            best = moved;
        }
    });
    return best;
}

}
