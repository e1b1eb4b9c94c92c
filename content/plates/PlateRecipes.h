#pragma once

#include "Platform/Foundation/NSAssertionHandler.h"
#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/ConfusionLines.h"
#include "VisionScience/colour/SrgbTransfer.h"
#include "content/plates/ColourSearch.h"
#include "content/plates/Plate.h"
#include "content/plates/PlatePainter.h"

#include <optional>
#include <string>

// Shared pieces of the plate recipes.
namespace content::plates::recipes {

using colour::Deficiency;
using vision::plates::AnswerPad;
using vision::plates::PlateAnswerKey;
using vision::plates::PlatePurpose;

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

inline PlateRegion groundRegion() { return { "ground", "", RegionRole::Ground, Deficiency::Protan }; }
inline PlateRegion everyone(std::string label) { return { label, label, RegionRole::Everyone, Deficiency::Protan }; }
inline PlateRegion vanishing(std::string label, Deficiency target) { return { label, label, RegionRole::Vanishing, target }; }
inline PlateRegion classifying(std::string label, Deficiency target) { return { label, label, RegionRole::Classifying, target }; }
inline PlateRegion graded(std::string label, Deficiency target) { return { label, label, RegionRole::Graded, target }; }
// The parts of a transformed figure read only together, so they have no label of their own.
inline PlateRegion vanishingPart(std::string name, Deficiency target) { return { std::move(name), "", RegionRole::Vanishing, target }; }
inline PlateRegion remaining(std::string name, Deficiency target) { return { std::move(name), "", RegionRole::Remaining, target }; }

inline PlateAnswerKey answers(AnswerPad pad, PlatePurpose purpose, std::string normal, std::string protan, std::string deutan, std::string tritan,
    int grade = 0)
{
    return { 0, pad, 0, purpose, grade, std::move(normal), std::move(protan), std::move(deutan), std::move(tritan) };
}

inline PlateAnswerKey everyoneReads(AnswerPad pad, const std::string& figure)
{
    return answers(pad, PlatePurpose::Demonstration, figure, figure, figure, figure);
}

// A screening plate whose figure only the target type loses.
inline PlateAnswerKey lostTo(Deficiency target, AnswerPad pad, const std::string& figure)
{
    return answers(pad, PlatePurpose::Screening, figure, target == Deficiency::Protan ? "" : figure, target == Deficiency::Deutan ? "" : figure,
        target == Deficiency::Tritan ? "" : figure);
}

// The graded series: the symbol plates are steps 1 to 7, the faint number plates the
// palest step after them.
constexpr int palestGrade = 8;

// The tritan plates' middle colour, where both tritan models can be satisfied at once.
inline colour::LinearRgb tritanMiddle() { return rgb(200, 100, 60); }

// The ground and the figure on the confusion line through `middle`, the figure on
// the `figureSide` (+1: redder or bluer), with shades varied along the same line by
// a third of the distance, which the target cannot see.
inline PaintRecipe confusionPaint(colour::LinearRgb middle, Deficiency target, double normalDeltaE, double figureSide, std::uint64_t seed)
{
    colour::ConfusionPair pair = target == Deficiency::Tritan ? tritanPairAround(middle, normalDeltaE)
                                                              : colour::confusionPairAround(middle, target, normalDeltaE);
    PaintRecipe paint;
    paint.regionColours = figureSide > 0 ? std::vector { pair.minus, pair.plus } : std::vector { pair.plus, pair.minus };
    paint.hueAxis = (0.5 / pair.t) * (pair.plus - pair.minus);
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
    NSAssert(found, "partner", "no colour on the confusion line keeps %.1f delta E from the base", normalDeltaE);
    return found.value_or(base);
}

}
