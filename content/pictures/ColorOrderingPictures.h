#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// The colour ordering board: a neutral background for the whole 320 x 480 point screen
// with a well under every slot, the tool bar strip down the left (104 x 480 points) and
// its two buttons (64 x 64 points): back and show the result.
void drawColorOrderingPictures(std::vector<BundlePicture>& pictures);

}
