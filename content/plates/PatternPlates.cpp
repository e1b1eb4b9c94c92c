/*
 * Builds the plates made of square cells: grids where some cells form a digit or one stands out,
 * and sets of six boxes with an odd one. A cell holds a region index, 0 for the ground and 1 for
 * the figure, and makeSquarePlate lays the cells out row by row. gridPlates and boxPlates each
 * have an add lambda that sets the seed, builds the plate and counts pk up. The one in boxPlates
 * also writes the key's answers from the odd box's index, replacing the word its callers pass.
 */
#include "content/plates/Glyphs.h"
#include "content/plates/PlateBuilders.h"
#include "content/plates/PlateCatalogue.h"
#include "content/plates/PlateRecipes.h"

#include <cstdlib>

namespace content::plates {

using namespace recipes;

namespace {

// The digit is 5 wide and 7 high, which leaves 2 columns at each side and 1 row above and below;
// the offsets in gridWithDigit rest on that.
constexpr int gridSize = 9;

// A 9 x 9 grid with a 5 x 7 block digit in its middle.
std::vector<int> gridWithDigit(char digit)
{
    std::vector<int> cells(gridSize * gridSize, 0);
    const auto& rows = blockDigit(digit);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // 0x10 is the highest of five bits: column 0 tests it and column 4 tests 0x01. The
            // digit's top left cell has index (0 + 1) * 9 + 0 + 2 = 11, its bottom right one 7 * 9
            // + 4 + 2 = 69.
            if (rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                cells[static_cast<std::size_t>((row + 1) * gridSize + column + 2)] = 1;
        }
    }
    return cells;
}

// odd counts from 0 and must be below count, as the index is not checked.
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
    auto add = [&](std::string answer, std::string description, PlateAnswerKey key, std::vector<PlateRegion> regions, int columns,
                   const std::vector<int>& cells, PaintRecipe paint) {
        paint.seed = 1000 + static_cast<std::uint64_t>(pk);
        // With nine columns the pitch is 290 / 9 = 32.2 points, and a gap share of 0.1 leaves
        // squares 29 points across.
        plates.push_back(makeSquarePlate({ pk, PlateKind::Grid, std::move(answer), std::move(description), std::move(key) }, std::move(regions),
            columns, cells, 0.1, paint));
        ++pk;
    };

    add("3 (everyone sees 3)",
        "A demonstration grid that everyone should read: some of the squares form a number. If you cannot see 3, check the screen's brightness before going on.",
        everyoneReads(AnswerPad::Digits, "3"), { groundRegion(), everyone("3") }, gridSize, gridWithDigit('3'),
        demonstrationPaint(rgb(214, 200, 160), rgb(70, 96, 140), 0));
    add("5 (protan deficiency: nothing)",
        "Screens for the protan type of red-green deficiency: some squares form a number. If every square looks alike apart from its lightness, your red-green colour vision may be weak.",
        lostTo(Deficiency::Protan, AnswerPad::Digits, "5"), { groundRegion(), vanishing("5", Deficiency::Protan) }, gridSize, gridWithDigit('5'),
        confusionPaint(rgb(170, 150, 70), Deficiency::Protan, 20, +1, 0));
    add("2 (deutan deficiency: nothing)",
        "Screens for the deutan type of red-green deficiency: some squares form a number. If you see no number, your red-green colour vision may be weak.",
        lostTo(Deficiency::Deutan, AnswerPad::Digits, "2"), { groundRegion(), vanishing("2", Deficiency::Deutan) }, gridSize, gridWithDigit('2'),
        confusionPaint(rgb(160, 150, 95), Deficiency::Deutan, 20, -1, 0));
    // Box numbers start at 1 and indices at 0: index 8 in rows of 5 gives 8 / 5 = 1 and 8 % 5 = 3,
    // thus row 2, column 4, box 9. The key, the region's label, the answer text and the call of
    // oneOdd have to change together.
    PlateAnswerKey oddSquare = lostTo(Deficiency::Tritan, AnswerPad::Boxes, "Box 9");
    oddSquare.boxCount = 25;
    add("The square in row 2, column 4 (blue-yellow deficiency: no square stands out)",
        "Screens for blue-yellow (tritan) colour deficiency: one square differs in colour from the rest. If none stands out, your blue-yellow colour vision may be weak.",
        oddSquare, { groundRegion(), vanishing("Box 9", Deficiency::Tritan) }, 5, oneOdd(25, 8),
        confusionPaint(tritanMiddle(), Deficiency::Tritan, 13, +1, 0));
    return plates;
}

