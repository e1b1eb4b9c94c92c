#include "content/PngWriter.h"

#include "Platform/CoreGraphics/CGImagePNGDensity.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace content {

namespace {

constexpr std::size_t largestPalette = 256;

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) { }

// Cairo stores premultiplied native-endian 0xAARRGGBB words; PNG wants straight RGBA bytes.
void convertRow(const unsigned char* source, unsigned char* target, int width, bool hasAlpha)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source + 4 * x, sizeof pixel);
        unsigned alpha = hasAlpha ? (pixel >> 24) & 0xff : 0xff;
        unsigned channels[3] = { (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff };
        unsigned char* out = target + (hasAlpha ? 4 : 3) * x;
        for (int c = 0; c < 3; ++c) {
            unsigned value = channels[c];
            if (alpha == 0)
                value = 0;
            else if (alpha != 0xff)
                value = (value * 0xff + alpha / 2) / alpha;
            out[c] = static_cast<unsigned char>(value > 0xff ? 0xff : value);
        }
        if (hasAlpha)
            out[3] = static_cast<unsigned char>(alpha);
    }
}

bool everyPixelOpaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t all = 0xffffffffu;
        std::uint32_t pixel;
        for (int x = 0; x < width; ++x) {
            std::memcpy(&pixel, data + static_cast<std::size_t>(stride) * y + 4 * static_cast<std::size_t>(x), 4);
            all &= pixel;
        }
        if (all >> 24 != 0xff)
            return false;
    }
    return true;
}

// A picture of few colours as indices into its palette of straight RGBA colours.
struct PalettePicture {
    std::vector<std::uint32_t> colours; // 0xRRGGBBAA
    std::vector<unsigned char> indices;
    int bitDepth { 8 };
    int translucentColours { 0 };
};

std::uint32_t straightColour(const unsigned char* pixel, bool hasAlpha)
{
    return std::uint32_t(pixel[0]) << 24 | std::uint32_t(pixel[1]) << 16 | std::uint32_t(pixel[2]) << 8 | (hasAlpha ? pixel[3] : 0xffu);
}

// Answers false when the picture has more colours than a palette holds. The palette is ordered
// from the picture's own content alone, so the same picture always gives the same file.
bool makePalette(const std::vector<unsigned char>& pixels, std::size_t count, bool hasAlpha, PalettePicture& palette)
{
    const std::size_t pixelBytes = hasAlpha ? 4 : 3;
    std::unordered_map<std::uint32_t, std::size_t> uses;
    std::uint32_t previous = 0;
    std::size_t* previousUses = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t colour = straightColour(pixels.data() + pixelBytes * i, hasAlpha);
        // Runs of one colour are the rule in drawn pictures: skip the lookup for them.
        if (previousUses && colour == previous) {
            ++*previousUses;
            continue;
        }
        previousUses = &uses[colour];
        ++*previousUses;
        previous = colour;
        if (uses.size() > largestPalette)
            return false;
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> ordered(uses.begin(), uses.end());
    // Translucent colours first, so that the transparency chunk stops at the last of them; then
    // the most used first.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        bool aOpaque = (a.first & 0xff) == 0xff, bOpaque = (b.first & 0xff) == 0xff;
        if (aOpaque != bOpaque)
            return bOpaque;
        if (a.second != b.second)
            return a.second > b.second;
        return a.first < b.first;
    });
    std::unordered_map<std::uint32_t, unsigned char> indexOf;
    palette.colours.clear();
    palette.translucentColours = 0;
    for (const auto& [colour, used] : ordered) {
        indexOf[colour] = static_cast<unsigned char>(palette.colours.size());
        palette.colours.push_back(colour);
        if ((colour & 0xff) != 0xff)
            ++palette.translucentColours;
    }
    const std::size_t size = palette.colours.size();
    palette.bitDepth = size <= 2 ? 1 : size <= 4 ? 2 : size <= 16 ? 4 : 8;
    palette.indices.resize(count);
    unsigned char previousIndex = indexOf[previous = straightColour(pixels.data(), hasAlpha)];
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t colour = straightColour(pixels.data() + pixelBytes * i, hasAlpha);
        if (colour != previous) {
            previous = colour;
            previousIndex = indexOf[colour];
        }
        palette.indices[i] = previousIndex;
    }
    return true;
}

}

PngBytes encodePng(cairo_surface_t* surface, int scale, PngColours colours)
{
    PngBytes bytes;
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return bytes;
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return bytes;
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0 || scale <= 0)
        return bytes;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A picture whose every pixel is opaque is written without alpha: a quarter less to inflate
    // and a surface that draws as a copy once decoded.
    // Volatile: it is read again after libpng's setjmp.
    const volatile bool hasAlpha = format == CAIRO_FORMAT_ARGB32 && !everyPixelOpaque(data, width, height, stride);

    // Everything with a destructor is built before libpng can jump back on an error.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * (hasAlpha ? 4 : 3));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        convertRow(data + static_cast<std::size_t>(stride) * y, pixels.data() + rowBytes * y, width, hasAlpha);

    // A palette holds exactly the straight colours the rows would, so both decode to the same
    // pixels; a quarter or less of the bytes to deflate and to inflate.
    PalettePicture palette;
    // Volatile for the same reason as hasAlpha.
    const volatile bool usePalette = colours == PngColours::PaletteWhereItFits
        && makePalette(pixels, static_cast<std::size_t>(width) * height, hasAlpha, palette);
    std::vector<png_color> paletteColours;
    std::vector<png_byte> paletteAlphas;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = usePalette ? palette.indices.data() + static_cast<std::size_t>(width) * y : pixels.data() + rowBytes * y;
    if (usePalette) {
        for (std::uint32_t colour : palette.colours) {
            paletteColours.push_back({ png_byte(colour >> 24), png_byte(colour >> 16), png_byte(colour >> 8) });
            if (paletteAlphas.size() < static_cast<std::size_t>(palette.translucentColours))
                paletteAlphas.push_back(png_byte(colour));
        }
    }
    bytes.reserve(pixels.size() / 4 + 1024);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        bytes.clear();
        return bytes;
    }
    png_set_write_fn(png, &bytes, appendToBytes, flushNothing);
    // Fixed settings so that the same picture always encodes to the same bytes.
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    // Unfiltered rows: the drawn pictures' flat areas compress as well without filters, and rows
    // with the Paeth filter cost a third of the decoding.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (usePalette) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), palette.bitDepth,
            PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_set_PLTE(png, info, paletteColours.data(), static_cast<int>(paletteColours.size()));
        if (!paletteAlphas.empty())
            png_set_tRNS(png, info, paletteAlphas.data(), static_cast<int>(paletteAlphas.size()), nullptr);
    } else {
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
            hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    }
    if (scale != 1) {
        // The application reads the density back with the same conversion.
        png_uint_32 perMetre = CGImagePNGDensity::pixelsPerMetre(scale);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_set_rows(png, info, rows.data());
    // One index a byte in memory; packed to the palette's bit depth in the file.
    png_write_png(png, info, usePalette && palette.bitDepth < 8 ? PNG_TRANSFORM_PACKING : PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}
