/*
 * Turns a plate's text, regions and figure into placed and painted elements, either packed dots or
 * square cells. Both builders start from plateWithText, give each element its place, size and
 * region, and call paintPlate last, once the regions are known. Dots and marks come in relative to
 * the plate's centre and are shifted into the picture's coordinates.
 */
#include "content/plates/PlateBuilders.h"

#include "content/plates/DotPacking.h"

#include <algorithm>

namespace content::plates {

namespace {

Plate plateWithText(const PlateText& text, std::vector<PlateRegion> regions)
{
    Plate plate;
    plate.pk = text.pk;
    plate.kind = text.kind;
    plate.correctAnswer = text.correctAnswer;
    plate.description = text.description;
    plate.key = text.key;
    // Overwrites the key's own plate number, so that it matches pk whatever the caller passed.
    plate.key.plate = text.pk;
    plate.regions = std::move(regions);
    return plate;
}

}

Plate makeDotPlate(const PlateText& text, std::vector<PlateRegion> regions, const std::vector<FigureStroke>& strokes,
    std::vector<PlateMark> marks, const PaintRecipe& paint, std::uint64_t packingSeed)
{
    Plate plate = plateWithText(text, std::move(regions));
    DotPackingParameters packing;
    packing.plateRadius = plate.plateRadius;
    packing.seed = packingSeed;
    plate.gap = packing.gap;
    for (const Dot& dot : packDots(packing)) {
        PlateElement element;
        element.centre = { plate.centre.x + dot.x, plate.centre.y + dot.y };
        element.size = dot.radius;
        // There is no break: the last stroke that reaches the dot wins, and a dot that none
        // reaches stays in region 0, the ground.
        for (const FigureStroke& stroke : strokes) {
            if (stroke.skeleton.distanceTo({ dot.x, dot.y }) <= stroke.width / 2)
                element.region = stroke.region;
        }
        plate.elements.push_back(element);
    }
    for (PlateMark& mark : marks)
        mark.centre = { plate.centre.x + mark.centre.x, plate.centre.y + mark.centre.y };
    plate.marks = std::move(marks);
    paintPlate(plate, paint, LightnessBalance::RegionMeans);
    return plate;
}

Plate makeSquarePlate(const PlateText& text, std::vector<PlateRegion> regions, int columns, const std::vector<int>& cellRegions,
    double gapShare, const PaintRecipe& paint)
{
    Plate plate = plateWithText(text, std::move(regions));
    plate.shape = ElementShape::Square;
    // Rounds up, so a part-filled last row counts: 6 cells in 3 columns give (6 + 2) / 3 = 2.
    // columns must not be 0.
    int rows = static_cast<int>((cellRegions.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    double side = 290;
    // The longer direction fills the 290 points and the other is centred: 3 columns by 2 rows have
    // a pitch of 96.7, left 5 and top 53.3.
    double pitch = side / std::max(columns, rows);
    plate.gap = pitch * gapShare;
    double left = plate.centre.x - pitch * columns / 2;
    double top = plate.centre.y - pitch * rows / 2;
    for (std::size_t i = 0; i < cellRegions.size(); ++i) {
        PlateElement element;
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        element.centre = { left + pitch * (column + 0.5), top + pitch * (row + 0.5) };
        element.size = (pitch - plate.gap) / 2;
        element.region = cellRegions[i];
        plate.elements.push_back(element);
    }
    paintPlate(plate, paint, LightnessBalance::GroundSpansRange);
    return plate;
}

}
