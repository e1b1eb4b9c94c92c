/*
 * Builds the dot plates whose figures are one or two digits: a demonstration, numbers that one
 * type of deficiency loses, numbers that it reads as another, pairs of digits that split the
 * red-green types, and a pale series. Each plate passes through the add lambda, which takes its
 * seeds from pk and counts pk up, so the order of the calls sets the numbering. The lambdas
 * transformation, classification and palest prepare colours and key, then call add. Colours,
 * regions and the strokes' region numbers must follow the same order.
 */
#include "content/plates/Glyphs.h"
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

namespace content::plates {

using namespace recipes;

namespace {

constexpr double strokeWidth = 18;
constexpr double singleDigitHeight = 165;
constexpr double twoDigitHeight = 145;

// A space counts as a character, so "4 " gets the height for two digits.
double digitHeight(const std::string& digits)
{
    return digits.size() > 1 ? twoDigitHeight : singleDigitHeight;
}

// A figure drawn in parts passes the whole number as sizedLike: digits("3", 2, "8") is 165 high
// like its 8, so that the strokes fall on each other. When it is empty, the text sets its own
// height.
FigureStroke digits(const std::string& text, int region, const std::string& sizedLike = {})
{
    return { numberSkeleton(text, digitHeight(sizedLike.empty() ? text : sizedLike)), strokeWidth, region };
}

// The words filled in bring their own article, "the protan", unlike the bare "protan" of the
// milder text further down.
const std::string redGreenVanishing = "Screens for red-green colour deficiency, %s type in particular. If you see no number, or only a faint one, your red-green colour vision may be weak.";

}

std::vector<Plate> numberPlates(int pk)
{
    std::vector<Plate> plates;
    auto add = [&](std::string answer, std::string description, PlateAnswerKey key, std::vector<PlateRegion> regions, std::vector<FigureStroke> strokes,
                   PaintRecipe paint) {
        paint.seed = 4000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeDotPlate({ pk, PlateKind::Number, std::move(answer), std::move(description), std::move(key) }, std::move(regions),
            strokes, {}, paint, 400 + static_cast<std::uint64_t>(pk)));
        ++pk;
    };

    add("12 (everyone sees 12)",
        "A demonstration plate that everyone should read, whatever their colour vision. If you cannot see 12, check the screen's brightness and your distance before going on.",
        everyoneReads(AnswerPad::Digits, "12"), { groundRegion(), everyone("12") }, { digits("12", 1) },
        demonstrationPaint(rgb(206, 196, 160), rgb(62, 92, 132), 0));

    add("29 (protan deficiency: nothing)", filledIn(redGreenVanishing, "the protan"), lostTo(Deficiency::Protan, AnswerPad::Digits, "29"),
        { groundRegion(), vanishing("29", Deficiency::Protan) }, { digits("29", 1) },
        confusionPaint(rgb(170, 150, 60), Deficiency::Protan, 19, +1, 0));
    add("74 (deutan deficiency: nothing)", filledIn(redGreenVanishing, "the deutan"), lostTo(Deficiency::Deutan, AnswerPad::Digits, "74"),
        { groundRegion(), vanishing("74", Deficiency::Deutan) }, { digits("74", 1) },
        confusionPaint(rgb(160, 150, 90), Deficiency::Deutan, 20, -1, 0));

    // The part of the figure the deficient eye keeps differs from the rest by little
    // more than a just noticeable step to a normal eye, so that both read one figure.
    auto transformation = [&](const std::string& number, const std::string& transformed, Deficiency target, const std::string& typeName,
                              colour::LinearRgb ground, double normalDeltaE) {
        PaintRecipe paint;
        colour::LinearRgb figure = partner(ground, target, normalDeltaE);
        // Same order as the regions: ground, the part that vanishes, the part that remains. The
        // last colour is derived from the first two.
        paint.regionColours = { ground, figure, remainingPart(figure, ground, target, 2.8, 0.72) };
        // Colours that differ along a type's confusion axis look alike to that type, so the axis
        // has to be the target's own.
        paint.hueAxis = colour::confusionAxis(target);
        paint.hueJitter = 0.03;
        std::string same = number;
        // The target's answer alone changes: for 8 and protan the key holds "8" for normal, "3"
        // for protan, "8" for deutan and "8" for tritan.
        PlateAnswerKey key = answers(AnswerPad::Digits, PlatePurpose::Screening, number, target == Deficiency::Protan ? transformed : same,
            target == Deficiency::Deutan ? transformed : same, same);
        // The transformed number is stroked after the whole one, because a later stroke wins: dots
        // on the 3 move to region 2, and region 1 keeps the rest of the 8. In the reverse order
        // the 8 would take the dots of the 3 back.
        add(number + " (" + typeName + " deficiency: " + transformed + ")",
            "A transformation plate: normal colour vision reads " + number + ", red-green deficiency of the " + typeName + " type reads " + transformed
                + ". If you see " + transformed + ", the left half of " + (number.size() > 1 ? "each 8" : "the 8") + " is hidden from you.",
            std::move(key), { groundRegion(), vanishingPart("left half of each 8", target), remaining(transformed, target) },
            { digits(number, 1), digits(transformed, 2, number) }, paint);
    };
    transformation("8", "3", Deficiency::Protan, "protan", rgb(100, 70, 80), 20);
    transformation("88", "33", Deficiency::Deutan, "deutan", rgb(100, 130, 140), 30);

