/*
 * Colours the elements of a laid-out plate in place. One seeded generator gives each element a
 * lightness draw and then a hue draw; these become luminance factors and offsets along the
 * recipe's hue axis, are evened out between regions for RegionMeans, and are finally combined with
 * the region's colour. An element's region number indexes both the plate's regions and the
 * recipe's colours, with 0 as the ground.
 */
#include "content/plates/PlatePainter.h"

#include "VisionScience/colour/Cielab.h"
#include "content/SeededRandom.h"

#include <algorithm>
#include <cmath>

namespace content::plates {

namespace {

double area(const PlateElement& e)
{
    // The constant factor (pi for a dot, 4 for a square) is left out because areas serve only as
    // weights, where it cancels.
    return e.size * e.size;
}

// Stratified draws in [-1, 1] for each region: every region gets evenly spread values.
std::vector<double> stratifiedDraws(const Plate& plate, SeededRandom<MersenneTwister64>& random)
{
    std::vector<double> draws(plate.elements.size());
    for (std::size_t region = 0; region < plate.regions.size(); ++region) {
        std::vector<std::size_t> members;
        for (std::size_t i = 0; i < plate.elements.size(); ++i) {
            if (plate.elements[i].region == static_cast<int>(region))
                members.push_back(i);
        }
        random.shuffle(members);
        double count = static_cast<double>(members.size());
        // Each member gets its own slice of the range: with four members and fractions of 0.5 the
        // values are -0.75, -0.25, 0.25 and 0.75, handed out in shuffled order.
        for (std::size_t rank = 0; rank < members.size(); ++rank)
            draws[members[rank]] = 2 * (static_cast<double>(rank) + random.fraction()) / count - 1;
    }
    return draws;
}

// Moves each region's area-weighted mean of `values` onto the plate's, by `combine`.
template<typename Combine>
void balance(const Plate& plate, std::vector<double>& values, Combine combine)
{
    double total = 0;
    double weight = 0;
    std::vector<double> sums(plate.regions.size());
    std::vector<double> weights(plate.regions.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto region = static_cast<std::size_t>(plate.elements[i].region);
        sums[region] += area(plate.elements[i]) * values[i];
        weights[region] += area(plate.elements[i]);
        total += area(plate.elements[i]) * values[i];
        weight += area(plate.elements[i]);
    }
    // This needs a second pass because the means must be complete before any value changes.
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto region = static_cast<std::size_t>(plate.elements[i].region);
        values[i] = combine(values[i], total / weight, sums[region] / weights[region]);
    }
}

// Evenly spaced levels from -1 to 1 over all elements, shuffled, with the two ends
// moved onto ground elements.
std::vector<double> sharedLevels(const Plate& plate, SeededRandom<MersenneTwister64>& random)
{
    std::size_t count = plate.elements.size();
    std::vector<double> levels(count);
    for (std::size_t i = 0; i < count; ++i)
        levels[i] = count > 1 ? 2.0 * static_cast<double>(i) / static_cast<double>(count - 1) - 1 : 0;
    random.shuffle(levels);
    std::vector<std::size_t> ground;
    for (std::size_t i = 0; i < count; ++i) {
        if (plate.elements[i].region == 0)
            ground.push_back(i);
    }
    random.shuffle(ground);
    for (std::size_t end = 0; end < 2 && end < ground.size(); ++end) {
        // The ends can be found by exact comparison because the formula yields exactly -1 and 1
        // for the first and last level. The two ground indices differ, so the second swap cannot
        // undo the first.
        auto extreme = std::find(levels.begin(), levels.end(), end ? 1.0 : -1.0) - levels.begin();
        std::swap(levels[static_cast<std::size_t>(extreme)], levels[ground[end]]);
    }
    return levels;
}

}

void paintPlate(Plate& plate, const PaintRecipe& recipe, LightnessBalance balanceKind)
{
    SeededRandom<MersenneTwister64> random(recipe.seed);
    bool balanceMeans = balanceKind == LightnessBalance::RegionMeans;
    std::vector<double> lightnessDraws = balanceMeans ? stratifiedDraws(plate, random) : sharedLevels(plate, random);
    std::vector<double> hueDraws = stratifiedDraws(plate, random);

    // One lightness scale for the whole plate, from the ground's L*.
    double groundLightness = colour::labFromLinearRgb(recipe.regionColours[0]).l;
    double groundY = colour::xyzFromLab({ groundLightness, 0, 0 }).y;
    std::vector<double> factors;
    std::vector<double> offsets;
    for (std::size_t i = 0; i < plate.elements.size(); ++i) {
        double l = groundLightness + recipe.lightnessJitter * lightnessDraws[i];
        // A draw of 0 gives factor 1. With a ground of L* 60 and a jitter of 8, draws of -1 and 1
        // give L* 52 and 68, or factors of about 0.72 and 1.35.
        factors.push_back(colour::xyzFromLab({ l, 0, 0 }).y / groundY);
        offsets.push_back(recipe.hueJitter * hueDraws[i]);
    }
    if (balanceMeans) {
        // Factors are rescaled, which keeps their ratios within a region; offsets are shifted
        // instead, since their mean can be near zero and must not become a divisor.
        balance(plate, factors, [](double value, double plateMean, double regionMean) { return value * plateMean / regionMean; });
        balance(plate, offsets, [](double value, double plateMean, double regionMean) { return value + plateMean - regionMean; });
    }

    for (std::size_t i = 0; i < plate.elements.size(); ++i) {
        PlateElement& e = plate.elements[i];
        colour::LinearRgb base = recipe.regionColours[static_cast<std::size_t>(e.region)] + offsets[i] * recipe.hueAxis;
        e.lightness = factors[i];
        e.colour = factors[i] * base;
    }
}

}
