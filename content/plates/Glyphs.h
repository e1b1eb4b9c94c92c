#pragma once

#include "content/plates/Skeleton.h"

#include <array>
#include <string>

// The figures of the plates, drawn from the plates' own stroke skeletons rather than
// from a font, so every plate is the same on every machine.
namespace content::plates {

enum class PlateShape { Circle, Cross, Triangle, Square };

// A row of digits whose strokes are centred on (0, 0) and `height` points high; a
// space keeps a digit's place empty, to draw the digits of one number apart.
// The digits 3, 6 and 9 are drawn on the two loops of the 8, so that each of them
// is part of an 8: a transformation plate can hide the rest.
Skeleton numberSkeleton(const std::string& digits, double height);

// A shape `size` points across, centred on (0, 0).
Skeleton shapeSkeleton(PlateShape, double size);

// A digit as 5 columns x 7 rows of cells, for the grid plates; rows top to bottom,
// the highest bit of each row the leftmost cell.
const std::array<unsigned char, 7>& blockDigit(char digit);

}
