#pragma once

#include "content/BundlePicture.h"

#include <vector>

namespace content {

// The chart settings screen: a 280 x 110 point drawing of an eye, the phone with the
// chart on it, and the measured distance between them, for the text that gives the
// distance to sit at.
void drawChartSettingsPictures(std::vector<BundlePicture>& pictures);

}
