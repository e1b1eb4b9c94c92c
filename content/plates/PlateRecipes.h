#pragma once

#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/ConfusionLines.h"
#include "VisionScience/colour/SrgbTransfer.h"
#include "content/plates/Plate.h"
#include "content/plates/PlatePainter.h"

#include <cassert>
#include <optional>
#include <string>

// Shared pieces of the plate recipes.
namespace content::plates::recipes {

using colour::Deficiency;

// A description with its first "%s" replaced by `value`.
inline std::string filledIn(std::string pattern, const std::string& value)
{
    pattern.replace(pattern.find("%s"), 2, value);
    return pattern;
}

inline colour::LinearRgb rgb(int r, int g, int b)
{
    return colour::linearFromSrgb8({ static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b) });
}

inline PlateRegion groundRegion() { return { "ground", RegionRole::Ground, Deficiency::Protan }; }
inline PlateRegion everyone(std::string name) { return { std::move(name), RegionRole::Everyone, Deficiency::Protan }; }
inline PlateRegion vanishing(std::string name, Deficiency target) { return { std::move(name), RegionRole::Vanishing, target }; }
inline PlateRegion remaining(std::string name, Deficiency target) { return { std::move(name), RegionRole::Remaining, target }; }
inline PlateRegion classifying(std::string name, Deficiency target) { return { std::move(name), RegionRole::Classifying, target }; }

// The ground and the figure on the confusion line through `middle`, the figure on
// the `figureSide` (+1: redder or bluer), with shades varied along the same line by
// a third of the distance, which the target cannot see.
inline PaintRecipe confusionPaint(colour::LinearRgb middle, Deficiency target, double normalDeltaE, double figureSide, std::uint64_t seed)
{
    colour::ConfusionPair pair = colour::confusionPairAround(middle, target, normalDeltaE);
    PaintRecipe paint;
    paint.regionColours = figureSide > 0 ? std::vector { pair.minus, pair.plus } : std::vector { pair.plus, pair.minus };
    paint.hueAxis = colour::confusionAxis(target);
    paint.hueJitter = pair.t / 3;
    paint.seed = seed;
    return paint;
}

// A ground and a figure that everyone tells apart, by lightness as well as hue.
inline PaintRecipe demonstrationPaint(colour::LinearRgb ground, colour::LinearRgb figure, std::uint64_t seed)
{
    PaintRecipe paint;
    paint.regionColours = { ground, figure };
    paint.hueAxis = colour::confusionAxis(Deficiency::Protan);
    paint.hueJitter = 0.03;
    paint.seed = seed;
    return paint;
}

// Mid grey ground for the shape and classification plates; symbols are its partners.
inline colour::LinearRgb plateGrey() { return rgb(148, 148, 148); }

inline colour::LinearRgb partner(colour::LinearRgb base, Deficiency target, double normalDeltaE, double side = 1)
{
    std::optional<colour::LinearRgb> found = colour::confusionPartner(base, target, normalDeltaE, side);
    assert(found);
    return found.value_or(base);
}

// `figure` moved along the blue-yellow axis that red-green dichromats keep, at equal
// luminance, until the target sees it `deltaE` from `ground`; `side` -1 is yellower.
inline colour::LinearRgb shiftedForTarget(colour::LinearRgb figure, colour::LinearRgb ground, Deficiency target, double deltaE, double side)
{
    const colour::LinearRgb blue { -0.0778, -0.0778, 1 };
    colour::LinearRgb seenGround = colour::simulate(target, ground);
    double low = 0;
    double high = 1;
    for (int i = 0; i < 60; ++i) {
        double middle = (low + high) / 2;
        double seen = colour::ciede2000(colour::simulate(target, figure + side * middle * blue), seenGround);
        (seen < deltaE ? low : high) = middle;
    }
    return figure + side * high * blue;
}

}
