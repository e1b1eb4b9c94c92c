#pragma once

#include "VisionScience/arrangement/BoardColours.h"

#include <array>

namespace vision::arrangement {

// How a person left the board: the colour index (1 to 8) of the block in each movable slot, row by
// row, slot 1 first. The fixed ends of every row are colour indices 0 and 9.
using RowOrder = std::array<int, movableCount>;
using BoardOrder = std::array<RowOrder, rowCount>;

// Every row in its true order, 1 to 8.
BoardOrder trueBoardOrder();

// Each row holds every colour index 1 to 8 once.
bool isPermutationOfMovableColours(const BoardOrder&);

// The colour index in a slot 0 to 9 of a row, the fixed ends included.
inline int colourIndexInSlot(const RowOrder& row, int slot)
{
    if (slot < firstMovableSlot)
        return 0;
    if (slot > lastMovableSlot)
        return lastColourIndex;
    return row[static_cast<std::size_t>(slot - firstMovableSlot)];
}

}
