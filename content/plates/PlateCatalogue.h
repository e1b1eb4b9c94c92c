#pragma once

#include "content/plates/Plate.h"

#include <vector>

namespace content::plates {

// Every plate of the gallery, each kind in the order a person should meet them;
// PK runs on across the kinds from `firstPk`.
std::vector<Plate> gridPlates(int firstPk);
std::vector<Plate> boxPlates(int firstPk);
std::vector<Plate> tracePlates(int firstPk);
std::vector<Plate> numberPlates(int firstPk);
std::vector<Plate> graphicPlates(int firstPk);

std::vector<Plate> allPlates();

}
