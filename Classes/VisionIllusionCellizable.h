#pragma once

#include "Classes/PictureCellizable.h"

// A row of the illusion index; its title is the illusion's title.
class VisionIllusionCellizable final : public PictureCellizable { };
