#include "content/PngWriter.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct Density {
    std::uint32_t x;
    std::uint32_t y;
    int unit;
};

std::uint32_t readBigEndian(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Walks the chunk list; answers the pHYs chunk if there is one before the image data.
std::optional<Density> readDensity(const content::PngBytes& png)
{
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t length = readBigEndian(&png[at]);
        std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (type == "pHYs" && length == 9)
            return Density { readBigEndian(&png[at + 8]), readBigEndian(&png[at + 12]), png[at + 16] };
        if (type == "IDAT")
            return std::nullopt;
        at += 12 + length;
    }
    return std::nullopt;
}

struct Reader {
    const content::PngBytes* bytes;
    std::size_t at { 0 };
};

cairo_status_t readFromBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<Reader*>(closure);
    if (reader->at + length > reader->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel;
}

cairo_surface_t* makeSample(cairo_format_t format)
{
    cairo_surface_t* surface = cairo_image_surface_create(format, 6, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.38, 0.545, 0.16, 1);
    cairo_rectangle(cr, 0, 0, 3, 4);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_rectangle(cr, 3, 0, 2, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    return surface;
}

}

TEST(PngWriter, RecordsDensityOnlyAboveOnePixelPerPoint)
{
    cairo_surface_t* surface = makeSample(CAIRO_FORMAT_ARGB32);
    auto atTwo = readDensity(content::encodePng(surface, 2));
    ASSERT_TRUE(atTwo);
    EXPECT_EQ(atTwo->x, 5669u);
    EXPECT_EQ(atTwo->y, 5669u);
    EXPECT_EQ(atTwo->unit, 1);
    EXPECT_FALSE(readDensity(content::encodePng(surface, 1)));
    cairo_surface_destroy(surface);
}

TEST(PngWriter, DecodesToTheSamePixelsForBothFormats)
{
    for (cairo_format_t format : { CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24 }) {
        cairo_surface_t* surface = makeSample(format);
        content::PngBytes png = content::encodePng(surface);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ(png, content::encodePng(surface)) << "encoding is not deterministic";

        Reader reader { &png };
        cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readFromBytes, &reader);
        ASSERT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(decoded), 6);
        ASSERT_EQ(cairo_image_surface_get_height(decoded), 4);
        std::uint32_t mask = format == CAIRO_FORMAT_RGB24 ? 0x00ffffffu : 0xffffffffu;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                std::uint32_t want = pixelAt(surface, x, y) & mask;
                std::uint32_t got = pixelAt(decoded, x, y) & mask;
                // Premultiplied half-alpha values may round by one step on the way back.
                for (int shift = 0; shift < 32; shift += 8) {
                    int a = int((want >> shift) & 0xff);
                    int b = int((got >> shift) & 0xff);
                    EXPECT_LE(std::abs(a - b), 1) << "pixel " << x << "," << y << " format " << format;
                }
            }
        }
        cairo_surface_destroy(decoded);
        cairo_surface_destroy(surface);
    }
}

TEST(PngWriter, AnswersNothingForSurfacesItCannotEncode)
{
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_TRUE(content::encodePng(a8).empty());
    cairo_surface_destroy(a8);
    EXPECT_TRUE(content::encodePng(nullptr).empty());
}
