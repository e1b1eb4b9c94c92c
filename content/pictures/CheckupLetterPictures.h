#pragma once

#include "content/BundlePicture.h"

#include <string>
#include <vector>

namespace content {

// The check-up's acuity letters: each Sloan letter alone, black on transparent, 100 points high
// at two pixels per point, drawn smaller at each line's size.
void drawCheckupLetterPictures(std::vector<BundlePicture>& pictures);

std::string checkupLetterFileName(char letter);

}
