/*
 * Checks bitmap contexts, linear gradients and image masks by drawing into small bitmaps and
 * reading single pixels back. Drawing counts y upwards from the bottom, while pixelAt() counts
 * rows from the top, and many of the expected values follow from that. The helpers supply an RGB
 * context and a gray gradient mask; the reflection test combines the two, drawing a picture,
 * copying it to an image and masking it.
 */
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"

#include <gtest/gtest.h>

namespace {

constexpr CGColor red { 1, 0, 0, 1 };
constexpr CGColor blue { 0, 0, 1, 1 };

// A row length of 0 leaves the choice to the context. The result is null if the context can't be
// made.
RefPtr<CGContext> rgbContext(size_t width, size_t height)
{
    return CGBitmapContextCreate(width, height, 8, 0, CGColorSpaceCreateDeviceRGB(), CGImageAlphaInfo::PremultipliedLast);
}

// The gray mask of a reflection: black at the bottom row, white at the top row.
RefPtr<CGImage> reflectionMask(size_t height)
{
    // One pixel is wide enough, because masking stretches the mask over the image's width.
    Ref<CGColorSpace> gray = CGColorSpaceCreateDeviceGray();
    RefPtr<CGContext> context = CGBitmapContextCreate(1, height, 8, 0, gray, CGImageAlphaInfo::None);
    if (!context)
        return nullptr;
    // Gray colours come as pairs of gray and alpha: opaque black, then opaque white. Without
    // locations they lie at the two ends.
    const CGFloat components[] = { 0.0, 1.0, 1.0, 1.0 };
    RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(gray, components, nullptr, 2);
    context->drawLinearGradient(*gradient, CGPointMake(0, 0), CGPointMake(0, static_cast<CGFloat>(height)), CGGradientDrawingOptions::DrawsAfterEndLocation);
    return CGBitmapContextCreateImage(*context);
}

TEST(CGBitmapContextTests, RefusesWhatCannotBeMade)
{
    Ref<CGColorSpace> gray = CGColorSpaceCreateDeviceGray();
    Ref<CGColorSpace> rgb = CGColorSpaceCreateDeviceRGB();
    EXPECT_FALSE(CGBitmapContextCreate(0, 4, 8, 0, rgb, CGImageAlphaInfo::PremultipliedLast)) << "a view of zero width";
    EXPECT_FALSE(CGBitmapContextCreate(4, 0, 8, 0, rgb, CGImageAlphaInfo::PremultipliedLast));
    // -3 converts to a number close to the largest size_t, so it has to be refused as too large;
    // no sign is left to test.
    EXPECT_FALSE(CGBitmapContextCreate(static_cast<size_t>(-3), 4, 8, 0, rgb, CGImageAlphaInfo::PremultipliedLast)) << "a negative width made unsigned";
    EXPECT_FALSE(CGBitmapContextCreate(4, 4, 16, 0, rgb, CGImageAlphaInfo::PremultipliedLast));
    // The alpha setting must suit the colour space: gray goes with None and RGB with
    // PremultipliedLast, and the crossed pairs are refused.
    EXPECT_FALSE(CGBitmapContextCreate(4, 4, 8, 0, gray, CGImageAlphaInfo::PremultipliedLast));
    EXPECT_FALSE(CGBitmapContextCreate(4, 4, 8, 0, rgb, CGImageAlphaInfo::None));
    // Four pixels of 4 bytes need 16 bytes, so 15 is too short, while the 64 accepted below only
    // adds padding.
    EXPECT_FALSE(CGBitmapContextCreate(4, 4, 8, 15, rgb, CGImageAlphaInfo::PremultipliedLast)) << "a row too short for its pixels";
    EXPECT_TRUE(CGBitmapContextCreate(4, 4, 8, 0, gray, CGImageAlphaInfo::None));
    EXPECT_TRUE(CGBitmapContextCreate(4, 4, 8, 64, rgb, CGImageAlphaInfo::PremultipliedLast));
}

TEST(CGBitmapContextTests, CoordinatesRunUpFromTheBottomRow)
{
    RefPtr<CGContext> context = rgbContext(4, 4);
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 4, 1));
    Ref<CGImage> image = CGBitmapContextCreateImage(*context);
    EXPECT_EQ(image->width(), 4u);
    EXPECT_EQ(image->height(), 4u);
    EXPECT_EQ(image->scale(), 1);
    // The rectangle from y 0 to 1 is the lowest row of the bitmap, which is row 3 of the image.
    EXPECT_EQ(image->pixelAt(0, 3), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(image->pixelAt(0, 0).alpha, 0);
}

