/*
 * Paints small figures into CGContext bitmaps and reads single pixels back to pin down fills,
 * strokes, clips, transforms, layers, pictures and gradients. Each test creates its own contexts,
 * so nothing carries over to the next. Display contexts run top down and are mostly read straight
 * from memory with wordAt; contexts from CGBitmapContextCreate run bottom up and serve as sources
 * of pictures. Except in the first test the display scale is 1, so points and pixels coincide.
 */
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr CGColor red { 1, 0, 0, 1 };
constexpr CGColor blue { 0, 0, 1, 1 };

// Reads one pixel as a native 32-bit word, alpha in the top byte, then red, green and blue. x and
// y count pixels, not points, and are not checked against the size. The row offset is added in
// bytes, before the cast, because a row may be longer than its pixels need.
uint32_t wordAt(const CGContext& context, size_t x, size_t y)
{
    return reinterpret_cast<const uint32_t*>(context.data() + y * context.bytesPerRow())[x];
}

TEST(CGContextTests, DisplayContextCountsInPointsTopDown)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(10, 5), 2);
    ASSERT_TRUE(context);
    EXPECT_EQ(context->widthInPixels(), 20u);
    EXPECT_EQ(context->heightInPixels(), 10u);
    EXPECT_GE(context->bytesPerRow(), 80u);
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 5, 1));
    // At scale 2 the 5 x 1 point rectangle covers pixel columns 0 to 9 and rows 0 to 1. (9, 1) is
    // its last pixel; the next two checks look just past its right and lower edges.
    EXPECT_EQ(wordAt(*context, 9, 1), 0xffff0000u);
    EXPECT_EQ(wordAt(*context, 10, 1), 0u);
    EXPECT_EQ(wordAt(*context, 9, 2), 0u);
    EXPECT_EQ(CGBitmapContextCreateImage(*context)->scale(), 2);
    EXPECT_FALSE(CGContext::createForDisplay(CGSizeMake(0, 5), 2));
}

TEST(CGContextTests, StateIsSavedAndRestoredAsAWhole)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(4, 4), 1);
    context->setFillColor(red);
    context->saveGState();
    context->setFillColor(blue);
    context->setAlpha(0.5f);
    context->translateCTM(2, 2);
    context->clipToRect(CGRectMake(0, 0, 1, 1));
    context->restoreGState();
    EXPECT_EQ(context->fillColor(), red);
    EXPECT_EQ(context->alpha(), 1);
    EXPECT_TRUE(CGAffineTransformIsIdentity(context->getCTM()));
    EXPECT_EQ(context->getClipBoundingBox(), CGRectMake(0, 0, 4, 4));
    // No save is left to match this restore; it must leave the state alone, so the fill below
    // still paints everything red.
    context->restoreGState();
    context->fillRect(CGRectMake(0, 0, 4, 4));
    EXPECT_EQ(wordAt(*context, 3, 3), 0xffff0000u);
}

TEST(CGContextTests, ClipAndTransformLimitWhatIsPainted)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(8, 8), 1);
    context->concatCTM(CGAffineTransformMakeTranslation(2, 0));
    context->clipToRect(CGRectMake(0, 0, 2, 8));
    context->setFillColor(blue);
    // The clip was set after the translation, so it covers pixel columns 2 and 3. The fill spans x
    // -10 to 90 in user space and is cut to those; columns 1 and 4 must stay empty.
    context->fillRect(CGRectMake(-10, 0, 100, 8));
    EXPECT_EQ(wordAt(*context, 1, 0), 0u);
    EXPECT_EQ(wordAt(*context, 2, 0), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 3, 7), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 4, 0), 0u);
}

// A group with alpha is composited once: overlapping parts are no more opaque than the rest.
TEST(CGContextTests, TransparencyLayerAppliesAlphaToTheGroup)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(3, 1), 1);
    context->setAlpha(0.5f);
    // The layer takes over the alpha set before it: inside, alpha reads 1 and both fills are
    // opaque, and 0.5 is applied once at the end. 0.5 * 255 rounds to 0x80.
    context->beginTransparencyLayer();
    EXPECT_EQ(context->alpha(), 1);
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 2, 1));
    context->fillRect(CGRectMake(1, 0, 2, 1));
    context->endTransparencyLayer();
    EXPECT_EQ(context->alpha(), 0.5f);
    EXPECT_EQ(wordAt(*context, 0, 0), wordAt(*context, 1, 0));
    EXPECT_EQ(wordAt(*context, 1, 0) >> 24, 0x80u);

    // Each fill is now blended at 0.5 by itself: pixel 0 gets 0.5, while pixel 1 gets 0.5 + 0.5 *
    // 0.5 = 0.75.
    context->clearRect(CGRectMake(0, 0, 3, 1));
    context->fillRect(CGRectMake(0, 0, 2, 1));
    context->fillRect(CGRectMake(1, 0, 2, 1));
    EXPECT_GT(wordAt(*context, 1, 0) >> 24, wordAt(*context, 0, 0) >> 24) << "without a layer, overlaps add up";
}

