#pragma once

#include "Classes/PictureCellizable.h"

// A row of the plate index; its title is the plate's description.
class ColorTestCellizable final : public PictureCellizable { };
