/*
 * Writes small PNG streams with libpng itself and checks what the image module makes of them:
 * pixels, alpha, density, and no image for bytes it cannot read. PNGFixture chooses the variant,
 * encodeFixture turns it into bytes in memory and decode hands those to CGImageCreateWithPNGData.
 * The last test also sends a decoded image through CGImagePNGRepresentation and decodes it again.
 */
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// Most tests fill this by position, so the order of the fields matters: colour type, interlace,
// density, unit, alpha.
struct PNGFixture {
    int colorType { PNG_COLOR_TYPE_RGB_ALPHA };
    int interlace { PNG_INTERLACE_NONE };
    // Pixels per metre in a pHYs chunk; 0 writes none.
    png_uint_32 pixelsPerMetre { 0 };
    int unit { PNG_RESOLUTION_METER };
    // Of the top row's last pixel.
    uint8_t lastAlpha { 128 };
};

// libpng calls this for each piece of output; the pointer it hands back is the vector given to
// png_set_write_fn, which outlives the writing.
void append(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

// Passed because a null flush function makes libpng use its own, which takes the io pointer for a
// FILE.
void noFlush(png_structp) { }

// A 4 x 2 picture: the top row red, green, blue, white (half-transparent unless told); the bottom row black.
std::vector<uint8_t> encodeFixture(const PNGFixture& fixture)
{
    const uint8_t rgba[2][4][4] = {
        { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 }, { 255, 255, 255, fixture.lastAlpha } },
        { { 0, 0, 0, 255 }, { 0, 0, 0, 255 }, { 0, 0, 0, 255 }, { 0, 0, 0, 255 } },
    };
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append, noFlush);
    png_set_IHDR(png, info, 4, 2, 8, fixture.colorType, fixture.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (fixture.pixelsPerMetre)
        png_set_pHYs(png, info, fixture.pixelsPerMetre, fixture.pixelsPerMetre, fixture.unit);
    png_write_info(png, info);
    int passes = png_set_interlace_handling(png);
    // Adam7 takes 7 passes, no interlacing 1. Every pass is given all the rows, and libpng picks
    // out the pixels that belong to it.
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& row : rgba) {
            std::vector<uint8_t> bytes;
            for (const auto& pixel : row) {
                // Gray keeps only the red byte, so the top row becomes 255, 0, 0, 255; RGB drops
                // the alpha, lastAlpha included.
                if (fixture.colorType == PNG_COLOR_TYPE_GRAY) {
                    bytes.push_back(pixel[0]);
                } else {
                    bytes.insert(bytes.end(), pixel, pixel + (fixture.colorType == PNG_COLOR_TYPE_RGB ? 3 : 4));
                }
            }
            png_write_row(png, bytes.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

RefPtr<CGImage> decode(const std::vector<uint8_t>& bytes)
{
    return CGImageCreateWithPNGData(bytes.data(), bytes.size());
}

TEST(CGImagePNGTests, DecodesPixelsWithStraightAlpha)
{
    for (int interlace : { PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7 }) {
        RefPtr<CGImage> image = decode(encodeFixture({ PNG_COLOR_TYPE_RGB_ALPHA, interlace }));
        ASSERT_TRUE(image) << "interlace " << interlace;
        EXPECT_EQ(image->width(), 4u);
        EXPECT_EQ(image->height(), 2u);
        EXPECT_TRUE(image->hasAlpha());
        EXPECT_EQ(image->pixelAt(0, 0), (CGPixel { 255, 0, 0, 255 }));
        EXPECT_EQ(image->pixelAt(1, 0), (CGPixel { 0, 255, 0, 255 }));
        EXPECT_EQ(image->pixelAt(2, 0), (CGPixel { 0, 0, 255, 255 }));
        // Alpha is straight: premultiplied, this white would read 128, 128, 128.
        EXPECT_EQ(image->pixelAt(3, 0), (CGPixel { 255, 255, 255, 128 }));
        EXPECT_EQ(image->pixelAt(3, 1), (CGPixel { 0, 0, 0, 255 }));
    }
}

TEST(CGImagePNGTests, DecodesPicturesWithoutAlphaAsOpaque)
{
    RefPtr<CGImage> rgb = decode(encodeFixture({ PNG_COLOR_TYPE_RGB }));
    ASSERT_TRUE(rgb);
    EXPECT_FALSE(rgb->hasAlpha());
    EXPECT_EQ(rgb->pixelAt(1, 0), (CGPixel { 0, 255, 0, 255 }));
    EXPECT_EQ(rgb->pixelAt(3, 0), (CGPixel { 255, 255, 255, 255 }));
    // An alpha channel that every pixel fills is dropped too.
    RefPtr<CGImage> filled = decode(encodeFixture({ .lastAlpha = 255 }));
    ASSERT_TRUE(filled);
    EXPECT_FALSE(filled->hasAlpha());
    EXPECT_EQ(filled->pixelAt(0, 0), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(filled->pixelAt(3, 0), (CGPixel { 255, 255, 255, 255 }));
    RefPtr<CGImage> gray = decode(encodeFixture({ PNG_COLOR_TYPE_GRAY }));
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->pixelAt(0, 0), (CGPixel { 255, 255, 255, 255 }));
    EXPECT_EQ(gray->pixelAt(0, 1), (CGPixel { 0, 0, 0, 255 }));
}

struct DensityCase {
    png_uint_32 pixelsPerMetre;
    int unit;
    CGFloat scale;
};

class CGImagePNGDensityTests : public testing::TestWithParam<DensityCase> { };

TEST_P(CGImagePNGDensityTests, TheDensityComesFromThePhysicalSize)
{
    RefPtr<CGImage> image = decode(encodeFixture({ PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, GetParam().pixelsPerMetre, GetParam().unit }));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), GetParam().scale);
}