TEST(CGContextTests, CopyBlendReplacesWhatIsBeneath)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(1, 1), 1);
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 1, 1));
    // Normal blending over opaque red would keep alpha at 0xff and some of the red; Copy stores
    // the new colour as it is.
    context->setBlendMode(CGBlendMode::Copy);
    context->setFillColor({ 0, 0, 1, 0.5f });
    context->fillRect(CGRectMake(0, 0, 1, 1));
    EXPECT_EQ(wordAt(*context, 0, 0) >> 24, 0x80u);
    EXPECT_EQ((wordAt(*context, 0, 0) >> 16) & 0xff, 0u);
}

TEST(CGContextTests, RoundedRectLeavesTheCornersOut)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(20, 20), 1);
    context->setFillColor(blue);
    context->addRoundedRect(CGRectMake(0, 0, 20, 20), 8);
    context->fillPath();
    // The corner arc's centre is (8, 8), and even the nearest point of pixel (0, 0), its corner
    // (1, 1), is about 9.9 away, beyond the radius. Pixel 10 lies on the straight part of an edge,
    // from 8 to 12.
    EXPECT_EQ(wordAt(*context, 0, 0), 0u);
    EXPECT_EQ(wordAt(*context, 19, 19), 0u);
    EXPECT_EQ(wordAt(*context, 10, 0), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 0, 10), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 10, 10), 0xff0000ffu);
}

TEST(CGContextTests, StrokeUsesTheStrokeColourAndWidth)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(10, 10), 1);
    context->setFillColor(red);
    context->setStrokeColor(blue);
    context->setLineWidth(2);
    context->strokeRect(CGRectMake(2, 2, 6, 6));
    // The line is centred on the edge x = 2, so a width of 2 covers 1 to 3, the pixel columns 1
    // and 2.
    EXPECT_EQ(wordAt(*context, 1, 5), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 2, 5), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 5, 5), 0u);
}

// The picture's first row lands at the rectangle's maximum y: upright in a bottom-up context.
TEST(CGContextTests, DrawImageStretchesThePictureWithItsFirstRowAtMaxY)
{
    RefPtr<CGContext> source = CGBitmapContextCreate(1, 2, 8, 0, CGColorSpaceCreateDeviceRGB(), CGImageAlphaInfo::PremultipliedLast);
    source->setFillColor(red);
    source->fillRect(CGRectMake(0, 1, 1, 1));
    source->setFillColor(blue);
    source->fillRect(CGRectMake(0, 0, 1, 1));
    Ref<CGImage> picture = CGBitmapContextCreateImage(*source);
    ASSERT_EQ(picture->pixelAt(0, 0), (CGPixel { 255, 0, 0, 255 }));

    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(4, 8), 1);
    context->drawImage(CGRectMake(0, 0, 4, 8), picture);
    // In a top-down context maximum y is the lowest row, so the picture appears upside down: red
    // below, blue above. The rows read keep away from the seam at row 4, where scaling may mix the
    // colours.
    EXPECT_EQ(wordAt(*context, 0, 7), 0xffff0000u);
    EXPECT_EQ(wordAt(*context, 3, 6), 0xffff0000u);
    EXPECT_EQ(wordAt(*context, 0, 0), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 3, 1), 0xff0000ffu);

    context->clearRect(CGRectMake(0, 0, 4, 8));
    context->setAlpha(0.5f);
    context->drawImage(CGRectMake(0, 0, 4, 8), picture);
    EXPECT_EQ(wordAt(*context, 0, 0) >> 24, 0x80u);
}

// Columns of a picture (red left half, blue right half) drawn into the pixels, and through the
// strips where the transform mirrors: both show the columns asked for, at the height asked for,
// within the clip.
TEST(CGContextTests, DrawImageColumnsShowsTheColumnsAskedFor)
{
    RefPtr<CGContext> source = CGContext::createForDisplay(CGSizeMake(4, 4), 1);
    source->setFillColor(red);
    source->fillRect(CGRectMake(0, 0, 2, 4));
    source->setFillColor(blue);
    source->fillRect(CGRectMake(2, 0, 2, 4));
    Ref<CGImage> picture = CGBitmapContextCreateImage(*source);
    using Column = CGContext::ImageColumn;
    // columnAt receives an x of the context and answers with the column to show there and its
    // height, 1 being full. The words are what pixels (1, 4), (6, 4) and (1, 0) must hold.
    struct Case {
        const char* name;
        bool mirroredContext;
        CGRect clip;
        std::function<Column(double)> columnAt;
        uint32_t leftMiddle, rightMiddle, leftTop;
    };
    const CGRect all = CGRectMake(0, 0, 8, 8);
    const Case cases[] = {
        { "as it is", false, all, [](double x) { return Column { x, 1 }; }, 0xffff0000u, 0xff0000ffu, 0xffff0000u },
        { "mirrored", false, all, [](double x) { return Column { 8 - x, 1 }; }, 0xff0000ffu, 0xffff0000u, 0xff0000ffu },
        { "half as tall", false, all, [](double x) { return Column { x, 0.5 }; }, 0xffff0000u, 0xff0000ffu, 0u },
        { "clipped to the left half", false, CGRectMake(0, 0, 4, 8), [](double x) { return Column { x, 1 }; }, 0xffff0000u, 0u, 0xffff0000u },
        // The context's x runs right to left: its x 1.5 is the pixel column 6.
        { "in strips", true, all, [](double x) { return Column { x, 1 }; }, 0xff0000ffu, 0xffff0000u, 0xff0000ffu },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(8, 8), 1);
        if (test.mirroredContext) {
            // Together these map x to 8 - x. The translation must come first: the other way round
            // the picture would land between -16 and -8, off the canvas.
            context->translateCTM(8, 0);
            context->scaleCTM(-1, 1);
        }
        context->clipToRect(test.clip);
        context->drawImageColumns(picture, all, 0, 8, test.columnAt);
        EXPECT_EQ(wordAt(*context, 1, 4), test.leftMiddle);
        EXPECT_EQ(wordAt(*context, 6, 4), test.rightMiddle);
        EXPECT_EQ(wordAt(*context, 1, 0), test.leftTop);
    }
}

} // namespace

