#pragma once

#include "content/ContentRows.h"

#include <string>

namespace content {

// A picture that the application loads by name from its bundle.
struct BundlePicture {
    std::string fileName;
    PngBytes png;
};

}
