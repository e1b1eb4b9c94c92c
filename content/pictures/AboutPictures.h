#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// The About screen: the application icon (72 x 72 points) and the five promotion
// icons of the maker's other applications (57 x 57 points each).
void drawAboutPictures(std::vector<BundlePicture>& pictures);

}
