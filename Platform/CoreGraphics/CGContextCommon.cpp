#include "Platform/CoreGraphics/CGContextCommon.h"

#include "Platform/CoreGraphics/CGColorSpace.h"

#include <algorithm>
#include <cmath>

namespace CGContextCommon {

std::optional<PixelSize> displayPixels(CGSize sizeInPoints, CGFloat scale, size_t maximumSide)
{
    if (!(sizeInPoints.width > 0) || !(sizeInPoints.height > 0) || !(scale > 0))
        return std::nullopt;
    double width = std::ceil(static_cast<double>(sizeInPoints.width) * scale);
    double height = std::ceil(static_cast<double>(sizeInPoints.height) * scale);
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
    double reach = std::hypot(x2 - x1, y2 - y1) + std::hypot(x1 - start.x, y1 - start.y) + std::hypot(x2 - start.x, y2 - start.y) + length;
    double from = drawsBeforeStart ? -reach : 0;
    double to = drawsAfterEnd ? length + reach : length;
    double ux = dx / length, uy = dy / length;
    double nx = -uy * reach, ny = ux * reach;
    std::array<double, 8> band;
    auto corner = [&](int index, double along, double across) {
        band[index * 2] = start.x + ux * along + nx * across;
        band[index * 2 + 1] = start.y + uy * along + ny * across;
    };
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
