#include "content/PngWriter.h"

#include "Platform/CoreGraphics/CGImagePNGDensity.h"

#include <png.h>

#include <cstdint>
#include <cstring>

namespace content {

namespace {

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

}

PngBytes encodePng(cairo_surface_t* surface, int scale)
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
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < height; ++y) {
        rows[y] = pixels.data() + rowBytes * y;
        convertRow(data + static_cast<std::size_t>(stride) * y, rows[y], width, hasAlpha);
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
    // Unfiltered rows: the drawn pictures' flat areas compress as well without filters, and rows
    // with the Paeth filter cost a third of the decoding.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (scale != 1) {
        // The application reads the density back with the same conversion.
        png_uint_32 perMetre = CGImagePNGDensity::pixelsPerMetre(scale);
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}