TEST(CGBitmapContextTests, TheImageIsACopy)
{
    RefPtr<CGContext> context = rgbContext(2, 2);
    Ref<CGImage> before = CGBitmapContextCreateImage(*context);
    context->setFillColor(blue);
    context->fillRect(CGRectMake(0, 0, 2, 2));
    // The picture was taken before the fill, so it must stay transparent while a new one shows the
    // blue.
    EXPECT_EQ(before->pixelAt(1, 1).alpha, 0);
    EXPECT_EQ(CGBitmapContextCreateImage(*context)->pixelAt(1, 1), (CGPixel { 0, 0, 255, 255 }));
}

TEST(CGBitmapContextTests, GrayMaskRunsFromWhiteAtTheTopToBlackAtTheBottom)
{
    RefPtr<CGImage> mask = reflectionMask(16);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->colorSpaceModel(), CGColorSpaceModel::Monochrome);
    EXPECT_FALSE(mask->hasAlpha());
    // Rows are sampled at their centres: the top one lies 15.5/16 of the way to white, about 247,
    // and the bottom one 0.5/16, about 8.
    EXPECT_GE(mask->pixelAt(0, 0).red, 240);
    EXPECT_LE(mask->pixelAt(0, 15).red, 15);
    for (size_t y = 1; y < 16; ++y) {
        CGPixel above = mask->pixelAt(0, y - 1);
        CGPixel below = mask->pixelAt(0, y);
        EXPECT_GT(above.red, below.red) << "row " << y;
        EXPECT_EQ(below.red, below.green);
        EXPECT_EQ(below.red, below.blue);
        EXPECT_EQ(below.alpha, 255);
    }
}

// One combination of options, with whether the gradient then paints the pixels before its start
// and after its end.
struct GradientExtension {
    CGGradientDrawingOptions options;
    bool paintsBefore;
    bool paintsAfter;
};

class CGGradientExtensionTests : public testing::TestWithParam<GradientExtension> { };

TEST_P(CGGradientExtensionTests, PaintsBeyondTheEndsOnlyWhereAsked)
{
    RefPtr<CGContext> context = rgbContext(10, 1);
    const CGFloat components[] = { 1, 0, 0, 1, 0, 0, 1, 1 };
    RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components, nullptr, 2);
    // The gradient runs from x 3 to 7 in a row of 10, so pixels 0 and 9 lie outside it and show
    // the effect of the options.
    context->drawLinearGradient(*gradient, CGPointMake(3, 0), CGPointMake(7, 0), GetParam().options);
    Ref<CGImage> image = CGBitmapContextCreateImage(*context);

    EXPECT_EQ(image->pixelAt(0, 0).alpha, GetParam().paintsBefore ? 255 : 0);
    EXPECT_EQ(image->pixelAt(9, 0).alpha, GetParam().paintsAfter ? 255 : 0);
    // The colour is checked only where something was painted; there the nearer end's colour goes
    // on unchanged.
    if (GetParam().paintsBefore) {
        EXPECT_EQ(image->pixelAt(0, 0), (CGPixel { 255, 0, 0, 255 }));
    }
    if (GetParam().paintsAfter) {
        EXPECT_EQ(image->pixelAt(9, 0), (CGPixel { 0, 0, 255, 255 }));
    }
    // Pixel 5 is sampled at its centre, 5.5: 0.625 of the way from red to blue.
    CGPixel inside = image->pixelAt(5, 0);
    EXPECT_EQ(inside.alpha, 255);
    // Red is 0.375 × 255, about 96, and blue 0.625 × 255, about 159; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(inside.red, 96, 2);
    EXPECT_NEAR(inside.blue, 159, 2);
}

INSTANTIATE_TEST_SUITE_P(Options, CGGradientExtensionTests,
    testing::Values(
        GradientExtension { CGGradientDrawingOptions::None, false, false },
        GradientExtension { CGGradientDrawingOptions::DrawsBeforeStartLocation, true, false },
        GradientExtension { CGGradientDrawingOptions::DrawsAfterEndLocation, false, true },
        GradientExtension { CGGradientDrawingOptions::DrawsBeforeStartLocation | CGGradientDrawingOptions::DrawsAfterEndLocation, true, true }));

