/*
 * Builds the dot plates that show two shapes each, with an answer key of shape names. The add
 * lambda of graphicPlates keeps regions, colours and strokes in step: index 0 is the ground, 1 the
 * upper left symbol, 2 the lower right one. Three plates are written out with fixed answers. Seven
 * more come from a table of falling colour differences, and their red-green answers are worked out
 * by simulating each type's view of the colours. Words in a key follow the order of PlateShape,
 * wherever the shapes stand on the plate.
 */
#include "content/plates/Glyphs.h"
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace content::plates {

using namespace recipes;
using namespace std::string_literals;

namespace {

constexpr double symbolSize = 88;
constexpr double symbolStroke = 17;
// Two symbols on each plate, upper left and lower right.
constexpr PlatePoint firstPlace { -50, -48 };
constexpr PlatePoint secondPlace { 50, 48 };

// The region must be the index that the symbol's colour and PlateRegion have in add, as
// makeDotPlate copies it to the dots.
FigureStroke symbol(PlateShape shape, PlatePoint place, int region)
{
    return { shapeSkeleton(shape, symbolSize).transformed(1, place), symbolStroke, region };
}

// The shape's word on the answer pad.
std::string shapeName(PlateShape shape)
{
    switch (shape) {
    case PlateShape::Circle:
        return "Circle";
    case PlateShape::Cross:
        return "Cross";
    case PlateShape::Triangle:
        return "Triangle";
    case PlateShape::Square:
        break;
    }
    return "Square";
}

// The two shapes in the answer pad's order, as an answer key writes them.
std::string shapesRead(std::vector<std::pair<PlateShape, bool>> shapes)
{
    // Pairs compare by shape first, in the order of PlateShape, so a square at the upper left and
    // a circle at the lower right still give "Circle Square".
    std::sort(shapes.begin(), shapes.end());
    std::string answer;
    for (const auto& [shape, seen] : shapes) {
        // A shape not seen is left out, and when neither is seen the answer is the empty string.
        if (seen)
            answer += (answer.empty() ? "" : " ") + shapeName(shape);
    }
    return answer;
}

std::string lower(std::string word)
{
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the cast.
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// A graded figure counts as read by a dichromat when its difference from the ground
// is at least the 3 CIEDE2000 units at which plate figures are commonly read.
constexpr double readableDeltaE = 3;

bool readableBy(Deficiency viewer, const colour::LinearRgb& figure, const colour::LinearRgb& ground)
{
    // Both colours go through the same viewer's simulation before they are compared; a difference
    // of exactly 3 counts as read.
    return colour::ciede2000(colour::simulate(viewer, figure), colour::simulate(viewer, ground)) >= readableDeltaE;
}

}

std::vector<Plate> graphicPlates(int pk)
{
    std::vector<Plate> plates;
    // Dots of varied lightness; the symbols are coloured partners of the ground.
    auto add = [&](std::string answer, std::string description, PlateAnswerKey key, colour::LinearRgb ground, PlateShape first, PlateRegion firstRegion,
                   colour::LinearRgb firstColour, PlateShape second, PlateRegion secondRegion, colour::LinearRgb secondColour) {
        // Name and label come from the shape, so callers can pass their regions with empty names.
        firstRegion.name = firstRegion.label = shapeName(first);
        secondRegion.name = secondRegion.label = shapeName(second);
        PaintRecipe paint;
        paint.regionColours = { ground, firstColour, secondColour };
        // Both seeds follow pk, so a plate inserted earlier shifts the numbers of those after it
        // and gives them other seeds.
        paint.seed = 5000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeDotPlate({ pk, PlateKind::Graphic, std::move(answer), std::move(description), std::move(key) },
            { groundRegion(), std::move(firstRegion), std::move(secondRegion) },
            { symbol(first, firstPlace, 1), symbol(second, secondPlace, 2) }, {}, paint, 500 + static_cast<std::uint64_t>(pk)));
        ++pk;
    };
    auto both = [](PlateShape a, PlateShape b) { return shapesRead({ { a, true }, { b, true } }); };

    colour::LinearRgb grey = plateGrey();
    add("A circle and a triangle (everyone sees both)",
        "A demonstration: everyone should see a circle at the top left and a triangle at the bottom right. Name the symbols you see on each of the next plates.",
        everyoneReads(AnswerPad::Shapes, both(PlateShape::Circle, PlateShape::Triangle)), grey, PlateShape::Circle, everyone(""), rgb(78, 78, 84),
        PlateShape::Triangle, everyone(""), rgb(78, 78, 84));

    colour::LinearRgb darkGrey = rgb(100, 100, 100);
    // The circle has the protan partner colour and the cross the deutan one, so each type's answer
    // in the key is the other type's symbol.
    add("A circle and a cross (protan deficiency: the cross only; deutan deficiency: the circle only)",
        "Screens for red-green deficiency and tells its two kinds apart. Seeing only the cross points to the protan type, only the circle to the deutan type.",
        answers(AnswerPad::Shapes, PlatePurpose::Classification, both(PlateShape::Circle, PlateShape::Cross), "Cross", "Circle",
            both(PlateShape::Circle, PlateShape::Cross)),
        darkGrey, PlateShape::Circle, classifying("", Deficiency::Protan), partner(darkGrey, Deficiency::Protan, 26), PlateShape::Cross,
        classifying("", Deficiency::Deutan), partner(darkGrey, Deficiency::Deutan, 26));

    {
        // One ground serves both figures: minus is the ground, plus colours the triangle that the
        // tritan type loses, and the square is a protan partner of that same minus.
        colour::ConfusionPair tritan = tritanPairAround(tritanMiddle(), 13);
        add("A triangle and a square (blue-yellow deficiency: the square only; protan deficiency: the triangle only)",
            "Screens for blue-yellow (tritan) deficiency: if you see only the square, your blue-yellow colour vision may be weak. The square itself fades for the protan type of red-green deficiency.",
            answers(AnswerPad::Shapes, PlatePurpose::Screening, both(PlateShape::Triangle, PlateShape::Square), "Triangle",
                both(PlateShape::Triangle, PlateShape::Square), "Square"),
            tritan.minus, PlateShape::Triangle, vanishing("", Deficiency::Tritan), tritan.plus, PlateShape::Square, vanishing("", Deficiency::Protan),
            partner(tritan.minus, Deficiency::Protan, 13, -1));
    }

    // The graded series: each plate has a symbol of each red-green type, paler from
    // plate to plate, on a ground where the two types' losses differ the most.
    const colour::LinearRgb gradedGround = rgb(205, 40, 120);
    const std::string gradedText = "Step %s of a series in paler and paler colours. The fewer symbols you see, the stronger a red-green deficiency is likely to be: missing the %s points to the protan type, missing the %s to the deutan type.";
    // protanSymbol is the shape the protan type is meant to lose, not the one it sees; protanFirst
    // puts it at the upper left.
    struct Step {
        double normalDeltaE;
        PlateShape protanSymbol;
        PlateShape deutanSymbol;
        bool protanFirst;
    };
    const Step steps[] = {
        { 18, PlateShape::Cross, PlateShape::Circle, false },
        { 14, PlateShape::Square, PlateShape::Triangle, true },
        { 11, PlateShape::Circle, PlateShape::Cross, true },
        { 9, PlateShape::Triangle, PlateShape::Square, false },
        { 8, PlateShape::Cross, PlateShape::Triangle, true },
        { 7, PlateShape::Square, PlateShape::Circle, false },
        { 6, PlateShape::Circle, PlateShape::Square, true },
    };
    int grade = 0;
    for (const Step& step : steps) {
        ++grade;
        colour::LinearRgb protanColour = partner(gradedGround, Deficiency::Protan, step.normalDeltaE, -1);
        colour::LinearRgb deutanColour = partner(gradedGround, Deficiency::Deutan, step.normalDeltaE, -1);
        // Works out the viewer's answer from the colours, not from the design: as the difference
        // falls from 18 to 6, the other type's symbol can drop below 3 as well, and then it leaves
        // the answer too.
        auto readBy = [&](Deficiency viewer) {
            return shapesRead({ { step.protanSymbol, readableBy(viewer, protanColour, gradedGround) },
                { step.deutanSymbol, readableBy(viewer, deutanColour, gradedGround) } });
        };
        std::string normal = both(step.protanSymbol, step.deutanSymbol);
        PlateAnswerKey key = answers(AnswerPad::Shapes, PlatePurpose::Graded, normal, readBy(Deficiency::Protan), readBy(Deficiency::Deutan), normal, grade);
        std::string answer = "A " + lower(shapeName(step.protanSymbol)) + " and a " + lower(shapeName(step.deutanSymbol))
            + " (protan deficiency: no " + lower(shapeName(step.protanSymbol)) + "; deutan deficiency: no " + lower(shapeName(step.deutanSymbol)) + ")";
        // The innermost call fills the first %s, so the order is "1 of 7", then the protan shape,
        // then the deutan shape.
        std::string description = filledIn(filledIn(filledIn(gradedText, std::to_string(grade) + " of " + std::to_string(std::size(steps))),
                                               lower(shapeName(step.protanSymbol))),
            lower(shapeName(step.deutanSymbol)));
        PlateRegion protanRegion = graded(""s, Deficiency::Protan);
        PlateRegion deutanRegion = graded(""s, Deficiency::Deutan);
        // A type's shape, region and colour move together. The swap changes the place of the
        // symbols, while the key and the texts stay as they are.
        if (step.protanFirst) {
            add(answer, description, key, gradedGround, step.protanSymbol, protanRegion, protanColour, step.deutanSymbol, deutanRegion, deutanColour);
        } else {
            add(answer, description, key, gradedGround, step.deutanSymbol, deutanRegion, deutanColour, step.protanSymbol, protanRegion, protanColour);
        }
    }
    return plates;
}

}
