#include "Platform/CoreGraphics/CGImagePNG.h"

#include "Platform/CoreGraphics/CGImagePNGDensity.h"

#include <bit>
#include <cairo.h>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <png.h>

namespace {

constexpr int maximumSide = 32767;

// Everything the decoder touches between setjmp and a possible longjmp lives here, outside the
// frame that calls setjmp, so a failed decode can release it.
struct PNGDecoding {
    const uint8_t* bytes { nullptr };
    size_t length { 0 };
    size_t position { 0 };
    // Rows of native 32-bit words, handed to the picture's surface when decoding succeeds.
    unsigned char* pixels { nullptr };
    png_bytepp rows { nullptr };
    int width { 0 };
    int height { 0 };
    int stride { 0 };
    double scale { 1 };
    bool opaque { false };

    ~PNGDecoding()
    {
        std::free(rows);
        std::free(pixels);
    }
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* decoding = static_cast<PNGDecoding*>(png_get_io_ptr(png));
    if (count > decoding->length - decoding->position)
        png_error(png, "truncated");
    std::memcpy(out, decoding->bytes + decoding->position, count);
    decoding->position += count;
}

void ignoreWarning(png_structp, png_const_charp) { }

[[noreturn]] void stopCoding(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

double densityFromPhysicalSize(png_structp png, png_infop info)
{
    png_uint_32 xPerMetre = 0, yPerMetre = 0;
    int unit = 0;
    if (!png_get_pHYs(png, info, &xPerMetre, &yPerMetre, &unit) || unit != PNG_RESOLUTION_METER)
        return 1;
    return CGImagePNGDensity::fromPixelsPerMetre(xPerMetre);
}

// Returns false on any fault; the caller releases what was made.
bool decode(PNGDecoding& decoding)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopCoding, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &decoding, readFromMemory);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!width || !height || width > maximumSide || height > maximumSide)
        png_error(png, "size");
    decoding.scale = densityFromPhysicalSize(png, info);
    decoding.opaque = !(png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS);

    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Rows come out as the surface's native 32-bit words: alpha (or a filler) in the top byte.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
#ifdef PNG_IGNORE_ADLER32
    // Every chunk's CRC already guards the compressed bytes; the second checksum of the same data
    // costs as much as a sixth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_update_info(png, info);

    decoding.width = static_cast<int>(width);
    decoding.height = static_cast<int>(height);
    decoding.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, decoding.width);
    // Not zeroed first: every byte is decoded over.
    decoding.pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(decoding.stride) * height));
    decoding.rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (decoding.stride <= 0 || !decoding.pixels || !decoding.rows)
        png_error(png, "memory");
    for (png_uint_32 y = 0; y < height; ++y)
        decoding.rows[y] = decoding.pixels + y * static_cast<size_t>(decoding.stride);
    // What follows the pixels (text chunks, the end marker) is not needed.
    png_read_image(png, decoding.rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

uint32_t* rowWords(const PNGDecoding& decoding, int y)
{
    return reinterpret_cast<uint32_t*>(decoding.pixels + static_cast<size_t>(y) * static_cast<size_t>(decoding.stride));
}

// Whether every pixel has full alpha, so that the picture may be kept without it.
bool everyPixelOpaque(const PNGDecoding& decoding)
{
    uint32_t all = 0xffffffffu;
    for (int y = 0; y < decoding.height; ++y) {
        const uint32_t* words = rowWords(decoding, y);
        for (int x = 0; x < decoding.width; ++x)
            all &= words[x];
        if (all >> 24 != 0xff)
            return false;
    }
    return true;
}

// Decoding leaves straight alpha; Cairo wants it premultiplied.
void premultiply(const PNGDecoding& decoding)
{
    for (int y = 0; y < decoding.height; ++y) {
        uint32_t* words = rowWords(decoding, y);
        for (int x = 0; x < decoding.width; ++x) {
            uint32_t word = words[x];
            uint32_t alpha = word >> 24;
            if (alpha == 0xff)
                continue;
            auto premultiplied = [alpha, word](int shift) { return (((word >> shift) & 0xff) * alpha + 127) / 255 << shift; };
            words[x] = alpha << 24 | premultiplied(16) | premultiplied(8) | premultiplied(0);
        }
    }
}

} // namespace