// The scale is the density over 72 dpi, rounded: 5669 * 0.0254 = 144 dpi gives 2. 100 per metre is
// 2.5 dpi, which would round to 0, so it must stay at 1.
INSTANTIATE_TEST_SUITE_P(Chunks, CGImagePNGDensityTests,
    testing::Values(
        DensityCase { 0, PNG_RESOLUTION_METER, 1 }, // no pHYs
        DensityCase { 5669, PNG_RESOLUTION_METER, 2 }, // 144 dpi
        DensityCase { 2835, PNG_RESOLUTION_METER, 1 }, // 72 dpi
        DensityCase { 8504, PNG_RESOLUTION_METER, 3 }, // 216 dpi
        DensityCase { 5669, PNG_RESOLUTION_UNKNOWN, 1 }, // only an aspect ratio
        DensityCase { 100, PNG_RESOLUTION_METER, 1 }));

TEST(CGImagePNGTests, NothingForBytesThatAreNotAPicture)
{
    std::vector<uint8_t> good = encodeFixture({});
    EXPECT_FALSE(CGImageCreateWithPNGData(nullptr, 0));
    EXPECT_FALSE(CGImageCreateWithPNGData(good.data(), 0)) << "empty";
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    EXPECT_FALSE(decode(truncated));
    std::vector<uint8_t> text { 'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0 };
    EXPECT_FALSE(decode(text));
    std::vector<uint8_t> damaged = good;
    // After 8 bytes of signature and 8 of chunk length and type, the width takes bytes 16 to 19,
    // so byte 20 is the top byte of the height.
    damaged[20] ^= 0xff; // inside the header chunk, which its checksum then contradicts
    EXPECT_FALSE(decode(damaged));
    // The signature alone is valid, so a check of these 8 bytes is not enough to accept the data.
    std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
    EXPECT_FALSE(decode(signatureOnly));
}

TEST(CGImagePNGTests, EncodingKeepsPixelsAndDensity)
{
    for (int colorType : { PNG_COLOR_TYPE_RGB_ALPHA, PNG_COLOR_TYPE_RGB }) {
        // 5669 pixels per metre decodes to scale 2, which the encoder has to write back. The
        // RGB_ALPHA round also carries the half-transparent pixel, so its colour must survive
        // along with its alpha.
        RefPtr<CGImage> original = decode(encodeFixture({ colorType, PNG_INTERLACE_NONE, 5669 }));
        ASSERT_TRUE(original);
        std::vector<uint8_t> bytes = CGImagePNGRepresentation(*original);
        RefPtr<CGImage> again = decode(bytes);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->scale(), 2);
        for (size_t y = 0; y < 2; ++y) {
            for (size_t x = 0; x < 4; ++x)
                EXPECT_EQ(again->pixelAt(x, y), original->pixelAt(x, y)) << colorType << ": " << x << ", " << y;
        }
    }
}

} // namespace
