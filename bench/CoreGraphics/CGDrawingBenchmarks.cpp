/*
 * Times single drawing operations: laying out and drawing text, drawing and masking pictures,
 * filling, compositing a layer, and coding PNGs. Each benchmark makes its own context or picture
 * before the timed loop, so that only the operation itself is counted, and passes that draw do so
 * over the previous result. Sizes are in points at scale 2, so the pixels touched are four times
 * the area given.
 */
#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "Platform/CoreGraphics/TextLayout.h"

#include <benchmark/benchmark.h>

namespace {

// Drawn and measured at the same width of 300 points, so the two benchmarks that use it wrap the
// same words.
const std::string description = "A gallery page's description runs over several lines, wrapped between words to the width of the page, and is drawn again whenever the page is.";

// 320 x 480 points at scale 2 make a bitmap of 640 x 960 pixels.
Ref<CGContext> screen()
{
    return CGContext::createForDisplay(CGSizeMake(320, 480), 2).releaseNonNull();
}

// The size is in points, so 128 x 128 gives an image of 256 x 256 pixels. The components are two
// opaque RGBA colours; with null locations they sit at the two ends of the diagonal, so the colour
// changes across the picture instead of being one flat fill.
Ref<CGImage> picture(CGSize points)
{
    Ref<CGContext> context = CGContext::createForDisplay(points, 2).releaseNonNull();
    const CGFloat components[] = { 0.2f, 0.4f, 0.8f, 1, 0.9f, 0.6f, 0.1f, 1 };
    RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components, nullptr, 2);
    context->drawLinearGradient(*gradient, CGPointZero, CGPointMake(points.width, points.height), CGGradientDrawingOptions::None);
    return CGBitmapContextCreateImage(context);
}

// A label drawn frame after frame: its layout is reused.
void BM_DrawLabel(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    TextFont font = TextLayout::systemFont(14, false);
    for (auto _ : state)
        TextLayout::draw(context, "Vision Illusion: 3/24", font, CGRectMake(0, 0, 320, 20), TextLineBreak::TailTruncation, TextAlignment::Center, 1);
}
BENCHMARK(BM_DrawLabel);

// Text, font and box stay the same from pass to pass, as in BM_DrawLabel, but here the text fills
// several lines. BM_MeasureNewText has the cost of a layout that cannot be reused.
void BM_DrawWrappedText(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    TextFont font = TextLayout::systemFont(14, false);
    for (auto _ : state)
        TextLayout::draw(context, description, font, CGRectMake(10, 100, 300, 200), TextLineBreak::WordWrap, TextAlignment::Left);
}
BENCHMARK(BM_DrawWrappedText);

// A text never measured before: the full cost of laying it out.
void BM_MeasureNewText(benchmark::State& state)
{
    TextFont font = TextLayout::systemFont(14, false);
    int serial = 0;
    for (auto _ : state) {
        // The growing number makes each string a new one, so no earlier layout can answer for it.
        // Building the string is part of the time measured.
        std::string text = description + std::to_string(serial++);
        // The height is far beyond what the text needs, so only the width limits the layout.
        benchmark::DoNotOptimize(TextLayout::measure(text, font, CGSizeMake(300, 2147483648.0f), TextLineBreak::WordWrap));
    }
}
BENCHMARK(BM_MeasureNewText);

// A full-screen decoded picture at the screen's density: the gallery page's common case.
void BM_DrawScreenPicture(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    // The picture goes through PNG and back so that the image drawn is one the decoder produced,
    // in whatever form it leaves its pixels.
    std::vector<uint8_t> bytes = CGImagePNGRepresentation(picture(CGSizeMake(320, 480)));
    Ref<CGImage> image = CGImageCreateWithPNGData(bytes.data(), bytes.size()).releaseNonNull();
    // Together these map y to 480 - y: 0 lands on 480 and 480 on 0, so the rectangle still covers
    // the screen exactly, turned over. Scaling first would send it to -480 through -960, out of
    // view, and the loop would time nothing useful.
    context->translateCTM(0, 480);
    context->scaleCTM(1, -1);
    for (auto _ : state)
        context->drawImage(CGRectMake(0, 0, 320, 480), image);
}
BENCHMARK(BM_DrawScreenPicture);