std::vector<Plate> boxPlates(int pk)
{
    std::vector<Plate> plates;
    // Three boxes in each of two rows; the answer names the odd one by its place,
    // and the answer pad by its number, counted along the rows.
    auto add = [&](std::string answer, std::string description, PlateAnswerKey key, Deficiency target, RegionRole role, int oddBox, PaintRecipe paint) {
        paint.seed = 2000 + static_cast<std::uint64_t>(pk);
        std::string box = "Box " + std::to_string(oddBox + 1);
        key.normal = box;
        // The callers' "odd" gives way to the real box, "Box 6" when oddBox is 5. An empty answer
        // stands for a viewer who finds no odd box, so it stays empty.
        for (std::string* read : { &key.protan, &key.deutan, &key.tritan }) {
            if (!read->empty())
                *read = box;
        }
        // Must agree with the six cells given to oneOdd, which three columns turn into two rows.
        key.boxCount = 6;
        plates.push_back(makeSquarePlate({ pk, PlateKind::Boxes, std::move(answer), std::move(description), std::move(key) },
            { groundRegion(), { box, box, role, target } }, 3, oneOdd(6, oddBox), 0.12, paint));
        ++pk;
    };
    // Starts with a space because withKind puts it straight after the intro's full stop.
    const std::string screening = " If no box differs in colour from the others (their lightness varies and does not count), your %s colour vision may be weak.";
    auto withKind = [&](const std::string& intro, const std::string& kind) { return filledIn(intro + screening, kind); };

    add("The top-left box (everyone sees it)",
        "A demonstration: one box differs from the others in colour and lightness, and everyone should find it. Each of the next plates has one box that differs in colour only.",
        everyoneReads(AnswerPad::Boxes, "odd"), Deficiency::Protan, RegionRole::Everyone, 0, demonstrationPaint(rgb(200, 200, 196), rgb(60, 78, 120), 0));
    add("The bottom-right box (protan deficiency: cannot tell)", withKind("Screens for the protan type of red-green deficiency: one box differs in colour.", "red-green"),
        lostTo(Deficiency::Protan, AnswerPad::Boxes, "odd"), Deficiency::Protan, RegionRole::Vanishing, 5,
        confusionPaint(rgb(165, 150, 90), Deficiency::Protan, 20, +1, 0));
    add("The top-middle box (deutan deficiency: cannot tell)", withKind("Screens for the deutan type of red-green deficiency: one box differs in colour.", "red-green"),
        lostTo(Deficiency::Deutan, AnswerPad::Boxes, "odd"), Deficiency::Deutan, RegionRole::Vanishing, 1,
        confusionPaint(rgb(160, 150, 100), Deficiency::Deutan, 20, -1, 0));
    add("The bottom-left box (blue-yellow deficiency: cannot tell)", withKind("Screens for blue-yellow (tritan) deficiency: one box differs in colour.", "blue-yellow"),
        lostTo(Deficiency::Tritan, AnswerPad::Boxes, "odd"), Deficiency::Tritan, RegionRole::Vanishing, 3,
        confusionPaint(tritanMiddle(), Deficiency::Tritan, 13, -1, 0));
    // Same target and sign as the top-middle box, with a difference of 13 in place of 20.
    add("The top-right box (deutan deficiency: cannot tell; mild: often cannot tell)",
        withKind("A harder plate with a smaller difference, for milder deficiency of the deutan type: one box differs in colour.", "red-green"),
        lostTo(Deficiency::Deutan, AnswerPad::Boxes, "odd"), Deficiency::Deutan, RegionRole::Vanishing, 2,
        confusionPaint(rgb(165, 150, 90), Deficiency::Deutan, 13, -1, 0));
    return plates;
}

}
