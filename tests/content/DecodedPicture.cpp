/*
 * Reads PNG bytes back for the tests in two ways. Cairo decodes the pixels into a surface that
 * DecodedPicture owns, while the free functions walk the chunks of the file for its density, row
 * filters and colour type. A failed decode still leaves a surface object, one in an error state,
 * so isValid has to be checked before pixels are read.
 */
#include "DecodedPicture.h"

#include <libdeflate.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::uint32_t readBigEndian(const unsigned char* p)
{
    // The bytes are widened before shifting, since a first byte of 128 or more would overflow a
    // signed int.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct Reader {
    const content::PngBytes* bytes;
    std::size_t at { 0 };
};

cairo_status_t readFromBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<Reader*>(closure);
    // Cairo needs the full length it asked for, so a short remainder is an error and not a partial
    // read.
    if (reader->at + length > reader->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}

std::optional<std::pair<std::uint32_t, std::uint32_t>> pngDensity(const content::PngBytes& png)
{
    // Chunks start after the 8-byte signature, and each adds 12 bytes to its data: length, type
    // and checksum.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = readBigEndian(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The last data byte is the unit, and only 1, for metres, makes the two densities usable.
        if (type == "pHYs" && length == 9 && at + 17 <= png.size() && png[at + 16] == 1)
            return std::make_pair(readBigEndian(&png[at + 8]), readBigEndian(&png[at + 12]));
        // The density chunk must precede the image data, so the search can stop here.
        if (type == "IDAT")
            return std::nullopt;
        at += 12 + length;
    }
    return std::nullopt;
}

std::vector<int> pngRowFilterTypes(const content::PngBytes& png)
{
    // The signature takes 8 bytes and the header chunk 25, so from 33 on the fixed offsets below
    // are in range.
    if (png.size() < 33)
        return {};
    const std::size_t width = readBigEndian(&png[16]), height = readBigEndian(&png[20]);
    const int bitDepth = png[24], colourType = png[25];
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // One filter byte precedes the pixels, whose bits round up to whole bytes: 10 pixels of 1 bit
    // take 1 + 17 / 8 = 3 bytes.
    const std::size_t rowBytes = 1 + (width * channels * bitDepth + 7) / 8;
    std::vector<unsigned char> compressed;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = readBigEndian(&png[at]);
        if (at + 12 + length > png.size())
            return {};
        // The image data chunks are pieces of one zlib stream and must be joined before inflating.
        if (!std::memcmp(&png[at + 4], "IDAT", 4))
            compressed.insert(compressed.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    std::vector<unsigned char> rows(rowBytes * height);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    // With no place given for the actual size, libdeflate succeeds only if the output fills the
    // buffer exactly.
    libdeflate_result result = libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), rows.data(), rows.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS)
        return {};
    std::vector<int> types;
    for (std::size_t y = 0; y < height; ++y)
        types.push_back(rows[rowBytes * y]);
    return types;
}

int pngColourType(const content::PngBytes& png)
{
    return png.size() > 25 ? png[25] : -1;
}

DecodedPicture::DecodedPicture(const content::PngBytes& png)
{
    Reader reader { &png };
    m_surface = cairo_image_surface_create_from_png_stream(readFromBytes, &reader);
    if (auto density = pngDensity(png))
        m_scale = std::round(density->first * 0.0254 / 72.0 * 100) / 100; // 5669 per metre is 2 per point
}

DecodedPicture::~DecodedPicture()
{
    cairo_surface_destroy(m_surface);
}

bool DecodedPicture::isValid() const
{
    return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
}

int DecodedPicture::width() const
{
    return cairo_image_surface_get_width(m_surface);
}

int DecodedPicture::height() const
{
    return cairo_image_surface_get_height(m_surface);
}

std::uint32_t DecodedPicture::pixel(int x, int y) const
{
    // Rows may be padded, so they are found by stride and not by width.
    const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
    std::uint32_t value;
    std::memcpy(&value, row + 4 * x, sizeof value);
    return value;
}

double DecodedPicture::darkness(int x, int y) const
{
    std::uint32_t value = pixel(x, y);
    unsigned sum = ((value >> 16) & 0xff) + ((value >> 8) & 0xff) + (value & 0xff);
    // Black gives 1, white 0 and pure red 1 - 255 / 765, about 0.67. A fully clear pixel is stored
    // as zeros and so counts as black.
    return 1.0 - sum / (3.0 * 255.0);
}

bool DecodedPicture::samePixels(const DecodedPicture& other) const
{
    // A picture that failed to decode equals nothing, not even itself.
    if (!isValid() || !other.isValid() || width() != other.width() || height() != other.height())
        return false;
    cairo_format_t format = cairo_image_surface_get_format(m_surface);
    if (format != cairo_image_surface_get_format(other.m_surface))
        return false;
    // A picture decoded without alpha leaves the top byte of its words undefined.
    std::uint32_t shown = format == CAIRO_FORMAT_RGB24 ? 0x00ffffffu : 0xffffffffu;
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            if ((pixel(x, y) & shown) != (other.pixel(x, y) & shown))
                return false;
        }
    }
    return true;
}