    // Each digit is on one type's confusion line through a dark grey, so each type
    // loses one digit and reads the other by the lightness it keeps.
    auto classification = [&](const std::string& number) {
        // number must have two digits. For 42, the 4 takes the protan partner colour and the 2 the
        // deutan one, so protan reads 2, deutan reads 4 and tritan reads 42.
        std::string left = number.substr(0, 1);
        std::string right = number.substr(1, 1);
        PaintRecipe paint;
        colour::LinearRgb ground = rgb(100, 100, 100);
        paint.regionColours = { ground, partner(ground, Deficiency::Protan, 26), partner(ground, Deficiency::Deutan, 26) };
        // The space holds the other digit's place, so "4 " and " 2" land where the digits of 42
        // would.
        add(number + " (protan deficiency: " + right + "; deutan deficiency: " + left + ")",
            "Tells the two kinds of red-green deficiency apart. If you see only the " + right + ", or the " + left
                + " is much fainter, the deficiency is of the protan type; if you see only the " + left + ", it is of the deutan type.",
            answers(AnswerPad::Digits, PlatePurpose::Classification, number, right, left, number),
            { groundRegion(), classifying(left, Deficiency::Protan), classifying(right, Deficiency::Deutan) },
            { digits(left + " ", 1, number), digits(" " + right, 2, number) }, paint);
    };
    classification("42");
    classification("96");

    add("5 (blue-yellow deficiency: nothing)",
        "Screens for blue-yellow (tritan) colour deficiency, which is rare. If you see no number, your blue-yellow colour vision may be weak.",
        lostTo(Deficiency::Tritan, AnswerPad::Digits, "5"), { groundRegion(), vanishing("5", Deficiency::Tritan) }, { digits("5", 1) },
        confusionPaint(tritanMiddle(), Deficiency::Tritan, 13, +1, 0));

    // Same middle colour and difference as the plate with the 5; the opposite sign gives the other
    // shades.
    add("73 (blue-yellow deficiency: nothing)",
        "Screens for blue-yellow (tritan) colour deficiency once more, in other shades. If you see no number, your blue-yellow colour vision may be weak.",
        lostTo(Deficiency::Tritan, AnswerPad::Digits, "73"), { groundRegion(), vanishing("73", Deficiency::Tritan) }, { digits("73", 1) },
        confusionPaint(tritanMiddle(), Deficiency::Tritan, 13, -1, 0));

    const std::string milder = "A harder plate in paler colours, for milder red-green deficiency of the %s type. If this number is missing or hard to make out while the earlier ones were easy, your red-green colour vision may be mildly weak.";
    // Ground, target and sign are those of the 29 plate, with a difference of 12 in place of 19.
    // The 7 plate below follows the 74 plate in the same way, with 12 in place of 20.
    add("45 (protan deficiency: nothing; mild: faint or nothing)", filledIn(milder, "protan"), lostTo(Deficiency::Protan, AnswerPad::Digits, "45"),
        { groundRegion(), vanishing("45", Deficiency::Protan) }, { digits("45", 1) },
        confusionPaint(rgb(170, 150, 60), Deficiency::Protan, 12, +1, 0));
    add("7 (deutan deficiency: nothing; mild: faint or nothing)", filledIn(milder, "deutan"), lostTo(Deficiency::Deutan, AnswerPad::Digits, "7"),
        { groundRegion(), vanishing("7", Deficiency::Deutan) }, { digits("7", 1) },
        confusionPaint(rgb(160, 150, 90), Deficiency::Deutan, 12, -1, 0));

    // The palest step of the graded series, for anomalous trichromats: each number is
    // on a ground where the anomalous eye of its type loses the most of it while the
    // other type's keeps the most (and tritan vision keeps nearly all of it), so that
    // the misses say which type is weak.
    const std::string faint = "A faint plate for mild red-green deficiency of the %s type: the number is pale even to normal colour vision. If you cannot make it out while other people can, your red-green colour vision may be mildly weak.";
    auto palest = [&](const std::string& number, Deficiency target, const std::string& typeName, colour::LinearRgb ground, double normalDeltaE) {
        PaintRecipe paint;
        paint.regionColours = { ground, partner(ground, target, normalDeltaE, -1) };
        paint.hueAxis = colour::confusionAxis(target);
        paint.hueJitter = 0.01;
        // lostTo supplies the answers; purpose and grade are then overwritten, so that the plate
        // belongs to the graded series at its palest step.
        PlateAnswerKey key = lostTo(target, AnswerPad::Digits, number);
        key.purpose = PlatePurpose::Graded;
        key.grade = palestGrade;
        add(number + " (" + typeName + " deficiency, even mild: often nothing)", filledIn(faint, typeName), std::move(key),
            { groundRegion(), graded(number, target) }, { digits(number, 1) }, paint);
    };
    // Plates of one type share ground and difference, so the number and the seeds are what sets
    // them apart.
    for (const char* number : { "3", "15", "27", "38", "46", "52", "6", "80" })
        palest(number, Deficiency::Protan, "protan", rgb(130, 200, 140), 7);
    for (const char* number : { "16", "23", "35", "57", "64", "91", "2", "9", "48", "70" })
        palest(number, Deficiency::Deutan, "deutan", rgb(140, 80, 80), 6);
    return plates;
}

}
