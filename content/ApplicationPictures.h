#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// Every picture the application names in its code and layouts: the Snellen chart,
// the home menu's entries, the About screen's icons, the toolbar glyphs, the chart settings' drawing, the colour
// ordering board and the desktop icon.
std::vector<BundlePicture> drawApplicationPictures();

}
