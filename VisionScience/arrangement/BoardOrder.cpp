/*
 * Builds the solved board and checks that each row of an order is a rearrangement of the movable
 * colour indices.
 */
#include "VisionScience/arrangement/BoardOrder.h"

namespace vision::arrangement {

BoardOrder trueBoardOrder()
{
    BoardOrder order {};
    for (RowOrder& row : order) {
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot)
            row[static_cast<std::size_t>(slot - firstMovableSlot)] = slot;
    }
    return order;
}

bool isPermutationOfMovableColours(const BoardOrder& order)
{
    for (const RowOrder& row : order) {
        std::array<bool, slotCount> seen {};
        for (int colourIndex : row) {
            // The range test comes first because it keeps the index into seen within bounds. Eight
            // values in range without a repeat must be all eight.
            if (colourIndex < firstMovableSlot || colourIndex > lastMovableSlot || seen[static_cast<std::size_t>(colourIndex)])
                return false;
            seen[static_cast<std::size_t>(colourIndex)] = true;
        }
    }
    return true;
}

}
