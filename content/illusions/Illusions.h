#pragma once

#include "content/ContentRows.h"

#include <vector>

namespace content {

// The rows of the illusion gallery: every picture drawn at twice its size in points,
// with its icon for the index list.
std::vector<IllusionRow> drawIllusions();

}
