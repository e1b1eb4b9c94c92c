/*
 * Encodes small cairo surfaces with known pixels and examines the PNG bytes from several sides:
 * recorded density, colour type, row filters and decoded pixels. Decoded pixels are held against
 * the surface itself or against another encoding of the same surface, so a palette, a truecolour
 * and a quickly deflated file must all show one picture. The surfaces are either painted by cairo
 * or written straight into its buffer, where exact pixel values matter. Each test destroys the
 * surfaces it makes.
 */
#include "content/PngWriter.h"

#include "DecodedPicture.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Reads one pixel as a native 32-bit word, so it suits ARGB32 and RGB24 surfaces only. Colours in
// ARGB32 come back premultiplied by alpha, as cairo stores them.
std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y)
{
    // Rows are stepped by cairo's stride, which may be larger than four bytes times the width.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);
    return pixel;
}

// Three columns are opaque, two are half-transparent red and the sixth is never painted, so an
// ARGB32 sample holds full, partial and zero alpha. The caller owns the surface.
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
    auto atTwo = pngDensity(content::encodePng(surface, 2));
    ASSERT_TRUE(atTwo);
    // PNG counts pixels per metre: two pixels per point at 72 points an inch are 144 pixels in
    // 0.0254 m, or 5669 when rounded.
    EXPECT_EQ(atTwo->first, 5669u);
    EXPECT_EQ(atTwo->second, 5669u);
    EXPECT_FALSE(pngDensity(content::encodePng(surface, 1)));
    cairo_surface_destroy(surface);
}

TEST(PngWriter, DecodesToTheSamePixelsForBothFormats)
{
    for (cairo_format_t format : { CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24 }) {
        cairo_surface_t* surface = makeSample(format);
        content::PngBytes png = content::encodePng(surface);
        // Guards the comparison of the eight signature bytes below from reading past a short
        // result.
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        EXPECT_EQ(png, content::encodePng(surface)) << "encoding is not deterministic";

        DecodedPicture decoded(png);
        ASSERT_TRUE(decoded.isValid());
        ASSERT_EQ(decoded.width(), 6);
        ASSERT_EQ(decoded.height(), 4);
        // The top byte of an RGB24 pixel is undefined in cairo, so only ARGB32 has its alpha
        // compared.
        std::uint32_t mask = format == CAIRO_FORMAT_RGB24 ? 0x00ffffffu : 0xffffffffu;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                std::uint32_t want = pixelAt(surface, x, y) & mask;
                std::uint32_t got = decoded.pixel(x, y) & mask;
                // Premultiplied half-alpha values may round by one step on the way back.
                for (int shift = 0; shift < 32; shift += 8) {
                    int a = int((want >> shift) & 0xff);
                    int b = int((got >> shift) & 0xff);
                    EXPECT_LE(std::abs(a - b), 1) << "pixel " << x << "," << y << " format " << format;
                }
            }
        }
        cairo_surface_destroy(surface);
    }
}

TEST(PngWriter, AnswersNothingForSurfacesItCannotEncode)
{
    // A8 holds coverage without colour. This surface and a null one must both give empty bytes,
    // the encoder's sign of failure.
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    EXPECT_TRUE(content::encodePng(a8).empty());
    cairo_surface_destroy(a8);
    EXPECT_TRUE(content::encodePng(nullptr).empty());
}

namespace {

// A picture of exactly `colours` distinct colours, half of them translucent when asked.
cairo_surface_t* makeColours(int colours, bool translucent)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The 800 pixels run through the colours in turn, so even the largest case, 300, shows
            // each of them at least twice.
            int colour = (y * 40 + x) % colours;
            std::uint32_t alpha = translucent && colour % 2 ? 0x80 : 0xff;
            // A premultiplied channel may not exceed its alpha, so translucent pixels keep blue to
            // 0x7f, below 0x80. Colours 1 and 129 then share blue 1, but the remainder by 7 gives
            // them greens 1 and 3 and keeps them distinct.
            std::uint32_t blue = alpha == 0xff ? std::uint32_t(colour & 0xff) : std::uint32_t(colour & 0x7f);
            std::uint32_t pixel = alpha << 24 | std::uint32_t(colour >> 8) << 16 | std::uint32_t(colour % 7) << 8 | blue;
            std::memcpy(data + y * stride + 4 * x, &pixel, sizeof pixel);
        }
    }
    // Cairo has to be told that its buffer was written to directly.
    cairo_surface_mark_dirty(surface);
    return surface;
}

}

