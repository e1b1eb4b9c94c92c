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

double digitHeight(const std::string& digits)
{
    return digits.size() > 1 ? twoDigitHeight : singleDigitHeight;
}

FigureStroke digits(const std::string& text, int region, const std::string& sizedLike = {})
{
    return { numberSkeleton(text, digitHeight(sizedLike.empty() ? text : sizedLike)), strokeWidth, region };
}

const std::string redGreenVanishing = "Screens for red-green colour deficiency, %s. If you see no number, or only a faint one, your red-green colour vision may be weak.";

}

std::vector<Plate> numberPlates(int pk)
{
    std::vector<Plate> plates;
    auto add = [&](std::string answer, std::string description, std::vector<PlateRegion> regions, std::vector<FigureStroke> strokes,
                   PaintRecipe paint) {
        paint.seed = 4000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeDotPlate({ pk, PlateKind::Number, std::move(answer), std::move(description) }, std::move(regions), strokes, {},
            paint, 400 + static_cast<std::uint64_t>(pk)));
        ++pk;
    };

    add("12 (everyone sees 12)",
        "A demonstration plate that everyone should read, whatever their colour vision. If you cannot see 12, check the screen's brightness and your distance before going on.",
        { groundRegion(), everyone("12") }, { digits("12", 1) }, demonstrationPaint(rgb(206, 196, 160), rgb(62, 92, 132), 0));

    add("29 (red-green deficiency: nothing)", filledIn(redGreenVanishing, "the protan type in particular"),
        { groundRegion(), vanishing("29", Deficiency::Protan) }, { digits("29", 1) },
        confusionPaint(rgb(170, 150, 60), Deficiency::Protan, 19, +1, 0));

    add("74 (red-green deficiency: nothing)", filledIn(redGreenVanishing, "the deutan type in particular"),
        { groundRegion(), vanishing("74", Deficiency::Deutan) }, { digits("74", 1) },
        confusionPaint(rgb(160, 150, 90), Deficiency::Deutan, 20, -1, 0));

    {
        PaintRecipe paint = confusionPaint(rgb(165, 150, 130), Deficiency::Protan, 20, +1, 0);
        paint.regionColours.push_back(shiftedForTarget(paint.regionColours[1], paint.regionColours[0], Deficiency::Protan, 13, -1));
        add("8 (red-green deficiency: 3)",
            "A transformation plate: normal colour vision reads 8, red-green deficiency (the protan type in particular) reads 3. If you see 3, the left half of the 8 is hidden from you.",
            { groundRegion(), vanishing("left half of the 8", Deficiency::Protan), remaining("3", Deficiency::Protan) },
            { digits("8", 1), digits("3", 2) }, paint);
    }
    {
        PaintRecipe paint = confusionPaint(rgb(165, 150, 130), Deficiency::Deutan, 20, +1, 0);
        paint.regionColours.push_back(shiftedForTarget(paint.regionColours[1], paint.regionColours[0], Deficiency::Deutan, 13, -1));
        add("58 (red-green deficiency: 56)",
            "A transformation plate: normal colour vision reads 58, red-green deficiency (the deutan type in particular) reads 56. If you see 56, part of the 8 is hidden from you.",
            { groundRegion(), vanishing("rest of the 8", Deficiency::Deutan), remaining("56", Deficiency::Deutan) },
            { digits("58", 1), digits("56", 2) }, paint);
    }

    auto classification = [&](const std::string& number) {
        std::string left = number.substr(0, 1);
        std::string right = number.substr(1, 1);
        PaintRecipe paint;
        paint.regionColours = { plateGrey(), partner(plateGrey(), Deficiency::Protan, 18), partner(plateGrey(), Deficiency::Deutan, 18) };
        add(number + " (protan deficiency: " + right + "; deutan deficiency: " + left + ")",
            "Tells the two kinds of red-green deficiency apart. If you see only the " + right + ", or the " + left
                + " is much fainter, the deficiency is of the protan type; if you see only the " + left + ", it is of the deutan type.",
            { groundRegion(), classifying("left " + left, Deficiency::Protan), classifying("right " + right, Deficiency::Deutan) },
            { digits(left + " ", 1, number), digits(" " + right, 2, number) }, paint);
    };
    classification("42");
    classification("96");

    add("5 (blue-yellow deficiency: nothing)",
        "Screens for blue-yellow (tritan) colour deficiency, which is rare. If you see no number, your blue-yellow colour vision may be weak.",
        { groundRegion(), vanishing("5", Deficiency::Tritan) }, { digits("5", 1) },
        confusionPaint(rgb(150, 150, 135), Deficiency::Tritan, 20, +1, 0));

    const std::string milder = "A harder plate in paler colours, for milder red-green deficiency (the %s type in particular). If this number is missing or hard to make out while the earlier ones were easy, your red-green colour vision may be mildly weak.";
    add("45 (red-green deficiency, even mild: nothing)", filledIn(milder, "protan"),
        { groundRegion(), vanishing("45", Deficiency::Protan) }, { digits("45", 1) },
        confusionPaint(rgb(170, 150, 60), Deficiency::Protan, 13, +1, 0));
    add("7 (red-green deficiency, even mild: nothing)", filledIn(milder, "deutan"),
        { groundRegion(), vanishing("7", Deficiency::Deutan) }, { digits("7", 1) },
        confusionPaint(rgb(160, 150, 90), Deficiency::Deutan, 13, -1, 0));
    return plates;
}

}