// An image of 256 pixels a side is drawn into 44 points, or 88 pixels, so each pass reduces it
// about 2.9 times.
void BM_DrawScaledIcon(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    Ref<CGImage> image = picture(CGSizeMake(128, 128));
    for (auto _ : state)
        context->drawImage(CGRectMake(10, 10, 44, 44), image);
}
BENCHMARK(BM_DrawScaledIcon);

// An opaque fill of all 614,400 pixels.
void BM_FillScreen(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    context->setFillColor({ 1, 1, 1, 1 });
    for (auto _ : state)
        context->fillRect(CGRectMake(0, 0, 320, 480));
}
BENCHMARK(BM_FillScreen);

// The fill inside the layer is opaque; the alpha of 0.8 applies once, when the finished layer is
// composited. The clip, set once before the loop, confines the work to a strip of 640 x 88 pixels.
void BM_GroupAlphaLayer(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    context->clipToRect(CGRectMake(0, 0, 320, 44));
    context->setFillColor({ 0.38f, 0.545f, 0.16f, 1 });
    for (auto _ : state) {
        context->setAlpha(0.8f);
        context->beginTransparencyLayer();
        context->fillRect(CGRectMake(0, 0, 320, 44));
        context->endTransparencyLayer();
    }
}
BENCHMARK(BM_GroupAlphaLayer);

// The PNG is encoded once, outside the loop. Each decoded image is released within its pass, so
// that cost is counted as well.
void BM_DecodeScreenPNG(benchmark::State& state)
{
    std::vector<uint8_t> bytes = CGImagePNGRepresentation(picture(CGSizeMake(320, 480)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CGImageCreateWithPNGData(bytes.data(), bytes.size()));
}
BENCHMARK(BM_DecodeScreenPNG);

// The whole making of the mask is timed; only the picture and the colour space are reused. The
// components are gray and alpha pairs, opaque black to opaque white, and as a mask black hides the
// picture and white shows it. The mask is one pixel wide and as high as the picture, 120 pixels,
// because it varies only from top to bottom and is stretched across the width.
void BM_ReflectionMask(benchmark::State& state)
{
    Ref<CGImage> image = picture(CGSizeMake(160, 60));
    Ref<CGColorSpace> gray = CGColorSpaceCreateDeviceGray();
    const CGFloat components[] = { 0, 1, 1, 1 };
    for (auto _ : state) {
        RefPtr<CGContext> context = CGBitmapContextCreate(1, image->height(), 8, 0, gray, CGImageAlphaInfo::None);
        RefPtr<CGGradient> gradient = CGGradientCreateWithColorComponents(gray, components, nullptr, 2);
        context->drawLinearGradient(*gradient, CGPointZero, CGPointMake(0, static_cast<CGFloat>(image->height())), CGGradientDrawingOptions::DrawsAfterEndLocation);
        benchmark::DoNotOptimize(CGImageCreateWithMask(image, CGBitmapContextCreateImage(*context)));
    }
}
BENCHMARK(BM_ReflectionMask);

} // namespace

namespace {

// The script driver's screenshot of a whole screen at 2x.
void BM_EncodeScreenPNG(benchmark::State& state)
{
    // Made before the loop, so drawing the gradient stays out of the encoding time.
    Ref<CGImage> image = picture(CGSizeMake(320, 480));
    for (auto _ : state)
        benchmark::DoNotOptimize(CGImagePNGRepresentation(image));
}
BENCHMARK(BM_EncodeScreenPNG);

// A full-screen picture drawn column by column as a flip draws it a quarter of the way round:
// narrowed and shrinking towards one side.
void BM_DrawImageColumns(benchmark::State& state)
{
    Ref<CGContext> context = screen();
    Ref<CGImage> image = picture(CGSizeMake(320, 460));
    // Column 0 gives 0 and full height; at 266 the values are 319.2, just inside the picture's
    // width of 320, and 0.8.
    auto columnAt = [](double x) { return CGContext::ImageColumn { x * 1.2, 1 - 0.2 * x / 266 }; };
    for (auto _ : state)
        context->drawImageColumns(image, CGRectMake(0, 20, 320, 460), 0, 266, columnAt);
}
BENCHMARK(BM_DrawImageColumns)->Unit(benchmark::kMillisecond);

}
