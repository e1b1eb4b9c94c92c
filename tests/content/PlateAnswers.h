#pragma once

#include "content/plates/Plate.h"

#include <string>
#include <vector>

// The answer a viewer gives on a plate from the regions it sees, as the answer pad
// would send it: the labels of the regions seen, or for a transformed figure the whole
// figure when both parts are seen and the part kept when only it is seen.
std::string answerFromSeenRegions(const content::plates::Plate&, const std::vector<bool>& seen);
