#pragma once

#include "content/illusions/IllusionEntry.h"

#include <vector>

namespace content::illusions {

// Grids, apparent motion, impossible and ambiguous figures, afterimages and fading, in gallery order.
std::vector<IllusionEntry> otherIllusions();

}
