#include "Platform/CoreGraphics/CGImage.h"

#include "Platform/CoreGraphics/web/WebCanvasState.h"

CGImage::CGImage(_cairo_surface* adoptedSurface, CGFloat scale, CGColorSpaceModel model)
    : m_surface(adoptedSurface)
    , m_width(static_cast<size_t>(WebCanvas::width(adoptedSurface->canvas)))
    , m_height(static_cast<size_t>(WebCanvas::height(adoptedSurface->canvas)))
    , m_scale(scale > 0 ? scale : 1)
    , m_model(model)
{
}

CGImage::~CGImage()
{
    WebCanvas::release(m_surface->canvas);
    delete m_surface;
}

_cairo_surface* CGImage::surfaceReducedTo(int, int) const
{
    // The canvas filters a reduced picture itself when it draws it; no copy is ever kept.
    return m_reduced ? m_reduced : m_surface;
}

bool CGImage::hasAlpha() const
{
    return m_surface->alpha;
}

CGPixel CGImage::pixelAt(size_t x, size_t y) const
{
    if (x >= m_width || y >= m_height)
        return {};
    std::vector<uint8_t>& rgba = m_surface->rgba;
    if (rgba.empty()) {
        rgba.resize(m_width * m_height * 4);
        WebCanvas::getPixels(m_surface->canvas, rgba.data());
    }
    const uint8_t* p = rgba.data() + (y * m_width + x) * 4;
    if (!hasAlpha())
        return { p[0], p[1], p[2], 255 };
    return { p[0], p[1], p[2], p[3] };
}

RefPtr<CGImage> CGImageCreateWithMask(const CGImage& image, const CGImage& mask)
{
    if (mask.colorSpaceModel() != CGColorSpaceModel::Monochrome)
        return nullptr;
    auto* surface = new _cairo_surface;
    surface->canvas = WebCanvas::mask(image.surface()->canvas, mask.surface()->canvas);
    return makeRef<CGImage>(surface, image.scale(), CGColorSpaceModel::RGB);
}