TEST(CGGradientTests, ColoursSpreadEvenlyWithoutLocations)
{
    // Three pairs of gray and alpha, placed at 0, 0.5 and 1. Each gray value becomes equal red,
    // green and blue in the stop.
    const CGFloat components[] = { 0, 1, 0.5f, 1, 1, 0.5f };
    RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceGray(), components, nullptr, 3);
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->stops().size(), 3u);
    EXPECT_EQ(gradient->stops()[1].location, 0.5f);
    EXPECT_EQ(gradient->stops()[1].color, (CGColor { 0.5f, 0.5f, 0.5f, 1 }));
    EXPECT_EQ(gradient->stops()[2].color, (CGColor { 1, 1, 1, 0.5f }));
    // A gradient needs at least two colours, so a count of 1 gives null.
    EXPECT_FALSE(CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceGray(), components, nullptr, 1));
}

// Drawing a view's top-down content into a bottom-up bitmap, moved down by the part not wanted,
// leaves its lowest rows mirrored in the bitmap; the gray mask then fades them out downwards.
TEST(CGBitmapContextTests, ReflectionKeepsTheLowestRowsMirroredAndFadesThem)
{
    const CGFloat viewHeight = 10;
    const size_t height = 4;
    RefPtr<CGContext> context = rgbContext(3, height);
    ASSERT_TRUE(context);
    // 10 - 4 = 6 rows of the view don't fit. Moved down by 6, the blue rows 8 to 10 land at y 2 to
    // 4, the top half of the bitmap, and the red ones fill y 0 to 2 below; the rest is cut off.
    CGFloat hidden = viewHeight - height;
    context->translateCTM(0, -hidden);
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 3, 8));
    context->setFillColor(blue);
    context->fillRect(CGRectMake(0, 8, 3, 2));
    // Takes back the first translation, so that later drawing would start from the bitmap's own
    // origin.
    context->translateCTM(0, hidden);
    Ref<CGImage> mirrored = CGBitmapContextCreateImage(*context);
    EXPECT_EQ(mirrored->pixelAt(1, 0), (CGPixel { 0, 0, 255, 255 })) << "the view's bottom row comes first";
    EXPECT_EQ(mirrored->pixelAt(1, 1), (CGPixel { 0, 0, 255, 255 }));
    EXPECT_EQ(mirrored->pixelAt(1, 2), (CGPixel { 255, 0, 0, 255 }));
    EXPECT_EQ(mirrored->pixelAt(1, 3), (CGPixel { 255, 0, 0, 255 }));

    RefPtr<CGImage> mask = reflectionMask(height);
    RefPtr<CGImage> reflection = CGImageCreateWithMask(mirrored, *mask);
    ASSERT_TRUE(reflection);
    EXPECT_EQ(reflection->width(), 3u);
    EXPECT_EQ(reflection->height(), height);
    for (size_t y = 0; y < height; ++y) {
        // The mask's gray becomes the alpha of an opaque image, within 1 for rounding.
        EXPECT_NEAR(reflection->pixelAt(2, y).alpha, mask->pixelAt(0, y).red, 1) << "row " << y;
        EXPECT_EQ(reflection->pixelAt(0, y).alpha, reflection->pixelAt(2, y).alpha) << "the one-pixel mask covers every column";
    }
    // With four rows the mask is sampled at 0.875 on top, about 223, and at 0.125 at the bottom,
    // about 32. Blue still reads 255 at that lower alpha, so pixelAt() gives colours that aren't
    // multiplied by alpha.
    EXPECT_GT(reflection->pixelAt(0, 0).alpha, 200);
    EXPECT_EQ(reflection->pixelAt(0, 0).blue, 255);
    EXPECT_LT(reflection->pixelAt(0, 3).alpha, 64);
}

TEST(CGImageMaskTests, OnlyAGrayImageMasks)
{
    RefPtr<CGContext> context = rgbContext(2, 2);
    Ref<CGImage> image = CGBitmapContextCreateImage(*context);
    // An RGB image is no mask, even for an image of its own size, and the result is null.
    EXPECT_FALSE(CGImageCreateWithMask(image, image));
}

} // namespace