RefPtr<CGImage> CGImageCreateWithPNGData(const uint8_t* bytes, size_t length)
{
    if (!bytes || length < 8 || png_sig_cmp(bytes, 0, 8))
        return nullptr;
    PNGDecoding decoding;
    decoding.bytes = bytes;
    decoding.length = length;
    if (!decode(decoding))
        return nullptr;
    // An opaque picture is kept without alpha, so that drawing it is a plain copy; many pictures
    // with an alpha channel use none of it.
    bool opaque = decoding.opaque || everyPixelOpaque(decoding);
    if (!opaque)
        premultiply(decoding);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(decoding.pixels, opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, decoding.width, decoding.height, decoding.stride);
    static const cairo_user_data_key_t pixelsKey {};
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_surface_set_user_data(surface, &pixelsKey, decoding.pixels, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // The surface frees the pixels from now on.
    decoding.pixels = nullptr;
    return makeRef<CGImage>(surface, static_cast<CGFloat>(decoding.scale), CGColorSpaceModel::RGB);
}

namespace {

struct PNGEncoding {
    std::vector<uint8_t>* output { nullptr };
    png_bytep rgba { nullptr };
    png_bytepp rows { nullptr };

    ~PNGEncoding()
    {
        std::free(rows);
        std::free(rgba);
    }
};

void writeToMemory(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* encoding = static_cast<PNGEncoding*>(png_get_io_ptr(png));
    encoding->output->insert(encoding->output->end(), bytes, bytes + count);
}

void flushNothing(png_structp) { }

bool encode(PNGEncoding& encoding, const CGImage& image)
{
    auto width = static_cast<png_uint_32>(image.width());
    auto height = static_cast<png_uint_32>(image.height());
    encoding.rgba = static_cast<png_bytep>(std::malloc(static_cast<size_t>(width) * height * 4));
    encoding.rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * height));
    if (!encoding.rgba || !encoding.rows)
        return false;
    // Straight alpha from premultiplied native words; an opaque picture is written without alpha.
    cairo_surface_t* surface = image.surface();
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    auto stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    bool sourceHasAlpha = image.hasAlpha();
    bool opaque = true;
    for (png_uint_32 y = 0; y < height; ++y) {
        encoding.rows[y] = encoding.rgba + static_cast<size_t>(y) * width * 4;
        const auto* words = reinterpret_cast<const uint32_t*>(pixels + y * stride);
        png_bytep p = encoding.rows[y];
        for (png_uint_32 x = 0; x < width; ++x, p += 4) {
            uint32_t word = words[x];
            uint32_t alpha = sourceHasAlpha ? word >> 24 : 0xff;
            auto straight = [alpha](uint32_t value) {
                value &= 0xff;
                return static_cast<png_byte>(alpha == 0xff ? value : alpha ? (value * 255 + alpha / 2) / alpha : 0);
            };
            p[0] = straight(word >> 16);
            p[1] = straight(word >> 8);
            p[2] = straight(word);
            p[3] = static_cast<png_byte>(alpha);
            opaque = opaque && alpha == 0xff;
        }
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopCoding, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &encoding, writeToMemory, flushNothing);
    png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pictures written here (screenshots) favour speed over the last few per cent of size.
    png_set_compression_level(png, 3);
    if (image.scale() != 1) {
        png_uint_32 perMetre = CGImagePNGDensity::pixelsPerMetre(image.scale());
        png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, encoding.rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> CGImagePNGRepresentation(const CGImage& image)
{
    std::vector<uint8_t> output;
    PNGEncoding encoding;
    encoding.output = &output;
    if (!encode(encoding, image))
        output.clear();
    return output;
}
