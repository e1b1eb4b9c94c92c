/*
 * Checks a new context's size and format, works out the band of a linear gradient, and records
 * drawing settings. The setters here make no drawing call; they only store into m_state.
 * drawImageColumnsInStrips goes through the context's public calls: it reads the transform once,
 * then saves, clips, transforms, draws and restores for each strip, so that no strip inherits the
 * clip or transform of the one before.
 */
#include "Platform/CoreGraphics/CGContextCommon.h"

#include "Platform/CoreGraphics/CGColorSpace.h"

#include <algorithm>
#include <cmath>

namespace CGContextCommon {

std::optional<PixelSize> displayPixels(CGSize sizeInPoints, CGFloat scale, size_t maximumSide)
{
    // Written as negated comparisons so that NaN is refused too.
    if (!(sizeInPoints.width > 0) || !(sizeInPoints.height > 0) || !(scale > 0))
        return std::nullopt;
    double width = std::ceil(static_cast<double>(sizeInPoints.width) * scale);
    double height = std::ceil(static_cast<double>(sizeInPoints.height) * scale);
    // Compared as doubles before the casts, because converting an infinite or oversized double to
    // size_t is undefined.
    if (width > static_cast<double>(maximumSide) || height > static_cast<double>(maximumSide))
        return std::nullopt;
    return PixelSize { static_cast<size_t>(width), static_cast<size_t>(height) };
}

bool isSupportedBitmap(size_t width, size_t bitsPerComponent, size_t bytesPerRow, const CGColorSpace& space, CGImageAlphaInfo alphaInfo)
{
    if (bitsPerComponent != 8)
        return false;
    // Gray is kept without alpha; the row length asked for is a minimum.
    bool gray = space.model() == CGColorSpaceModel::Monochrome;
    if (gray != (alphaInfo == CGImageAlphaInfo::None))
        return false;
    return !bytesPerRow || bytesPerRow >= width * (gray ? 1 : 4);
}

std::array<double, 8> gradientBand(CGPoint start, CGPoint end, double x1, double y1, double x2, double y2, bool drawsBeforeStart, bool drawsAfterEnd)
{
    // The painted band runs across the axis; a side that is not extended stops at its end line.
    double dx = static_cast<double>(end.x) - start.x;
    double dy = static_cast<double>(end.y) - start.y;
    double length = std::hypot(dx, dy);
    // No clip point lies farther than this from start, so an extended side covers the clip. A clip
    // from 0, 0 to 3, 4 with a gradient from 0, 0 to 5, 0 gives 5 + 0 + 5 + 5 = 15.
    double reach = std::hypot(x2 - x1, y2 - y1) + std::hypot(x1 - start.x, y1 - start.y) + std::hypot(x2 - start.x, y2 - start.y) + length;
    double from = drawsBeforeStart ? -reach : 0;
    double to = drawsAfterEnd ? length + reach : length;
    // The two ends must differ, or this divides by zero.
    double ux = dx / length, uy = dy / length;
    double nx = -uy * reach, ny = ux * reach;
    std::array<double, 8> band;
    auto corner = [&](int index, double along, double across) {
        band[index * 2] = start.x + ux * along + nx * across;
        band[index * 2 + 1] = start.y + uy * along + ny * across;
    };
    // The corners follow the outline in order; swapping the last two would make the shape cross
    // itself.
    corner(0, from, -1);
    corner(1, to, -1);
    corner(2, to, 1);
    corner(3, from, 1);
    return band;
}

} // namespace CGContextCommon

CGContext::CGContext(_cairo* adoptedCairo, CGFloat scale, CGColorSpaceModel model)
    : m_cairo(adoptedCairo)
    , m_scale(scale)
    , m_model(model)
{
}

void CGContext::setFillColor(const CGColor& color)
{
    m_state.fillColor = color;
}

void CGContext::setStrokeColor(const CGColor& color)
{
    m_state.strokeColor = color;
}

void CGContext::setAlpha(CGFloat alpha)
{
    m_state.alpha = std::clamp(alpha, CGFloat(0), CGFloat(1));
}

void CGContextCommon::drawImageColumnsInStrips(CGContext& context, const CGImage& image, CGRect rect, CGFloat left, CGFloat right,
    const std::function<CGContext::ImageColumn(double)>& columnAt)
{
    // The strongest squeeze a strip is drawn with: a strip narrower on screen than in the picture
    // shows its middle at a milder one. At that width nothing of the difference shows, and strong
    // reductions are slow to draw.
    constexpr double mildestSqueeze = 0.8;
    constexpr double stripPoints = 1.5;
    CGAffineTransform device = context.getCTM();
    bool upright = device.b == 0 && device.c == 0 && device.a > 0;
    double pixelsPerPoint = upright ? device.a : context.scale();
    double deviceOffset = upright ? device.tx : 0;
    // 3 pixels at 2 pixels per point, 2 at 1. Whole steps keep the inner strip edges on device
    // pixels when the transform is upright.
    double stripPixels = std::max(1.0, std::round(stripPoints * pixelsPerPoint));
    double middle = CGRectGetMidY(rect);
    auto toPoints = [&](double pixel) { return (pixel - deviceOffset) / pixelsPerPoint; };
    for (double pixel = std::floor(left * pixelsPerPoint + deviceOffset); toPoints(pixel) < right; pixel += stripPixels) {
        double screen0 = std::max<double>(left, toPoints(pixel));
        double screen1 = std::min<double>(right, toPoints(pixel + stripPixels));
        double x0 = columnAt(screen0).pictureX;
        double x1 = columnAt(screen1).pictureX;
        CGContext::ImageColumn middleColumn = columnAt((screen0 + screen1) / 2);
        double scale = middleColumn.heightScale;
        // Slivers are skipped, and so are strips whose picture columns stand still or run
        // backwards, which also keeps the division below from meeting zero.
        if (screen1 - screen0 < 1e-3 || x1 <= x0 || scale <= 0)
            continue;
        // A strip 1.5 points wide that spans 3 picture points would need 0.5; it gets 0.8 and
        // shows only the middle 1.875 points.
        double stretch = std::max(mildestSqueeze, (screen1 - screen0) / (x1 - x0));
        double anchor = rect.origin.x + (x0 + x1) / 2;
        double anchorOnScreen = (screen0 + screen1) / 2;
        auto f = [](double value) { return static_cast<CGFloat>(value); };
        context.saveGState();
        // Clipped before the transform changes, since these bounds are in the caller's
        // coordinates. One full height either side of the middle leaves room for a heightScale up
        // to 2.
        context.clipToRect(CGRectMake(f(screen0), f(middle - rect.size.height), f(screen1 - screen0), f(2 * rect.size.height)));
        // Scales about the anchor and the middle line, so the strip's middle column lands at
        // anchorOnScreen.
        context.concatCTM({ f(stretch), 0, 0, f(scale), f(anchorOnScreen - anchor * stretch), f(middle - middle * scale) });
        // Pictures stand upright in top-down coordinates.
        context.translateCTM(0, f(2 * rect.origin.y + rect.size.height));
        // With the translation, y becomes 2 * origin.y + height - y, which swaps the rectangle's
        // top and bottom edges in place.
        context.scaleCTM(1, -1);
        context.drawImage(rect, image);
        if (middleColumn.darkening > 0) {
            context.setFillColor(CGColor { 0, 0, 0, f(std::min(1.0, middleColumn.darkening)) });
            context.fillRect(rect);
        }
        context.restoreGState();
    }
}
