/*
 * Joins the plates of five kinds into one list, starting each kind's numbers one past the count
 * gathered before it.
 */
#include "content/plates/PlateCatalogue.h"

namespace content::plates {

std::vector<Plate> allPlates()
{
    std::vector<Plate> plates;
    for (auto kind : { gridPlates, boxPlates, tracePlates, numberPlates, graphicPlates }) {
        std::vector<Plate> more = kind(static_cast<int>(plates.size()) + 1);
        plates.insert(plates.end(), more.begin(), more.end());
    }
    return plates;
}

}
