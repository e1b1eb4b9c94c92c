#pragma once

#include "content/ContentRows.h"

#include <cairo.h>

namespace content {

// A picture being drawn: an ARGB image surface of the given size in points, backed
// by `scale` pixels per point, with a Cairo context whose user units are points.
class Canvas {
public:
    Canvas(double widthPoints, double heightPoints, int scale = 2);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    int scale() const { return m_scale; }

    // Rounds a coordinate in points to the nearest whole pixel.
    double snap(double points) const;

    // The picture as drawn so far, encoded on another core; reading the bytes waits for them.
    PngBytes png() const;

private:
    double m_width;
    double m_height;
    int m_scale;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}
