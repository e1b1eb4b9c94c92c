#include "Platform/CoreGraphics/CGContext.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContextCommon.h"
#include "Platform/CoreGraphics/CGImage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Cairo surfaces are limited to 32767 pixels a side.
constexpr size_t maximumSide = 32767;
// Drawn this many times smaller than its pixels or more, a picture is reduced once and kept so.
constexpr double minimumReduction = 1.5;

cairo_operator_t cairoOperator(CGBlendMode mode)
{
    switch (mode) {
    case CGBlendMode::Normal:
        return CAIRO_OPERATOR_OVER;
    case CGBlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case CGBlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case CGBlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    }
    return CAIRO_OPERATOR_OVER;
}

RefPtr<CGContext> createContext(size_t width, size_t height, cairo_format_t format, CGFloat scale, CGColorSpaceModel model)
{
    if (!width || !height || width > maximumSide || height > maximumSide)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(format, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface);
    return makeRef<CGContext>(cr, scale, model);
}

} // namespace

RefPtr<CGContext> CGContext::createForDisplay(CGSize sizeInPoints, CGFloat scale)
{
    std::optional<CGContextCommon::PixelSize> pixels = CGContextCommon::displayPixels(sizeInPoints, scale, maximumSide);
    if (!pixels)
        return nullptr;
    RefPtr<CGContext> context = createContext(pixels->width, pixels->height, CAIRO_FORMAT_ARGB32, scale, CGColorSpaceModel::RGB);
    if (context)
        cairo_scale(context->m_cairo, scale, scale);
    return context;
}

RefPtr<CGContext> CGBitmapContextCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow, const CGColorSpace& space, CGImageAlphaInfo alphaInfo)
{
    if (!CGContextCommon::isSupportedBitmap(width, bitsPerComponent, bytesPerRow, space, alphaInfo))
        return nullptr;
    // Gray is kept as equal RGB components.
    bool gray = space.model() == CGColorSpaceModel::Monochrome;
    RefPtr<CGContext> context = createContext(width, height, gray ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, 1, space.model());
    if (!context)
        return nullptr;
    cairo_t* cr = context->cairo();
    cairo_matrix_t bottomUp;
    cairo_matrix_init(&bottomUp, 1, 0, 0, -1, 0, static_cast<double>(height));
    cairo_set_matrix(cr, &bottomUp);
    return context;
}

Ref<CGImage> CGBitmapContextCreateImage(CGContext& context)
{
    cairo_surface_t* source = cairo_get_target(context.cairo());
    cairo_surface_flush(source);
    cairo_format_t format = cairo_image_surface_get_format(source);
    int width = cairo_image_surface_get_width(source);
    int height = cairo_image_surface_get_height(source);
    cairo_surface_t* copy = cairo_image_surface_create(format, width, height);
    cairo_surface_flush(copy);
    auto stride = static_cast<size_t>(cairo_image_surface_get_stride(source));
    std::copy_n(cairo_image_surface_get_data(source), stride * static_cast<size_t>(height), cairo_image_surface_get_data(copy));
    cairo_surface_mark_dirty(copy);
    return makeRef<CGImage>(copy, context.scale(), context.colorSpaceModel());
}

CGContext::~CGContext()
{
    cairo_destroy(m_cairo);
}

void CGContext::saveGState()
{
    m_savedStates.push_back(m_state);
    cairo_save(m_cairo);
}

void CGContext::restoreGState()
{
    if (m_savedStates.empty())
        return;
    m_state = m_savedStates.back();
    m_savedStates.pop_back();
    cairo_restore(m_cairo);
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty)
{
    cairo_translate(m_cairo, tx, ty);
}

void CGContext::scaleCTM(CGFloat sx, CGFloat sy)
{
    cairo_scale(m_cairo, sx, sy);
}

void CGContext::concatCTM(const CGAffineTransform& t)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(m_cairo, &matrix);
}

CGAffineTransform CGContext::getCTM() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_cairo, &m);
    auto f = [](double value) { return static_cast<CGFloat>(value); };
    return { f(m.xx), f(m.yx), f(m.xy), f(m.yy), f(m.x0), f(m.y0) };
}

// The rectangle operations, pictures and gradients leave a path being built as it was.
template<typename Work>
void CGContext::preservingPath(const Work& work)
{
    cairo_path_t* saved = cairo_has_current_point(m_cairo) ? cairo_copy_path(m_cairo) : nullptr;
    cairo_new_path(m_cairo);
    work();
    cairo_new_path(m_cairo);
    if (saved) {
        cairo_append_path(m_cairo, saved);
        cairo_path_destroy(saved);
    }
}

void CGContext::clipToRect(CGRect rect)
{
    preservingPath([&] {
        addRect(rect);
        cairo_clip(m_cairo);
    });
}

CGRect CGContext::getClipBoundingBox() const
{
    double x1, y1, x2, y2;
    cairo_clip_extents(m_cairo, &x1, &y1, &x2, &y2);
    return CGRectMake(static_cast<CGFloat>(x1), static_cast<CGFloat>(y1), static_cast<CGFloat>(x2 - x1), static_cast<CGFloat>(y2 - y1));
}

