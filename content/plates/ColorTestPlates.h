#pragma once

#include "content/ContentRows.h"

#include <vector>

namespace content {

// The colour-vision plates, drawn at 2 pixels per point, with their icons and texts:
// the rows of COLOR_TEST_IMAGES.
std::vector<ColorTestRow> drawColorTestPlates();

}
