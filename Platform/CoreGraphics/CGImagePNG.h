#pragma once

#include "Platform/CoreGraphics/CGImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Decodes PNG bytes. The density comes from the pHYs chunk (5669 pixels per metre, 144 dpi,
// is 2 pixels per point; without one, 1). Nothing for empty, truncated or undecodable bytes.
RefPtr<CGImage> CGImageCreateWithPNGData(const uint8_t* bytes, size_t length);

// Encodes a picture as PNG, recording its density in a pHYs chunk when it is not 1.
std::vector<uint8_t> CGImagePNGRepresentation(const CGImage&);