void CGContext::setLineWidth(CGFloat width)
{
    cairo_set_line_width(m_cairo, width);
}

void CGContext::setShouldAntialias(bool antialias)
{
    cairo_set_antialias(m_cairo, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CGContext::setBlendMode(CGBlendMode mode)
{
    m_state.blendMode = mode;
    cairo_set_operator(m_cairo, cairoOperator(mode));
}

void CGContext::setSource(const CGColor& color)
{
    cairo_set_source_rgba(m_cairo, color.red, color.green, color.blue, color.alpha * m_state.alpha);
}

void CGContext::fillRect(CGRect rect)
{
    preservingPath([&] {
        addRect(rect);
        fillPath();
    });
}

void CGContext::strokeRect(CGRect rect)
{
    preservingPath([&] {
        addRect(rect);
        strokePath();
    });
}

void CGContext::clearRect(CGRect rect)
{
    preservingPath([&] {
        cairo_save(m_cairo);
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_CLEAR);
        addRect(rect);
        cairo_fill(m_cairo);
        cairo_restore(m_cairo);
    });
}

void CGContext::beginPath()
{
    cairo_new_path(m_cairo);
}

void CGContext::moveToPoint(CGPoint point)
{
    cairo_move_to(m_cairo, point.x, point.y);
}

void CGContext::addLineToPoint(CGPoint point)
{
    cairo_line_to(m_cairo, point.x, point.y);
}

void CGContext::addCurveToPoint(CGPoint control1, CGPoint control2, CGPoint end)
{
    cairo_curve_to(m_cairo, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void CGContext::addRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    cairo_rectangle(m_cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CGContext::addRoundedRect(CGRect rect, CGFloat cornerRadius)
{
    CGRect r = CGRectStandardize(rect);
    double radius = std::clamp(static_cast<double>(cornerRadius), 0.0, std::min(r.size.width, r.size.height) / 2.0);
    if (radius <= 0) {
        addRect(r);
        return;
    }
    double minX = r.origin.x, minY = r.origin.y;
    double maxX = minX + r.size.width, maxY = minY + r.size.height;
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, maxX - radius, minY + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(m_cairo, maxX - radius, maxY - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(m_cairo, minX + radius, maxY - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(m_cairo, minX + radius, minY + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(m_cairo);
}

void CGContext::addEllipseInRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    if (r.size.width <= 0 || r.size.height <= 0)
        return;
    cairo_save(m_cairo);
    cairo_translate(m_cairo, r.origin.x + r.size.width / 2.0, r.origin.y + r.size.height / 2.0);
    cairo_scale(m_cairo, r.size.width / 2.0, r.size.height / 2.0);
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(m_cairo);
    cairo_restore(m_cairo);
}

void CGContext::closePath()
{
    cairo_close_path(m_cairo);
}

void CGContext::fillPath()
{
    setSource(m_state.fillColor);
    cairo_fill(m_cairo);
}

void CGContext::strokePath()
{
    setSource(m_state.strokeColor);
    cairo_stroke(m_cairo);
}

void CGContext::clip()
{
    cairo_clip(m_cairo);
}

void CGContext::drawImage(CGRect rect, const CGImage& image)
{
    drawSurface(rect, image.surface(), &image);
}

void CGContext::drawContentsOf(CGRect rect, CGContext& source)
{
    cairo_surface_t* surface = cairo_get_target(source.m_cairo);
    cairo_surface_flush(surface);
    drawSurface(rect, surface, nullptr);
}

void CGContext::drawSurface(CGRect rect, _cairo_surface* surface, const CGImage* reducible)
{
    CGRect r = CGRectStandardize(rect);
    if (r.size.width <= 0 || r.size.height <= 0 || m_state.alpha <= 0)
        return;
    double pixelWidth = cairo_image_surface_get_width(surface);
    double pixelHeight = cairo_image_surface_get_height(surface);
    cairo_filter_t filter = CAIRO_FILTER_GOOD;
    cairo_matrix_t ctm;
    cairo_get_matrix(m_cairo, &ctm);
    if (reducible && ctm.xy == 0 && ctm.yx == 0) {
        // Much smaller on screen than in pixels: draw from a copy filtered once at the size shown.
        double shownWidth = std::round(std::fabs(ctm.xx) * r.size.width);
        double shownHeight = std::round(std::fabs(ctm.yy) * r.size.height);
        if (shownWidth >= 1 && shownHeight >= 1 && (shownWidth * minimumReduction < pixelWidth || shownHeight * minimumReduction < pixelHeight)) {
            surface = reducible->surfaceReducedTo(static_cast<int>(shownWidth), static_cast<int>(shownHeight));
            pixelWidth = cairo_image_surface_get_width(surface);
            pixelHeight = cairo_image_surface_get_height(surface);
            filter = CAIRO_FILTER_BILINEAR;
        }
    }
    double sx = pixelWidth / r.size.width;
    double sy = pixelHeight / r.size.height;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t userToImage;
    cairo_matrix_init(&userToImage, sx, 0, 0, -sy, -r.origin.x * sx, (static_cast<double>(r.origin.y) + r.size.height) * sy);
    cairo_pattern_set_matrix(pattern, &userToImage);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, filter);
    preservingPath([&] {
        cairo_save(m_cairo);
        cairo_set_source(m_cairo, pattern);
        addRect(r);
        if (m_state.alpha >= 1) {
            cairo_fill(m_cairo);
        } else {
            cairo_clip(m_cairo);
            cairo_paint_with_alpha(m_cairo, m_state.alpha);
        }
        cairo_restore(m_cairo);
    });
    cairo_pattern_destroy(pattern);
}

void CGContext::movePixels(CGRect rect, CGPoint offset)
{
    cairo_surface_t* surface = cairo_get_target(m_cairo);
    cairo_surface_flush(surface);
    auto pixels = [&](CGFloat points) { return static_cast<long>(std::lround(points * m_scale)); };
    long width = cairo_image_surface_get_width(surface);
    long height = cairo_image_surface_get_height(surface);
    long dx = pixels(offset.x);
    long dy = pixels(offset.y);
    // The part of the rectangle that lands within it, in source pixels.
    long left = std::max({ pixels(rect.origin.x), pixels(rect.origin.x) - dx, 0L, -dx });
    long right = std::min({ pixels(CGRectGetMaxX(rect)), pixels(CGRectGetMaxX(rect)) - dx, width, width - dx });
    long top = std::max({ pixels(rect.origin.y), pixels(rect.origin.y) - dy, 0L, -dy });
    long bottom = std::min({ pixels(CGRectGetMaxY(rect)), pixels(CGRectGetMaxY(rect)) - dy, height, height - dy });
    if (right <= left || bottom <= top)
        return;
    uint8_t* data = cairo_image_surface_get_data(surface);
    auto stride = static_cast<long>(cairo_image_surface_get_stride(surface));
    auto rowBytes = static_cast<size_t>(right - left) * 4;
    // Rows are copied away from the direction of the move, so that none is overwritten before it is read.
    for (long i = 0; i < bottom - top; ++i) {
        long row = dy > 0 ? bottom - 1 - i : top + i;
        std::memmove(data + (row + dy) * stride + (left + dx) * 4, data + row * stride + left * 4, rowBytes);
    }
    cairo_surface_mark_dirty(surface);
}

void CGContext::drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, CGGradientDrawingOptions options)
{
    if (gradient.stops().empty() || m_state.alpha <= 0)
        return;
    if (std::hypot(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y) <= 0)
        return;

    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const CGGradientStop& stop : gradient.stops())
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);

    preservingPath([&] {
        cairo_save(m_cairo);
        bool before = contains(options, CGGradientDrawingOptions::DrawsBeforeStartLocation);
        bool after = contains(options, CGGradientDrawingOptions::DrawsAfterEndLocation);
        if (!before || !after) {
            double x1, y1, x2, y2;
            cairo_clip_extents(m_cairo, &x1, &y1, &x2, &y2);
            std::array<double, 8> band = CGContextCommon::gradientBand(start, end, x1, y1, x2, y2, before, after);
            cairo_move_to(m_cairo, band[0], band[1]);
            for (int corner = 1; corner < 4; ++corner)
                cairo_line_to(m_cairo, band[corner * 2], band[corner * 2 + 1]);
            cairo_close_path(m_cairo);
            cairo_clip(m_cairo);
        }
        cairo_set_source(m_cairo, pattern);
        cairo_paint_with_alpha(m_cairo, m_state.alpha);
        cairo_restore(m_cairo);
    });
    cairo_pattern_destroy(pattern);
}

void CGContext::beginTransparencyLayer()
{
    m_layerStates.push_back(m_state);
    cairo_push_group(m_cairo);
    m_state.alpha = 1;
    setBlendMode(CGBlendMode::Normal);
}

void CGContext::endTransparencyLayer()
{
    if (m_layerStates.empty())
        return;
    m_state = m_layerStates.back();
    m_layerStates.pop_back();
    cairo_pop_group_to_source(m_cairo);
    cairo_paint_with_alpha(m_cairo, m_state.alpha);
}

size_t CGContext::widthInPixels() const
{
    return static_cast<size_t>(cairo_image_surface_get_width(cairo_get_target(m_cairo)));
}

size_t CGContext::heightInPixels() const
{
    return static_cast<size_t>(cairo_image_surface_get_height(cairo_get_target(m_cairo)));
}

size_t CGContext::bytesPerRow() const
{
    return static_cast<size_t>(cairo_image_surface_get_stride(cairo_get_target(m_cairo)));
}

const uint8_t* CGContext::data() const
{
    cairo_surface_t* surface = cairo_get_target(m_cairo);
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}
