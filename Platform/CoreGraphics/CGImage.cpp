/*
 * Keeps a picture in a Cairo image surface that it owns, reads single pixels back with straight
 * alpha, and holds one resampled copy for repeated drawing at a smaller size. Masking reads the
 * gray picture through the same pixel reader, then paints into a new surface that the resulting
 * picture adopts.
 */
#include "Platform/CoreGraphics/CGImage.h"

#include <cairo.h>

// The caller's reference passes to the picture and is given up in the destructor. A scale of zero
// or less becomes 1.
CGImage::CGImage(cairo_surface_t* adoptedSurface, CGFloat scale, CGColorSpaceModel model)
    : m_surface(adoptedSurface)
    , m_width(static_cast<size_t>(cairo_image_surface_get_width(adoptedSurface)))
    , m_height(static_cast<size_t>(cairo_image_surface_get_height(adoptedSurface)))
    , m_scale(scale > 0 ? scale : 1)
    , m_model(model)
{
    cairo_surface_flush(m_surface);
}

CGImage::~CGImage()
{
    if (m_reduced)
        cairo_surface_destroy(m_reduced);
    cairo_surface_destroy(m_surface);
}

// One reduced size is kept at a time, so the borrowed surface lasts only until a call for another
// size or the end of the picture. When no copy can be made the full-size surface comes back, so
// callers must go by the returned surface's own size.
cairo_surface_t* CGImage::surfaceReducedTo(int width, int height) const
{
    if (m_reduced && cairo_image_surface_get_width(m_reduced) == width && cairo_image_surface_get_height(m_reduced) == height)
        return m_reduced;
    cairo_surface_t* reduced = cairo_image_surface_create(cairo_image_surface_get_format(m_surface), width, height);
    if (cairo_surface_status(reduced) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(reduced);
        return m_surface;
    }
    cairo_t* cr = cairo_create(reduced);
    cairo_scale(cr, static_cast<double>(width) / static_cast<double>(m_width), static_cast<double>(height) / static_cast<double>(m_height));
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeating the border pixels keeps the filter from mixing transparency into the edges.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(reduced);
    if (m_reduced)
        cairo_surface_destroy(m_reduced);
    m_reduced = reduced;
    return m_reduced;
}

bool CGImage::hasAlpha() const
{
    return cairo_image_surface_get_format(m_surface) == CAIRO_FORMAT_ARGB32;
}

CGPixel CGImage::pixelAt(size_t x, size_t y) const
{
    if (x >= m_width || y >= m_height)
        return {};
    const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * static_cast<size_t>(cairo_image_surface_get_stride(m_surface));
    uint32_t word = reinterpret_cast<const uint32_t*>(row)[x];
    // A format without alpha leaves the top byte undefined, so it is not read.
    auto alpha = static_cast<uint8_t>(hasAlpha() ? word >> 24 : 0xff);
    auto unpremultiply = [alpha](uint32_t value) {
        // Drops the higher channels still left by the shift. Adding half of alpha rounds to
        // nearest: 64 stored under alpha 128 gives (64*255 + 64) / 128 = 128.
        value &= 0xff;
        return static_cast<uint8_t>(alpha ? (value * 255 + alpha / 2) / alpha : 0);
    };
    return { unpremultiply(word >> 16), unpremultiply(word >> 8), unpremultiply(word), alpha };
}

RefPtr<CGImage> CGImageCreateWithMask(const CGImage& image, const CGImage& mask)
{
    if (mask.colorSpaceModel() != CGColorSpaceModel::Monochrome)
        return nullptr;

    // The mask's gray levels become coverage.
    int maskWidth = static_cast<int>(mask.width());
    int maskHeight = static_cast<int>(mask.height());
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, maskWidth, maskHeight);
    if (cairo_surface_status(coverage) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(coverage);
        return nullptr;
    }
    unsigned char* coverageData = cairo_image_surface_get_data(coverage);
    auto coverageStride = static_cast<size_t>(cairo_image_surface_get_stride(coverage));
    for (int y = 0; y < maskHeight; ++y) {
        for (int x = 0; x < maskWidth; ++x)
            coverageData[static_cast<size_t>(y) * coverageStride + static_cast<size_t>(x)] = mask.pixelAt(static_cast<size_t>(x), static_cast<size_t>(y)).red;
    }
    // The bytes were written without Cairo's drawing calls, so it has to be told before using
    // them.
    cairo_surface_mark_dirty(coverage);

    int width = static_cast<int>(image.width());
    int height = static_cast<int>(image.height());
    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(result);
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_t* maskPattern = cairo_pattern_create_for_surface(coverage);
    cairo_matrix_t stretch;
    // A pattern matrix maps picture coordinates to mask coordinates, hence mask over picture: a
    // mask 50 wide on a picture 100 wide gives 0.5, and picture x = 80 samples mask x = 40.
    cairo_matrix_init_scale(&stretch, static_cast<double>(maskWidth) / width, static_cast<double>(maskHeight) / height);
    cairo_pattern_set_matrix(maskPattern, &stretch);
    cairo_pattern_set_extend(maskPattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(maskPattern, CAIRO_FILTER_BILINEAR);
    cairo_mask(cr, maskPattern);
    cairo_pattern_destroy(maskPattern);
    cairo_destroy(cr);
    cairo_surface_destroy(coverage);
    return makeRef<CGImage>(result, image.scale(), CGColorSpaceModel::RGB);
}
