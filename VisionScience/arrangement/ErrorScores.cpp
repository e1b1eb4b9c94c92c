/*
 * Scores an order by the colour-index steps between neighbouring slots. The board's score sums
 * over pairs of slots, while block errors are filed under the colour in the slot, so that an error
 * can be tied to a hue.
 */
#include "VisionScience/arrangement/ErrorScores.h"

#include <cassert>
#include <cstdlib>

namespace vision::arrangement {

std::int32_t boardScore(const BoardOrder& order)
{
    // The pair of slots 7 and 8 and those with a fixed end do not count.
    constexpr int lastCountedSlot = 6;
    std::int32_t score = 0;
    for (const RowOrder& row : order) {
        for (int slot = firstMovableSlot; slot <= lastCountedSlot; ++slot)
            score += std::abs(colourIndexInSlot(row, slot + 1) - colourIndexInSlot(row, slot)) - 1;
    }
    return score;
}

BlockErrors blockErrors(const BoardOrder& order)
{
    // A repeated colour would overwrite its own entry, and an index of 0 or 9 would fall outside
    // the row.
    assert(isPermutationOfMovableColours(order));
    BlockErrors errors {};
    for (int row = 0; row < rowCount; ++row) {
        const RowOrder& colours = order[static_cast<std::size_t>(row)];
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot) {
            int here = colourIndexInSlot(colours, slot);
            // In a row starting 2, 1, 3, colour 2 gets |2 - 0| + |1 - 2| - 2 = 1.
            int error = std::abs(here - colourIndexInSlot(colours, slot - 1)) + std::abs(colourIndexInSlot(colours, slot + 1) - here) - 2;
            errors[static_cast<std::size_t>(row)][static_cast<std::size_t>(here - 1)] = error;
        }
    }
    return errors;
}

std::int32_t totalErrorScore(const BlockErrors& errors)
{
    std::int32_t total = 0;
    for (const auto& row : errors) {
        for (std::int32_t error : row)
            total += error;
    }
    return total;
}

}
