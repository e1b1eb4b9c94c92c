#pragma once

// What the Cairo and the canvas contexts work out alike. CGContextCommon.cpp is compiled in both
// builds, beside the context source of each.

#include "Platform/CoreGraphics/CGContext.h"

#include <array>
#include <cstddef>
#include <optional>

namespace CGContextCommon {

struct PixelSize {
    size_t width;
    size_t height;
};

// The pixels of a display context; nothing when the size or the scale is not positive or a side
// would have more than `maximumSide` pixels.
std::optional<PixelSize> displayPixels(CGSize sizeInPoints, CGFloat scale, size_t maximumSide);

// Whether CGBitmapContextCreate makes a context of this kind (the size is checked by each build).
bool isSupportedBitmap(size_t width, size_t bitsPerComponent, size_t bytesPerRow, const CGColorSpace&, CGImageAlphaInfo);

// For a linear gradient from start to a different end, drawn over the clip extents x1, y1 to x2, y2
// with one end or both not extended: the band it paints, as four corners x, y in user space.
std::array<double, 8> gradientBand(CGPoint start, CGPoint end, double x1, double y1, double x2, double y2, bool drawsBeforeStart, bool drawsAfterEnd);

// CGContext::drawImageColumns through the context's transforms and clip, in strips 1.5 points
// wide on whole device pixels, each an affine piece: for a context whose pixels are not at hand.
void drawImageColumnsInStrips(CGContext&, const CGImage&, CGRect, CGFloat left, CGFloat right, const std::function<CGContext::ImageColumn(double)>& columnAt);
} // namespace CGContextCommon
