#pragma once

#include "content/illusions/IllusionEntry.h"

#include <vector>

namespace content::illusions {

// Every illusion of the gallery, colour first, then shape, then the others.
// An illusion's key in the database is its position here plus one.
std::vector<IllusionEntry> illusionCatalogue();

}