namespace {

// One-pixel black and white squares.
Ref<CGImage> checkerboard(size_t side)
{
    RefPtr<CGContext> context = CGBitmapContextCreate(side, side, 8, 0, CGColorSpaceCreateDeviceRGB(), CGImageAlphaInfo::PremultipliedLast);
    context->setFillColor({ 1, 1, 1, 1 });
    context->fillRect(CGRectMake(0, 0, static_cast<CGFloat>(side), static_cast<CGFloat>(side)));
    context->setFillColor({ 0, 0, 0, 1 });
    for (size_t y = 0; y < side; ++y) {
        for (size_t x = (y % 2); x < side; x += 2)
            context->fillRect(CGRectMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y), 1, 1));
    }
    return CGBitmapContextCreateImage(*context);
}

// A picture shown much smaller than its pixels averages them instead of picking a few.
TEST(CGContextTests, PicturesShownSmallAreFilteredAtEverySize)
{
    Ref<CGImage> board = checkerboard(64);
    // 8 divides the 64 evenly, 5 does not (12.8 picture pixels to one). 8 comes again after 5 with
    // the same picture, so a wrong result left over from the size before would show.
    for (CGFloat side : { 8.0f, 5.0f, 8.0f }) {
        RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(side, side), 1);
        context->drawImage(CGRectMake(0, 0, side, side), board);
        Ref<CGImage> shot = CGBitmapContextCreateImage(*context);
        for (size_t y = 1; y + 1 < shot->height(); ++y) {
            for (size_t x = 1; x + 1 < shot->width(); ++x) {
                // Picking single pixels would give 0 or 255; equal parts of black and white
                // average to about 128.
                EXPECT_NEAR(shot->pixelAt(x, y).red, 128, 24) << side << ": " << x << ", " << y;
                EXPECT_EQ(shot->pixelAt(x, y).alpha, 255);
            }
        }
    }
}

} // namespace

namespace {

// Rectangle fills, clips, pictures and gradients between building a path and filling it leave it alone.
TEST(CGContextTests, RectangleOperationsLeaveThePathBeingBuilt)
{
    RefPtr<CGContext> context = CGContext::createForDisplay(CGSizeMake(10, 10), 1);
    const CGFloat components[] = { 1, 1, 0, 1 };
    RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceGray(), components, nullptr, 2);
    context->addRect(CGRectMake(6, 6, 4, 4));
    context->setFillColor(red);
    context->fillRect(CGRectMake(0, 0, 2, 2));
    context->clearRect(CGRectMake(0, 0, 1, 1));
    context->drawImage(CGRectMake(3, 0, 1, 1), CGBitmapContextCreateImage(*context));
    context->clipToRect(CGRectMake(0, 0, 10, 10));
    // The narrow clip must be gone before the path is filled, or the path's rectangle at 6 to 10
    // would be clipped away.
    context->saveGState();
    context->clipToRect(CGRectMake(4, 4, 1, 1));
    context->drawLinearGradient(*gradient, CGPointZero, CGPointMake(10, 0), CGGradientDrawingOptions::None);
    context->restoreGState();
    context->setFillColor(blue);
    context->fillPath();
    // Blue here shows the path survived. Had the fill or the full-size clip joined it, blue would
    // cover (1, 1) as well.
    EXPECT_EQ(wordAt(*context, 8, 8), 0xff0000ffu);
    EXPECT_EQ(wordAt(*context, 1, 1), 0xffff0000u);
    EXPECT_EQ(wordAt(*context, 0, 0), 0u);
    EXPECT_EQ(wordAt(*context, 5, 5), 0u);
    EXPECT_EQ(wordAt(*context, 4, 4) >> 24, 0xffu) << "the gradient painted its clip";
}

} // namespace
