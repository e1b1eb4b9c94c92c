#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// White glyphs for the green toolbars, 24 x 24 points each: play and pause, home, list,
// previous and next, back, and settings.
void drawToolbarGlyphs(std::vector<BundlePicture>& pictures);

}
