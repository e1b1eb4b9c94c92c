/*
 * Appends the colour, shape and other lists to one vector in that order, so lengthening an earlier
 * list shifts every later illusion's position.
 */
#include "content/illusions/IllusionCatalogue.h"

#include "content/illusions/ColorIllusions.h"
#include "content/illusions/OtherIllusions.h"
#include "content/illusions/ShapeIllusions.h"

namespace content::illusions {

std::vector<IllusionEntry> illusionCatalogue()
{
    std::vector<IllusionEntry> catalogue;
    for (auto kind : { colorIllusions(), shapeIllusions(), otherIllusions() })
        catalogue.insert(catalogue.end(), kind.begin(), kind.end());
    return catalogue;
}

}
