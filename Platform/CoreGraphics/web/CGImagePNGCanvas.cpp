#include "Platform/CoreGraphics/CGImagePNG.h"

#include "Platform/CoreGraphics/web/WebCanvasState.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

constexpr double metresPerInch = 0.0254;
constexpr double pointsPerInch = 72;
constexpr uint32_t pixelsPerMetreAtDoubleDensity = 5669;

uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The density recorded in the pHYs chunk, which the decoder does not report.
double densityFromPhysicalSize(const uint8_t* bytes, size_t length)
{
    size_t at = 8;
    while (at + 12 <= length) {
        uint32_t size = bigEndian(bytes + at);
        const uint8_t* type = bytes + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || size > length - at - 12)
            break;
        if (std::memcmp(type, "pHYs", 4) == 0 && size == 9) {
            uint32_t xPerMetre = bigEndian(bytes + at + 8);
            if (bytes[at + 16] != 1 || !xPerMetre)
                return 1;
            double density = std::round(xPerMetre * metresPerInch / pointsPerInch);
            return density >= 1 ? density : 1;
        }
        at += size + 12;
    }
    return 1;
}

void appendBytes(void* context, void* data, int size)
{
    auto* output = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    output->insert(output->end(), bytes, bytes + size);
}

} // namespace

RefPtr<CGImage> CGImageCreateWithPNGData(const uint8_t* bytes, size_t length)
{
    static const uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (!bytes || length < 8 || std::memcmp(bytes, signature, 8) || length > size_t(1) << 30)
        return nullptr;
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes, static_cast<int>(length), &width, &height, &channels, 4);
    if (!rgba)
        return nullptr;
    bool opaque = true;
    for (size_t i = 3; opaque && i < size_t(width) * size_t(height) * 4; i += 4)
        opaque = rgba[i] == 255;
    auto* surface = new _cairo_surface;
    surface->canvas = WebCanvas::create(width, height);
    surface->alpha = !opaque;
    WebCanvas::putPixels(surface->canvas, rgba, width, height);
    stbi_image_free(rgba);
    return makeRef<CGImage>(surface, static_cast<CGFloat>(densityFromPhysicalSize(bytes, length)), CGColorSpaceModel::RGB);
}

std::vector<uint8_t> CGImagePNGRepresentation(const CGImage& image)
{
    int width = static_cast<int>(image.width());
    int height = static_cast<int>(image.height());
    std::vector<uint8_t> rgba(image.width() * image.height() * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            CGPixel pixel = image.pixelAt(static_cast<size_t>(x), static_cast<size_t>(y));
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * image.width() + static_cast<size_t>(x)) * 4;
            p[0] = pixel.red;
            p[1] = pixel.green;
            p[2] = pixel.blue;
            p[3] = pixel.alpha;
        }
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4))
        return {};
    if (image.scale() == 1 || png.size() < 33)
        return png;
    // A pHYs chunk after the header records the density.
    uint32_t perMetre = image.scale() == 2 ? pixelsPerMetreAtDoubleDensity : static_cast<uint32_t>(std::lround(image.scale() * pointsPerInch / metresPerInch));
    uint8_t chunk[21] = { 0, 0, 0, 9, 'p', 'H', 'Y', 's' };
    for (int i = 0; i < 2; ++i) {
        chunk[8 + i * 4] = static_cast<uint8_t>(perMetre >> 24);
        chunk[9 + i * 4] = static_cast<uint8_t>(perMetre >> 16);
        chunk[10 + i * 4] = static_cast<uint8_t>(perMetre >> 8);
        chunk[11 + i * 4] = static_cast<uint8_t>(perMetre);
    }
    chunk[16] = 1;
    uint32_t crc = stbiw__crc32(chunk + 4, 13);
    chunk[17] = static_cast<uint8_t>(crc >> 24);
    chunk[18] = static_cast<uint8_t>(crc >> 16);
    chunk[19] = static_cast<uint8_t>(crc >> 8);
    chunk[20] = static_cast<uint8_t>(crc);
    png.insert(png.begin() + 33, chunk, chunk + 21);
    return png;
}