TEST(PngWriter, WritesAPaletteWhereItHoldsEveryColourAndDecodesToTheSamePixels)
{
    struct Case {
        int colours;
        bool translucent;
        int colourType;
    };
    // A PNG palette holds at most 256 colours, so 256 still gives type 3, while 257 opaque colours
    // fall back to RGB (2) and 300 with translucency to RGBA (6). The step from 16 to 17 crosses
    // what four-bit indices can tell apart.
    for (Case c : std::initializer_list<Case> { { 1, false, 3 }, { 2, true, 3 }, { 5, false, 3 }, { 16, true, 3 }, { 17, false, 3 },
             { 256, true, 3 }, { 257, false, 2 }, { 300, true, 6 } }) {
        cairo_surface_t* surface = makeColours(c.colours, c.translucent);
        content::PngBytes palette = content::encodePng(surface);
        content::PngBytes truecolour = content::encodePng(surface, 2, content::PngColours::Truecolour);
        EXPECT_EQ(pngColourType(palette), c.colourType) << c.colours << " colours";
        EXPECT_NE(pngColourType(truecolour), 3);
        // The first encoding leaves the scale to its default and the second passes 2, so this also
        // fails if the default stops recording the same density.
        EXPECT_EQ(pngDensity(palette), pngDensity(truecolour)) << c.colours << " colours";
        EXPECT_TRUE(DecodedPicture(palette).samePixels(DecodedPicture(truecolour))) << c.colours << " colours";

        // The application's own decoder reads the palette to the same pixels.
        RefPtr<CGImage> fromPalette = CGImageCreateWithPNGData(palette.data(), palette.size());
        RefPtr<CGImage> fromTruecolour = CGImageCreateWithPNGData(truecolour.data(), truecolour.size());
        // The lines below dereference both images, so a failed decode has to end the test here.
        ASSERT_TRUE(fromPalette && fromTruecolour);
        EXPECT_EQ(fromPalette->hasAlpha(), fromTruecolour->hasAlpha());
        EXPECT_EQ(fromPalette->scale(), fromTruecolour->scale());
        for (unsigned y = 0; y < 20; ++y) {
            for (unsigned x = 0; x < 40; ++x)
                ASSERT_EQ(fromPalette->pixelAt(x, y), fromTruecolour->pixelAt(x, y)) << c.colours << " colours at " << x << "," << y;
        }
        cairo_surface_destroy(surface);
    }
}

namespace {

// A smooth opaque gradient of more colours than a palette holds, whose rows deflate smaller
// filtered, or flat bands of fewer colours, written as a palette. With `alpha`, a
// gradient of opacity in colours whose straight values are exact (0 or full), so that decoding
// gives back the very pixels drawn.
cairo_surface_t* makeTruecolour(bool smooth, bool alpha)
{
    const int width = 96, height = 64;
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            if (alpha) {
                // The largest value is 2 * 95 + 63 = 253, so the mask never cuts and the gradient
                // does not jump back to zero.
                std::uint32_t a = std::uint32_t(x * 2 + y) & 0xff;
                std::uint32_t band = std::uint32_t(y / 16);
                // Each channel is 0 or equal to alpha, which divides back to exactly 0 or 255. At
                // x = 10, y = 20 alpha is 40 and the band is 1, giving red 40, green 40 and blue
                // 0.
                pixel = a << 24 | a << 16 | (band & 1 ? a : 0) << 8 | (band & 2 ? a : 0);
            } else if (smooth) {
                // Red reaches 253, green 189 and blue 158, so no channel spills into the next.
                pixel = 0xff000000u | std::uint32_t(x * 2 + y) << 16 | std::uint32_t(y * 3) << 8 | std::uint32_t(x + y);
            } else {
                // Squares of 8 by 8 pixels, 12 across and 8 down, are numbered 0 to 95. That
                // allows at most 96 colours, few enough for a palette.
                std::uint32_t band = std::uint32_t(x / 8 + 12 * (y / 8));
                pixel = 0xff000000u | band * 37 % 251 << 16 | band * 11 % 241 << 8 | band * 5;
            }
            std::memcpy(data + y * stride + 4 * x, &pixel, sizeof pixel);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}

TEST(PngWriter, FiltersTruecolourRowsWhereThatDeflatesSmallerAndDecodesToThePixelsDrawn)
{
    struct Case {
        const char* name;
        bool smooth;
        bool alpha;
        int colourType;
        bool filtered;
    };
    // Palette indices are not quantities a neighbour predicts: their rows stay unfiltered.
    for (Case c : std::initializer_list<Case> { { "smooth gradient", true, false, 2, true }, { "flat bands", false, false, 3, false },
             { "opacity gradient", true, true, 6, true } }) {
        cairo_surface_t* surface = makeTruecolour(c.smooth, c.alpha);
        content::PngBytes png = content::encodePng(surface);
        EXPECT_EQ(pngColourType(png), c.colourType) << c.name;
        std::vector<int> filters = pngRowFilterTypes(png);
        // One filter type is expected for each of the 64 rows.
        ASSERT_EQ(filters.size(), 64u) << c.name;
        // One row with a type other than 0 is enough, as the choice may differ from row to row.
        bool anyFiltered = std::any_of(filters.begin(), filters.end(), [](int type) { return type != 0; });
        EXPECT_EQ(anyFiltered, c.filtered) << c.name;
        EXPECT_EQ(png, content::encodePng(surface)) << c.name << ": encoding is not deterministic";

        DecodedPicture decoded(png);
        ASSERT_TRUE(decoded.isValid()) << c.name;
        content::PngBytes quick = content::encodePng(surface, 2, content::PngColours::PaletteWhereItFits, content::PngDeflate::Quick);
        EXPECT_TRUE(DecodedPicture(quick).samePixels(decoded)) << c.name;
        EXPECT_EQ(pngColourType(quick), c.colourType) << c.name;
        // Quick deflating may cost bytes but must change neither the colour type nor the pixels;
        // equal size is allowed.
        EXPECT_GE(quick.size(), png.size()) << c.name;
        std::uint32_t shown = c.alpha ? 0xffffffffu : 0x00ffffffu;
        for (int y = 0; y < 64; ++y) {
            // No rounding step is allowed here, unlike in the test of both formats, because the
            // opacity gradient uses only channel values that survive the division by alpha.
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(decoded.pixel(x, y) & shown, pixelAt(surface, x, y) & shown) << c.name << " at " << x << "," << y;
        }
        cairo_surface_destroy(surface);
    }
}
