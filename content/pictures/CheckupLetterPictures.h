#pragma once

#include "content/BundlePicture.h"

#include <string>
#include <vector>

namespace content {

// The check-up's acuity letters: each Sloan letter alone, black on transparent, as large as the
// check-up's top line (logMAR 1.0, 50 points) at four pixels per point, so that the screen only
// ever draws it smaller.
void drawCheckupLetterPictures(std::vector<BundlePicture>& pictures);

std::string checkupLetterFileName(char letter);

}
