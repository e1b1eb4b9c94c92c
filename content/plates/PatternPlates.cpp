#include "content/plates/Glyphs.h"
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

#include <cstdlib>

namespace content::plates {

using namespace recipes;

namespace {

constexpr int gridSize = 9;

// A 9 x 9 grid with a 5 x 7 block digit in its middle.
std::vector<int> gridWithDigit(char digit)
{
    std::vector<int> cells(gridSize * gridSize, 0);
    const auto& rows = blockDigit(digit);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                cells[static_cast<std::size_t>((row + 1) * gridSize + column + 2)] = 1;
        }
    }
    return cells;
}

// A 9 x 9 grid with the outline of a diamond around its centre.
std::vector<int> gridWithDiamond()
{
    std::vector<int> cells(gridSize * gridSize, 0);
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            if (std::abs(row - 4) + std::abs(column - 4) == 3)
                cells[static_cast<std::size_t>(row * gridSize + column)] = 1;
        }
    }
    return cells;
}

std::vector<int> oneOdd(int count, int odd)
{
    std::vector<int> cells(static_cast<std::size_t>(count), 0);
    cells[static_cast<std::size_t>(odd)] = 1;
    return cells;
}

}

std::vector<Plate> gridPlates(int pk)
{
    std::vector<Plate> plates;
    auto add = [&](std::string answer, std::string description, std::vector<PlateRegion> regions, int columns,
                   const std::vector<int>& cells, PaintRecipe paint) {
        paint.seed = 1000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeSquarePlate({ pk, PlateKind::Grid, std::move(answer), std::move(description) }, std::move(regions), columns, cells,
            0.1, paint));
        ++pk;
    };

    add("3 (everyone sees 3)",
        "A demonstration grid that everyone should read: some of the squares form a number. If you cannot see 3, check the screen's brightness before going on.",
        { groundRegion(), everyone("3") }, gridSize, gridWithDigit('3'), demonstrationPaint(rgb(214, 200, 160), rgb(70, 96, 140), 0));
    add("5 (red-green deficiency: nothing)",
        "Screens for red-green colour deficiency, the protan type in particular: some squares form a number. If every square looks alike apart from its lightness, your red-green colour vision may be weak.",
        { groundRegion(), vanishing("5", Deficiency::Protan) }, gridSize, gridWithDigit('5'),
        confusionPaint(rgb(170, 150, 70), Deficiency::Protan, 20, +1, 0));
    add("A diamond (red-green deficiency: nothing)",
        "Screens for red-green colour deficiency, the deutan type in particular: some squares form a shape. If you see no shape, your red-green colour vision may be weak.",
        { groundRegion(), vanishing("diamond", Deficiency::Deutan) }, gridSize, gridWithDiamond(),
        confusionPaint(rgb(160, 150, 95), Deficiency::Deutan, 20, -1, 0));
    add("The square in row 2, column 4 (blue-yellow deficiency: no square stands out)",
        "Screens for blue-yellow (tritan) colour deficiency: one square differs in colour from the rest. If none stands out, your blue-yellow colour vision may be weak.",
        { groundRegion(), vanishing("odd square", Deficiency::Tritan) }, 5, oneOdd(25, 8),
        confusionPaint(rgb(150, 150, 135), Deficiency::Tritan, 20, +1, 0));
    return plates;
}

std::vector<Plate> boxPlates(int pk)
{
    std::vector<Plate> plates;
    // Three boxes in each of two rows; the answer names the odd one by its place.
    auto add = [&](std::string answer, std::string description, PlateRegion odd, int oddBox, PaintRecipe paint) {
        paint.seed = 2000 + static_cast<std::uint64_t>(pk);
        plates.push_back(makeSquarePlate({ pk, PlateKind::Boxes, std::move(answer), std::move(description) },
            { groundRegion(), std::move(odd) }, 3, oneOdd(6, oddBox), 0.12, paint));
        ++pk;
    };
    const std::string screening = " If no box differs in colour from the others (their lightness varies and does not count), your %s colour vision may be weak.";
    auto withKind = [&](const std::string& intro, const std::string& kind) { return filledIn(intro + screening, kind); };

    add("The top-left box (everyone sees it)",
        "A demonstration: one box differs from the others in colour and lightness, and everyone should find it. Each of the next plates has one box that differs in colour only.",
        everyone("odd box"), 0, demonstrationPaint(rgb(200, 200, 196), rgb(60, 78, 120), 0));
    add("The bottom-right box (red-green deficiency: cannot tell)", withKind("Screens for red-green deficiency, the protan type in particular: one box differs in colour.", "red-green"),
        vanishing("odd box", Deficiency::Protan), 5, confusionPaint(rgb(165, 150, 90), Deficiency::Protan, 20, +1, 0));
    add("The top-middle box (red-green deficiency: cannot tell)", withKind("Screens for red-green deficiency, the deutan type in particular: one box differs in colour.", "red-green"),
        vanishing("odd box", Deficiency::Deutan), 1, confusionPaint(rgb(160, 150, 100), Deficiency::Deutan, 20, -1, 0));
    add("The bottom-left box (blue-yellow deficiency: cannot tell)", withKind("Screens for blue-yellow (tritan) deficiency: one box differs in colour.", "blue-yellow"),
        vanishing("odd box", Deficiency::Tritan), 3, confusionPaint(rgb(150, 150, 140), Deficiency::Tritan, 20, -1, 0));
    add("The top-right box (red-green deficiency, even mild: cannot tell)",
        withKind("A harder plate with a smaller difference, for milder red-green deficiency: one box differs in colour.", "red-green"),
        vanishing("odd box", Deficiency::Protan), 2, confusionPaint(rgb(165, 150, 90), Deficiency::Protan, 11, +1, 0));
    return plates;
}

}
