#pragma once

// The browser build's bridge to the page's 2D canvases. Every drawing destination and every
// picture is a canvas kept on the script side and named here by a small integer.

#include "Platform/CoreGraphics/CGGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace WebCanvas {

using Handle = int;

Handle create(int width, int height);
void release(Handle);
int width(Handle);
int height(Handle);
// A new canvas holding a copy of the pixels.
Handle copy(Handle);

void save(Handle);
void restore(Handle);
void setTransform(Handle, const CGAffineTransform&);
void setLineWidth(Handle, double);

void beginPath(Handle);
void moveTo(Handle, double x, double y);
void lineTo(Handle, double x, double y);
void curveTo(Handle, double x1, double y1, double x2, double y2, double x, double y);
void rect(Handle, double x, double y, double width, double height);
void roundedRect(Handle, double x, double y, double width, double height, double radius);
void ellipse(Handle, double centerX, double centerY, double radiusX, double radiusY);
void closePath(Handle);

// Blend: 0 over, 1 multiply, 2 copy (replaces beneath within the shape), 3 clear.
struct Paint {
    double red, green, blue, alpha;
    int blend;
};
void fill(Handle, const Paint&);
void stroke(Handle, const Paint&);
void fillRect(Handle, double x, double y, double width, double height, const Paint&);
void strokeRect(Handle, double x, double y, double width, double height, const Paint&);
// Opaque contexts clear to black.
void clearRect(Handle, double x, double y, double width, double height, bool opaque);
void clip(Handle);
void clipRect(Handle, double x, double y, double width, double height);

// Moves the pixels of the rectangle (whole pixels) by dx, dy; what it uncovers keeps its pixels.
void movePixels(Handle, int x, int y, int width, int height, int dx, int dy);
// The picture's first row at the rectangle's maximum-y edge.
void drawImageFlipped(Handle, Handle image, double x, double y, double width, double height, double alpha, int blend);
// `stops` holds location, red, green, blue, alpha per stop; `band` four corners or null; the
// painted area is `area` (user space).
void linearGradient(Handle, const double* stops, int count, double x0, double y0, double x1, double y1, const double* band, CGRect area, double alpha, int blend);

// A layer over the pixels x, y, width, height of the whole canvas (the clip's extent).
void beginLayer(Handle, int x, int y, int width, int height);
// Composites the layer's pixels within `ink` (whole-canvas pixels; nothing was painted outside).
void endLayer(Handle, double alpha, int blend, int inkX, int inkY, int inkWidth, int inkHeight);
// The frame's canvases have been drawn onto the page: layer canvases composited in it can be
// painted again without being copied first.
void frameDidEnd();

// Fills the canvas, of the picture's size, once the browser has decoded the PNG bytes in the
// background (begun after the page has shown the current frame).
void decodePNG(Handle, const uint8_t* bytes, size_t length);
// True if that decoding has not filled the canvas yet; it is then given up, and the caller puts
// the pixels in itself.
bool cancelDecoding(Handle);
void putPixels(Handle, const uint8_t* rgba, int width, int height);
void getPixels(Handle, uint8_t* rgba);
// The image seen through a gray mask stretched over it.
Handle mask(Handle image, Handle maskImage);

// Text in a CSS font ("bold 14px 'Liberation Sans', sans-serif").
double measureText(const std::string& font, const std::string& text);
void fontMetrics(const std::string& font, double& ascent, double& descent);
void fillText(Handle, const std::string& font, const std::string& text, double x, double baseline, const Paint&);

} // namespace WebCanvas
