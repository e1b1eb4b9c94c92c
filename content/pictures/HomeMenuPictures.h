#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// The home menu: a background for the 320 x 460 point screen, a 32 x 32 point About
// badge and, for each of the four tests, a 100 x 100 point entry picture with its lit
// (pressed) twin.
void drawHomeMenuPictures(std::vector<BundlePicture>& pictures);

}
