#pragma once

#include "content/illusions/IllusionEntry.h"

#include <vector>

namespace content::illusions {

// Illusions of size, length, angle and straightness, in gallery order.
std::vector<IllusionEntry> shapeIllusions();

// The two equal shafts of the Müller-Lyer figure alone, without their fins.
void drawMullerLyerShafts(cairo_t*);

}
