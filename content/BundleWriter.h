#pragma once

#include "content/BundlePicture.h"
#include "content/ContentRows.h"
#include "Platform/Foundation/NSResult.h"

#include <string>
#include <vector>

namespace content {

// Writes `bytes` beside `path` and renames the file into place.
NSResult<void> writeFileAtomically(const std::string& path, const PngBytes& bytes);

// Writes the pictures and the content database into `folder`, creating it if needed.
NSResult<void> writeBundle(const std::string& folder, const std::vector<BundlePicture>& pictures,
    const std::vector<IllusionRow>& illusions, const std::vector<ColorTestRow>& plates);

}
