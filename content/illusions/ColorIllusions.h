#pragma once

#include "content/illusions/IllusionEntry.h"

#include <vector>

namespace content::illusions {

// Illusions of lightness and colour, in gallery order.
std::vector<IllusionEntry> colorIllusions();

}
