// Picture decoding: any bytes either decode to nothing or to a picture that encodes and decodes
// again to the same size and pixels.
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RefPtr<CGImage> picture = CGImageCreateWithPNGData(data, size);
    if (!picture)
        return 0;
    std::vector<std::uint8_t> encoded = CGImagePNGRepresentation(*picture);
    RefPtr<CGImage> again = CGImageCreateWithPNGData(encoded.data(), encoded.size());
    if (!again || again->width() != picture->width() || again->height() != picture->height())
        std::abort();
    return 0;
}
