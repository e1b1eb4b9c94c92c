#pragma once

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <cstddef>
#include <cstdint>

struct _cairo_surface;

// One pixel with straight alpha, 0...255 per component.
struct CGPixel {
    uint8_t red { 0 };
    uint8_t green { 0 };
    uint8_t blue { 0 };
    uint8_t alpha { 0 };
    bool operator==(const CGPixel&) const = default;
};

// An immutable picture: pixels, and how many of them make one point.
class CGImage : public NSObject {
public:
    // Adopts a Cairo image surface; only CoreGraphics makes pictures this way.
    CGImage(_cairo_surface* adoptedSurface, CGFloat scale, CGColorSpaceModel);
    ~CGImage() override;

    size_t width() const { return m_width; }
    size_t height() const { return m_height; }
    // Pixels per point: 2 for a picture made for a double-density screen.
    CGFloat scale() const { return m_scale; }
    CGColorSpaceModel colorSpaceModel() const { return m_model; }
    bool hasAlpha() const;

    // Row 0 is the top of the picture. Out-of-range coordinates read a transparent pixel.
    CGPixel pixelAt(size_t x, size_t y) const;

    _cairo_surface* surface() const { return m_surface; }
    // The picture resampled to a smaller pixel size, kept for the next draw at that size, so that a
    // picture shown much smaller than its pixels is filtered once rather than every frame.
    _cairo_surface* surfaceReducedTo(int width, int height) const;

private:
    _cairo_surface* m_surface;
    mutable _cairo_surface* m_reduced { nullptr };
    size_t m_width;
    size_t m_height;
    CGFloat m_scale;
    CGColorSpaceModel m_model;
};

// The picture seen through a gray mask, the mask stretched over the picture: where the mask is
// white the picture shows, where it is black it is transparent. Nothing when the mask is not gray.
RefPtr<CGImage> CGImageCreateWithMask(const CGImage& image, const CGImage& mask);
