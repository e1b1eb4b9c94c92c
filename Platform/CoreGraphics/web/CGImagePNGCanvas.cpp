/*
 * Reads PNG data into canvas pictures and writes pictures out as PNG. Loading checks the chunks
 * and sizes the canvas, but leaves the compressed bytes in the surface and lists it as waiting.
 * Later either decodeWaitingPicturesInBackground hands the waiting pictures to the browser, or
 * completePixels decodes one on the spot because its pixels are needed. A surface with bytes left
 * is unfinished; it is on the list unless its background decoding has begun.
 */
#include "Platform/CoreGraphics/CGImagePNG.h"

#include "Platform/CoreGraphics/CGImagePNGDensity.h"
#include "Platform/CoreGraphics/web/WebCanvasState.h"

#include <cstdlib>
#include <cstring>
#include <optional>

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

// Browsers refuse larger canvases.
constexpr uint32_t maximumSide = 16384;

// PNG stores numbers with the high byte first: 0, 0, 1, 0 reads as 256.
uint32_t bigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void putBigEndian(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

struct PNGLayout {
    int width { 0 };
    int height { 0 };
    bool mayHaveAlpha { false };
    // From a sound pHYs chunk before the pixel data, which the decoder does not report.
    double density { 1 };
};

// The picture's size, density and whether it can hold translucent pixels, if its chunks are sound: each
// within the bytes, critical ones with matching checksums, the header first, then pixel data, and
// the end chunk last. The pixels are decoded later; damage inside them leaves the picture empty.
std::optional<PNGLayout> readLayout(const uint8_t* bytes, size_t length)
{
    PNGLayout layout;
    bool sawHeader = false, sawData = false, sawDensity = false;
    // Starts after the signature. Each chunk takes 12 bytes besides its data: length, type and
    // checksum.
    size_t at = 8;
    while (at + 12 <= length) {
        uint32_t size = bigEndian(bytes + at);
        // Subtracting cannot wrap, as the loop leaves at least 12 bytes; adding a huge size to the
        // position could.
        if (size > length - at - 12)
            return std::nullopt;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* data = type + 4;
        // As the native decoder does, a damaged critical chunk fails the picture; a damaged
        // ancillary one is passed over.
        bool critical = !(type[0] & 0x20);
        // The checksum covers the type and the data but not the length, hence size + 4.
        bool sound = stbiw__crc32(const_cast<uint8_t*>(type), static_cast<int>(size) + 4) == bigEndian(data + size);
        if (!sound && critical)
            return std::nullopt;
        if (!sound) {
            at += size + 12;
            continue;
        }
        if (!sawHeader) {
            if (std::memcmp(type, "IHDR", 4) || size != 13)
                return std::nullopt;
            uint32_t width = bigEndian(data);
            uint32_t height = bigEndian(data + 4);
            if (!width || !height || width > maximumSide || height > maximumSide)
                return std::nullopt;
            layout.width = static_cast<int>(width);
            layout.height = static_cast<int>(height);
            uint8_t colourType = data[9];
            // Types 4 and 6 are grey and colour with an alpha channel; the others can gain
            // transparency through a tRNS chunk.
            layout.mayHaveAlpha = colourType == 4 || colourType == 6;
            sawHeader = true;
        } else if (!std::memcmp(type, "tRNS", 4)) {
            layout.mayHaveAlpha = true;
        } else if (!std::memcmp(type, "pHYs", 4) && size == 9 && !sawData && !sawDensity) {
            // Unit 1 is the metre.
            if (data[8] == 1)
                layout.density = CGImagePNGDensity::fromPixelsPerMetre(bigEndian(data));
            // Set for an unknown unit too: the first sound pHYs chunk decides, and later ones are
            // ignored.
            sawDensity = true;
        } else if (!std::memcmp(type, "IDAT", 4)) {
            sawData = true;
        } else if (!std::memcmp(type, "IEND", 4)) {
            // Whatever follows the end chunk is not looked at.
            return sawData ? std::optional<PNGLayout>(layout) : std::nullopt;
        }
        at += size + 12;
    }
    // The bytes ran out before an end chunk.
    return std::nullopt;
}

// Surfaces whose decoding has not begun. The list does not own them, so a surface must leave it
// before it is deleted.
std::vector<_cairo_surface*>& waitingPictures()
{
    static std::vector<_cairo_surface*> pictures;
    return pictures;
}

// The PNG writer's output callback, with the target vector as context; it appends, so output may
// come in pieces.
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
    // The limit of 1 GiB keeps the lengths within the int that the checksum and the decoder take.
    if (!bytes || length < 8 || std::memcmp(bytes, signature, 8) || length > size_t(1) << 30)
        return nullptr;
    std::optional<PNGLayout> layout = readLayout(bytes, length);
    if (!layout)
        return nullptr;
    auto* surface = new _cairo_surface;
    surface->canvas = WebCanvas::create(layout->width, layout->height);
    // A copy, as decoding happens after the caller's bytes may be gone.
    surface->png.assign(bytes, bytes + length);
    waitingPictures().push_back(surface);
    // Provisional: a file that can hold translucent pixels may have none, so the first look at the
    // pixels settles it.
    surface->alpha = layout->mayHaveAlpha;
    surface->alphaUnknown = layout->mayHaveAlpha;
    return makeRef<CGImage>(surface, static_cast<CGFloat>(layout->density), CGColorSpaceModel::RGB);
}

