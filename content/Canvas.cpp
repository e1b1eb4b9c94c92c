/*
 * Lets pictures be drawn in points on a Cairo surface measured in pixels, and passes the result to
 * a shared pool for PNG encoding.
 */
#include "content/Canvas.h"

#include "content/PngEncodingPool.h"

#include <cmath>

namespace content {

Canvas::Canvas(double widthPoints, double heightPoints, int scale)
    : m_width(widthPoints)
    , m_height(heightPoints)
    , m_scale(scale)
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
          static_cast<int>(std::lround(widthPoints * scale)), static_cast<int>(std::lround(heightPoints * scale))))
    , m_cr(cairo_create(m_surface))
{
    cairo_scale(m_cr, scale, scale);
}

Canvas::~Canvas()
{
    // The context is released before the surface it draws on.
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

double Canvas::snap(double points) const
{
    // At scale 2, 10.3 points are 20.6 pixels, which round to 21 and give 10.5 points.
    return std::round(points * m_scale) / m_scale;
}

PngBytes Canvas::png() const
{
    return PngEncodingPool::shared().encode(m_surface, m_scale);
}

}
