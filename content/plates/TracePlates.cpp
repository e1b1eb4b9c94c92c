/*
 * Builds the four plates on which a winding path is traced between two marks: one for everyone,
 * then one each for protan, deutan and tritan deficiency. Each path is a sine wave around the
 * straight line between its ends, and the same two ends place the marks. A shared helper assembles
 * the plates and advances the key.
 */
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

#include <cmath>
#include <numbers>

namespace content::plates {

using namespace recipes;

namespace {

constexpr double pathWidth = 20;
constexpr double markSize = 16;

// A path from `from` to `to` that swings `amplitude` points to either side, `swings`
// half waves along the way.
Skeleton windingPath(PlatePoint from, PlatePoint to, double amplitude, int swings)
{
    double dx = to.x - from.x;
    double dy = to.y - from.y;
    double length = std::hypot(dx, dy);
    // A unit vector at right angles to the line. The ends must differ, since the length divides
    // here; with y pointing down, a path going right swings downward first.
    PlatePoint normal { -dy / length, dx / length };
    std::vector<PlatePoint> points;
    for (int i = 0; i <= 120; ++i) {
        double s = i / 120.0;
        // A whole number of swings makes the sine zero at both ends, so the path starts and stops
        // exactly on them. With three swings the peaks fall at 1/6, 1/2 and 5/6 of the way, on
        // alternating sides.
        double swing = amplitude * std::sin(swings * std::numbers::pi * s);
        points.push_back({ from.x + s * dx + swing * normal.x, from.y + s * dy + swing * normal.y });
    }
    Skeleton path;
    path.addPolyline(std::move(points));
    return path;
}

// The marks sit just beyond the path's ends.
std::vector<PlateMark> endMarks(PlatePoint from, PlatePoint to)
{
    double dx = to.x - from.x;
    double dy = to.y - from.y;
    double length = std::hypot(dx, dy);
    // The reach is a fraction of the line's length, so each mark is centred 17.6 units past its
    // end whatever the length. For ends at x -105 and 105 on one level, the marks stand at -122.6
    // and 122.6.
    double reach = markSize * 1.1 / length;
    return { { { from.x - reach * dx, from.y - reach * dy }, markSize }, { { to.x + reach * dx, to.y + reach * dy }, markSize } };
}

}

std::vector<Plate> tracePlates(int pk)
{
    std::vector<Plate> plates;
    auto add = [&](std::string answer, std::string description, PlateAnswerKey key, PlateRegion path, PlatePoint from, PlatePoint to, double amplitude,
                   int swings, PaintRecipe paint) {
        // This replaces the seed of 0 that the calls below pass in. Seeds follow the key, so
        // renumbering the plates also changes their random draws: key 30 paints with seed 3030.
        paint.seed = 3000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeDotPlate({ pk, PlateKind::Trace, std::move(answer), std::move(description), std::move(key) },
            { groundRegion(), std::move(path) }, { { windingPath(from, to, amplitude, swings), pathWidth, 1 } }, endMarks(from, to), paint,
            300 + static_cast<std::uint64_t>(pk)));
        // The key may advance only here, after the plate and its seeds have used it.
        ++pk;
    };
    const std::string forNonReaders = "For people who do not read numbers: follow the winding path of dots from one mark to the other with a finger. ";

    add("A winding path from the left mark to the right mark (everyone can trace it)",
        forNonReaders + "Everyone should be able to trace this one; it shows how the next plates work.", everyoneReads(AnswerPad::Path, "Path"),
        everyone("Path"), { -100, -20 }, { 100, 20 }, 45, 3, demonstrationPaint(rgb(206, 196, 160), rgb(62, 92, 132), 0));
    add("A path between the two marks (protan deficiency: no path)",
        forNonReaders + "Screens for the protan type of red-green deficiency: if you cannot find a path, your red-green colour vision may be weak.",
        lostTo(Deficiency::Protan, AnswerPad::Path, "Path"), vanishing("Path", Deficiency::Protan), { -85, 75 }, { 85, -75 }, 40, 4,
        confusionPaint(rgb(170, 150, 60), Deficiency::Protan, 19, +1, 0));
    // The figure side is -1 here, so the path takes the minus colour of the confusion pair and the
    // ground the plus colour, the reverse of the protan plate.
    add("A path between the two marks (deutan deficiency: no path)",
        forNonReaders + "Screens for the deutan type of red-green deficiency: if you cannot find a path, your red-green colour vision may be weak.",
        lostTo(Deficiency::Deutan, AnswerPad::Path, "Path"), vanishing("Path", Deficiency::Deutan), { -85, -75 }, { 85, 75 }, 45, 3,
        confusionPaint(rgb(160, 150, 90), Deficiency::Deutan, 20, -1, 0));
    add("A path between the two marks (blue-yellow deficiency: no path)",
        forNonReaders + "Screens for blue-yellow (tritan) deficiency: if you cannot find a path, your blue-yellow colour vision may be weak.",
        lostTo(Deficiency::Tritan, AnswerPad::Path, "Path"), vanishing("Path", Deficiency::Tritan), { -105, 30 }, { 105, 30 }, 50, 2,
        confusionPaint(tritanMiddle(), Deficiency::Tritan, 13, +1, 0));
    return plates;
}

}
