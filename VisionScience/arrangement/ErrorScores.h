#pragma once

#include "VisionScience/arrangement/BoardOrder.h"

#include <cstdint>

// The two scores of an arrangement.
namespace vision::arrangement {

// The board's own score: per row, how far each neighbouring pair of slots 1 and 2 to 6 and 7 is
// from one colour step apart. Rows in order either way round, or shifted round by one, score 0.
std::int32_t boardScore(const BoardOrder&);

// The error of each movable block, by row and colour index 1 to 8 (element colour index - 1): the
// sum of its colour-index differences to the blocks on its two sides, the fixed ends included,
// minus 2. Every block in its place has error 0.
using BlockErrors = std::array<std::array<std::int32_t, movableCount>, rowCount>;
BlockErrors blockErrors(const BoardOrder&);

// The total error score: the sum of all block errors, 0 only for the true order.
std::int32_t totalErrorScore(const BlockErrors&);

}