void completePixels(_cairo_surface& surface)
{
    if (surface.png.empty())
        return;
    std::vector<uint8_t> png;
    // Emptying the surface first marks it as done, so even a failed decoding is not tried again.
    png.swap(surface.png);
    // A waiting picture leaves the list. One already with the browser is decoded here only if that
    // work could be cancelled; otherwise the alpha question stays open for CGImage::hasAlpha.
    if (!surface.decodingInBackground)
        std::erase(waitingPictures(), &surface);
    else if (!WebCanvas::cancelDecoding(surface.canvas))
        return;
    int width = 0, height = 0, channels = 0;
    // Asks for four channels, so grey and palette files arrive as RGBA too.
    stbi_uc* rgba = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    // Compressed data damaged behind sound checksums leaves the picture transparent.
    if (!rgba)
        return;
    // Answered here while the pixels are at hand, which spares hasAlpha a readback from the
    // canvas.
    if (surface.alphaUnknown) {
        bool opaque = true;
        for (size_t i = 3; opaque && i < size_t(width) * size_t(height) * 4; i += 4)
            opaque = rgba[i] == 255;
        surface.alpha = !opaque;
        surface.alphaUnknown = false;
    }
    // The canvas was sized from the header, and the pixels are put only if the decoder found the
    // same size.
    if (width == WebCanvas::width(surface.canvas) && height == WebCanvas::height(surface.canvas))
        WebCanvas::putPixels(surface.canvas, rgba, width, height);
    stbi_image_free(rgba);
}

void decodeWaitingPicturesInBackground()
{
    // The bytes stay in the surface, because completePixels needs them if it cancels the
    // background work.
    for (_cairo_surface* surface : waitingPictures()) {
        surface->decodingInBackground = true;
        WebCanvas::decodePNG(surface->canvas, surface->png.data(), surface->png.size());
    }
    waitingPictures().clear();
}

void forgetPicture(_cairo_surface& surface)
{
    // The same two conditions under which a surface is on the list; for others there is nothing to
    // remove.
    if (!surface.png.empty() && !surface.decodingInBackground)
        std::erase(waitingPictures(), &surface);
}

std::vector<uint8_t> CGImagePNGRepresentation(const CGImage& image)
{
    int width = static_cast<int>(image.width());
    int height = static_cast<int>(image.height());
    std::vector<uint8_t> rgba(image.width() * image.height() * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // pixelAt gives colours not multiplied by alpha, as PNG stores them, and alpha 255 for
            // opaque pictures.
            CGPixel pixel = image.pixelAt(static_cast<size_t>(x), static_cast<size_t>(y));
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * image.width() + static_cast<size_t>(x)) * 4;
            p[0] = pixel.red;
            p[1] = pixel.green;
            p[2] = pixel.blue;
            p[3] = pixel.alpha;
        }
    }
    std::vector<uint8_t> png;
    // A failed write gives an empty result.
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4))
        return {};
    // 33 bytes are the signature (8) and the header chunk (4 + 4 + 13 + 4). At scale 1 no density
    // is written, and readLayout assumes 1 as well.
    if (image.scale() == 1 || png.size() < 33)
        return png;
    // A pHYs chunk after the header records the density.
    uint32_t perMetre = CGImagePNGDensity::pixelsPerMetre(image.scale());
    // Length 9, type, two densities, unit and checksum: 4 + 4 + 9 + 4 = 21 bytes.
    uint8_t chunk[21] = { 0, 0, 0, 9, 'p', 'H', 'Y', 's' };
    putBigEndian(chunk + 8, perMetre);
    putBigEndian(chunk + 12, perMetre);
    chunk[16] = 1;
    // Comes last, as it covers the 13 bytes of type and data filled in above.
    putBigEndian(chunk + 17, stbiw__crc32(chunk + 4, 13));
    // Right behind the header and so before the pixel data, where readLayout accepts it.
    png.insert(png.begin() + 33, chunk, chunk + 21);
    return png;
}
