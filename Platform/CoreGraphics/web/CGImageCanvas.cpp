/*
 * Holds a picture as a browser canvas and reads its pixels back when asked. Decoding, readback and
 * the search for translucent pixels each wait until needed, and their results are kept in the
 * surface, so const methods change it.
 */
#include "Platform/CoreGraphics/CGImage.h"

#include "Platform/CoreGraphics/web/WebCanvasState.h"

// Takes over the surface, which the destructor deletes. The size comes from the canvas, so that
// must exist already.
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
    // Must come first: the list of waiting pictures may still point to this surface.
    forgetPicture(*m_surface);
    WebCanvas::release(m_surface->canvas);
    delete m_surface;
}

_cairo_surface* CGImage::surfaceReducedTo(int, int) const
{
    // The canvas filters a reduced picture itself when it draws it; no copy is ever kept.
    return m_reduced ? m_reduced : m_surface;
}

namespace {

const std::vector<uint8_t>& readPixels(_cairo_surface& surface, size_t width, size_t height)
{
    // Decoding has to precede the readback, or an empty canvas would be cached for good.
    completePixels(surface);
    if (surface.rgba.empty()) {
        surface.rgba.resize(width * height * 4);
        WebCanvas::getPixels(surface.canvas, surface.rgba.data());
    }
    return surface.rgba;
}

} // namespace

bool CGImage::hasAlpha() const
{
    // Decoding often settles the alpha question itself; the scan below covers what it left open.
    completePixels(*m_surface);
    if (m_surface->alphaUnknown) {
        const std::vector<uint8_t>& rgba = readPixels(*m_surface, m_width, m_height);
        bool opaque = true;
        for (size_t i = 3; opaque && i < rgba.size(); i += 4)
            opaque = rgba[i] == 255;
        m_surface->alpha = !opaque;
        m_surface->alphaUnknown = false;
    }
    return m_surface->alpha;
}

CGPixel CGImage::pixelAt(size_t x, size_t y) const
{
    if (x >= m_width || y >= m_height)
        return {};
    const std::vector<uint8_t>& rgba = readPixels(*m_surface, m_width, m_height);
    // Rows follow each other without padding: at width 10, pixel (3, 2) starts at byte 92.
    const uint8_t* p = rgba.data() + (y * m_width + x) * 4;
    if (!hasAlpha())
        return { p[0], p[1], p[2], 255 };
    return { p[0], p[1], p[2], p[3] };
}

RefPtr<CGImage> CGImageCreateWithMask(const CGImage& image, const CGImage& mask)
{
    if (mask.colorSpaceModel() != CGColorSpaceModel::Monochrome)
        return nullptr;
    // Both canvases are read next, so both need their pixels.
    completePixels(*image.surface());
    completePixels(*mask.surface());
    auto* surface = new _cairo_surface;
    surface->canvas = WebCanvas::mask(image.surface()->canvas, mask.surface()->canvas);
    return makeRef<CGImage>(surface, image.scale(), CGColorSpaceModel::RGB);
}
