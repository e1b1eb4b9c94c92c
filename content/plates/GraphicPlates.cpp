#include "content/plates/Glyphs.h"
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

namespace content::plates {

using namespace recipes;

namespace {

constexpr double symbolSize = 88;
constexpr double symbolStroke = 17;
// Two symbols on each plate, upper left and lower right.
constexpr PlatePoint firstPlace { -50, -48 };
constexpr PlatePoint secondPlace { 50, 48 };

FigureStroke symbol(PlateShape shape, PlatePoint place, int region)
{
    return { shapeSkeleton(shape, symbolSize).transformed(1, place), symbolStroke, region };
}

std::string shapeName(PlateShape shape)
{
    switch (shape) {
    case PlateShape::Circle:
        return "circle";
    case PlateShape::Cross:
        return "cross";
    case PlateShape::Triangle:
        return "triangle";
    case PlateShape::Square:
        break;
    }
    return "square";
}

}

std::vector<Plate> graphicPlates(int pk)
{
    std::vector<Plate> plates;
    // Grey dots of varied lightness; the symbols are coloured partners of the grey.
    auto add = [&](std::string answer, std::string description, PlateShape first, PlateRegion firstRegion, colour::LinearRgb firstColour,
                   PlateShape second, PlateRegion secondRegion, colour::LinearRgb secondColour) {
        firstRegion.name = shapeName(first);
        secondRegion.name = shapeName(second);
        PaintRecipe paint;
        paint.regionColours = { plateGrey(), firstColour, secondColour };
        paint.seed = 5000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeDotPlate({ pk, PlateKind::Graphic, std::move(answer), std::move(description) },
            { groundRegion(), std::move(firstRegion), std::move(secondRegion) },
            { symbol(first, firstPlace, 1), symbol(second, secondPlace, 2) }, {}, paint, 500 + static_cast<std::uint64_t>(pk)));
        ++pk;
    };
    colour::LinearRgb grey = plateGrey();
    const std::string graded = "The symbols are paler than on the previous plate. The fewer of them you see, the stronger a red-green deficiency is likely to be: missing the %s points to the protan type, missing the %s to the deutan type.";
    auto gradedText = [&](PlateShape protanSymbol, PlateShape deutanSymbol) {
        return filledIn(filledIn(graded, shapeName(protanSymbol)), shapeName(deutanSymbol));
    };

    add("A circle and a triangle (everyone sees both)",
        "A demonstration: everyone should see a circle at the top left and a triangle at the bottom right. Name the symbols you see on each of the next plates.",
        PlateShape::Circle, everyone(""), rgb(78, 78, 84), PlateShape::Triangle, everyone(""), rgb(78, 78, 84));
    add("A circle and a cross (protan deficiency: the cross only; deutan deficiency: the circle only)",
        "Screens for red-green deficiency and tells its two kinds apart. Seeing only the cross points to the protan type, only the circle to the deutan type.",
        PlateShape::Circle, classifying("", Deficiency::Protan), partner(grey, Deficiency::Protan, 18), PlateShape::Cross,
        classifying("", Deficiency::Deutan), partner(grey, Deficiency::Deutan, 18));
    add("A triangle and a square (blue-yellow deficiency: the square only; protan deficiency: the triangle only)",
        "Screens for blue-yellow (tritan) deficiency: if you see only the square, your blue-yellow colour vision may be weak. The square itself fades for the protan type of red-green deficiency.",
        PlateShape::Triangle, vanishing("", Deficiency::Tritan), partner(grey, Deficiency::Tritan, 20, -1), PlateShape::Square,
        vanishing("", Deficiency::Protan), partner(grey, Deficiency::Protan, 20));
    add("A cross and a circle (mild red-green deficiency may miss one or both)", gradedText(PlateShape::Circle, PlateShape::Cross),
        PlateShape::Cross, vanishing("", Deficiency::Deutan), partner(grey, Deficiency::Deutan, 15), PlateShape::Circle,
        vanishing("", Deficiency::Protan), partner(grey, Deficiency::Protan, 15));
    add("A square and a triangle (mild red-green deficiency may miss one or both)", gradedText(PlateShape::Square, PlateShape::Triangle),
        PlateShape::Square, vanishing("", Deficiency::Protan), partner(grey, Deficiency::Protan, 11), PlateShape::Triangle,
        vanishing("", Deficiency::Deutan), partner(grey, Deficiency::Deutan, 11));
    return plates;
}

}
