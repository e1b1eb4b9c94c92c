/*
 * Makes one row for each plate in catalogue order, rendering the plate at two heights and copying
 * its key, kind and texts.
 */
#include "content/plates/ColorTestPlates.h"

#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRenderer.h"

namespace content {

namespace {

// The full picture fits the page above the bars; the icon matches a list row.
constexpr double pictureHeight = 300;
constexpr double iconHeight = 60;

}

std::vector<ColorTestRow> drawColorTestPlates()
{
    std::vector<ColorTestRow> rows;
    for (const plates::Plate& plate : plates::allPlates()) {
        ColorTestRow row;
        row.pk = plate.pk;
        row.image = plates::renderPlate(plate, pictureHeight);
        row.icon = plates::renderPlate(plate, iconHeight);
        // The row holds the kind's bare number, so renumbering the kinds changes what the rows
        // say.
        row.type = static_cast<int>(plate.kind);
        row.correctAnswer = plate.correctAnswer;
        row.description = plate.description;
        row.key = plate.key;
        rows.push_back(std::move(row));
    }
    return rows;
}

}
