/*
 * Draws Core Graphics style paths, pictures, gradients and transparency layers into a cairo image
 * surface owned through one cairo_t. State lives in two places: cairo holds the matrix, clip,
 * path, operator and line width, while m_state holds the colours, alpha, blend mode and
 * interpolation quality, so saves, restores and layers must move both together. Colours and alpha
 * reach cairo only when something is painted. Most drawing goes through cairo, but
 * drawImageColumns and movePixels write the surface's memory themselves, and so flush the surface
 * before and mark it dirty after.
 */
#include "Platform/CoreGraphics/CGContext.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContextCommon.h"
#include "Platform/CoreGraphics/CGImage.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Cairo surfaces are limited to 32767 pixels a side.
constexpr size_t maximumSide = 32767;
// Drawn this many times smaller than its pixels or more, a picture is reduced once and kept so.
constexpr double minimumReduction = 1.5;

// The return after the switch covers a value outside the enumerators, which then paints as Normal.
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
    // Checked as size_t, before the casts to int below could wrap a huge size into a small or
    // negative one.
    if (!width || !height || width > maximumSide || height > maximumSide)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(format, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure with an error surface and not with null, so the status has to be
        // asked for; destroying such a surface is allowed.
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    // The cairo_t holds its own reference to the surface, so dropping this one leaves the context
    // as the owner, and the surface goes when the destructor destroys the cairo_t.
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
    // One user unit becomes one point: at scale 2, the point (10, 5) lands on pixel (20, 10). The
    // origin stays at the top left with y growing downwards, unlike in a bitmap context.
    if (context)
        cairo_scale(context->m_cairo, scale, scale);
    return context;
}

// bytesPerRow only has to pass the check here. The memory is cairo's own and uses cairo's stride,
// so readers of the pixels must step by CGContext::bytesPerRow().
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
    // Puts the origin at the bottom left with y growing upwards. With a height of 100, y = 0 maps
    // to device row 100 and y = 100 to row 0.
    cairo_matrix_init(&bottomUp, 1, 0, 0, -1, 0, static_cast<double>(height));
    cairo_set_matrix(cr, &bottomUp);
    return context;
}

// Takes a snapshot: the pixels are copied, so later drawing in the context does not change the
// image.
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
    // One block copy is enough because both surfaces have the same format and width, and therefore
    // the same stride. Cairo must be told with mark_dirty afterwards that its memory was written
    // directly.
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
    // m_state and cairo's state are pushed as a pair. Saving just one would let, for example, the
    // blend mode in m_state drift from cairo's operator.
    m_savedStates.push_back(m_state);
    cairo_save(m_cairo);
}

void CGContext::restoreGState()
{
    // A restore without a matching save is ignored, since cairo_restore would put the cairo_t into
    // a lasting error state in which it draws nothing more.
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
    // Cairo takes the six values in the same order as CGAffineTransform. cairo_transform applies
    // the new matrix first and the existing one after it, so t works in the current user space.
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
    // The path is not part of what cairo_save keeps, so it is copied by hand. The copy is in user
    // space and is added back through the matrix in force at that moment, so work must leave the
    // matrix as it found it.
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
    // cairo_clip intersects with the clip already set, so a clip can only shrink until
    // restoreGState brings the earlier one back.
    preservingPath([&] {
        addRect(rect);
        cairo_clip(m_cairo);
    });
}

CGRect CGContext::getClipBoundingBox() const
{
    double x1, y1, x2, y2;
    // The extents come back in user space, so the same clip gives other numbers after the matrix
    // changes.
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
    // Kept twice: cairo's operator governs what cairo paints, while drawImageColumns reads m_state
    // to decide whether it may blend the pixels itself.
    m_state.blendMode = mode;
    cairo_set_operator(m_cairo, cairoOperator(mode));
}

void CGContext::setInterpolationQuality(CGInterpolationQuality quality)
{
    // Nothing is passed to cairo yet, as the filter belongs to a pattern; drawSurface picks it
    // when it makes one.
    m_state.interpolationQuality = quality;
}

void CGContext::setSource(const CGColor& color)
{
    // Cairo has one source for fills, strokes and pictures, so it is set anew before each fill or
    // stroke. The two alphas multiply: a colour at 0.5 in a context at 0.5 paints at 0.25.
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
        // The save and restore keep the CLEAR operator from outliving this call, so the blend mode
        // stays as set. The fill colour and alpha have no effect on clearing.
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
    // A rectangle with a negative width or height is turned into the same area with positive
    // sizes.
    CGRect r = CGRectStandardize(rect);
    cairo_rectangle(m_cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CGContext::addRoundedRect(CGRect rect, CGFloat cornerRadius)
{
    CGRect r = CGRectStandardize(rect);
    // The radius is held to half the shorter side, so that opposite corners cannot overlap: a 100
    // by 20 rectangle asked for radius 30 gets 10, which makes its ends half circles.
    double radius = std::clamp(static_cast<double>(cornerRadius), 0.0, std::min(r.size.width, r.size.height) / 2.0);
    if (radius <= 0) {
        addRect(r);
        return;
    }
    double minX = r.origin.x, minY = r.origin.y;
    double maxX = minX + r.size.width, maxY = minY + r.size.height;
    // Without a new subpath, cairo_arc would draw a line from the current point to the first
    // corner. Between the arcs that same behaviour is wanted, as it draws the straight sides.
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
    // A zero side would make the scale below singular, which puts the cairo_t into an error state.
    if (r.size.width <= 0 || r.size.height <= 0)
        return;
    cairo_save(m_cairo);
    cairo_translate(m_cairo, r.origin.x + r.size.width / 2.0, r.origin.y + r.size.height / 2.0);
    cairo_scale(m_cairo, r.size.width / 2.0, r.size.height / 2.0);
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(m_cairo);
    // Points are transformed as they are added, so the ellipse keeps its shape when the matrix
    // goes back. Restoring before any stroke keeps the line width even, where the stretched matrix
    // would distort it.
    cairo_restore(m_cairo);
}

void CGContext::closePath()
{
    cairo_close_path(m_cairo);
}

void CGContext::fillPath()
{
    setSource(m_state.fillColor);
    // Cairo empties the path as it fills, as it does in strokePath and clip, so a path has to be
    // built again to be used twice.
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
    // Reads the source's base surface, so what is drawn in a layer still open there is not
    // included. No CGImage is passed on, which keeps drawSurface from using a reduced copy.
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
    cairo_filter_t filter = m_state.interpolationQuality == CGInterpolationQuality::None ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD;
    cairo_matrix_t ctm;
    cairo_get_matrix(m_cairo, &ctm);
    // The size shown in pixels can be read from the matrix's diagonal only when there is no
    // rotation or skew; otherwise the full picture is drawn.
    if (reducible && ctm.xy == 0 && ctm.yx == 0) {
        // Much smaller on screen than in pixels: draw from a copy filtered once at the size shown.
        double shownWidth = std::round(std::fabs(ctm.xx) * r.size.width);
        double shownHeight = std::round(std::fabs(ctm.yy) * r.size.height);
        // One side being small enough suffices. Shown 200 pixels wide, a picture of 400 is
        // reduced, as 200 * 1.5 = 300 is less than 400, while one of 280 is drawn directly if its
        // height does not call for it.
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
    // A pattern matrix maps user space to the picture, and the negative y scale puts the picture's
    // first row at the rectangle's greatest y. For y from 10 to 30 and 40 pixel rows, sy is 2: y =
    // 30 gives row 0 and y = 10 gives row 40.
    cairo_matrix_init(&userToImage, sx, 0, 0, -sy, -r.origin.x * sx, (static_cast<double>(r.origin.y) + r.size.height) * sy);
    cairo_pattern_set_matrix(pattern, &userToImage);
    // Samples just outside the picture repeat its edge pixels; otherwise the edges would blend
    // with transparent black.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, filter);
    preservingPath([&] {
        cairo_save(m_cairo);
        cairo_set_source(m_cairo, pattern);
        addRect(r);
        if (m_state.alpha >= 1) {
            cairo_fill(m_cairo);
        } else {
            // cairo_fill takes no alpha, so a translucent picture is painted through a clip of the
            // same rectangle. The restore below drops both that clip and the source.
            cairo_clip(m_cairo);
            cairo_paint_with_alpha(m_cairo, m_state.alpha);
        }
        cairo_restore(m_cairo);
    });
    cairo_pattern_destroy(pattern);
}

namespace {

// Two neighbouring pixels' channels, a 16-bit lane each.
using ChannelPair = uint16_t __attribute__((vector_size(16)));
using BytePair = uint8_t __attribute__((vector_size(8)));

ChannelPair pixelPair(const uint8_t* at)
{
    BytePair bytes;
    // Copied with memcpy as the address need not be a multiple of 8. It reads 8 bytes, so a second
    // pixel must exist to the right of the one given.
    std::memcpy(&bytes, at, sizeof bytes);
    return __builtin_convertvector(bytes, ChannelPair);
}

// The picture between the pixel pair at `at` and the pair a row below, `weightY` (in 256ths) of
// the way down, and `weightX` of the way from the pair's left pixel to its right.
uint32_t bilinearSample(const uint8_t* at, long nextRowBytes, uint16_t weightX, uint32_t weightY)
{
    auto keepX = static_cast<uint16_t>(256 - weightX);
    ChannelPair weightsX { keepX, keepX, keepX, keepX, weightX, weightX, weightX, weightX };
    auto down = static_cast<uint16_t>(weightY);
    auto keep = static_cast<uint16_t>(256 - weightY);
    // The two weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and fits in 16
    // bits.
    ChannelPair column = (pixelPair(at) * keep + pixelPair(at + nextRowBytes) * down) >> 8;
    ChannelPair weighted = column * weightsX;
    // Swapping the halves adds the right pixel's share to the left one's, and the low four lanes
    // are the result. At weightX 64, channels of 100 and 200 give (100 * 192 + 200 * 64) / 256 =
    // 125.
    ChannelPair sum = (weighted + __builtin_shufflevector(weighted, weighted, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8;
    BytePair bytes = __builtin_convertvector(sum, BytePair);
    uint32_t word;
    std::memcpy(&word, &bytes, sizeof word);
    return word;
}

// A premultiplied ARGB word times weight / 256, two 8-bit channels a half-word apart at once.
uint32_t scaleWord(uint32_t word, uint32_t weight)
{
    // The gap of 8 bits above each channel takes the product, so neighbours do not mix. Weights
    // run from 0 to 256, and 256 returns the word unchanged.
    uint32_t redBlue = (((word & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    uint32_t alphaGreen = (((word >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
    return redBlue | alphaGreen;
}

} // namespace

// Draws the picture between left and right, asking columnAt for each target column which picture
// column to show, how tall and how dark. The pixels are blended directly where the matrix, clip,
// formats and blend mode allow it; otherwise the strips helper does the work through this context.
void CGContext::drawImageColumns(const CGImage& image, CGRect rect, CGFloat left, CGFloat right, const std::function<ImageColumn(double)>& columnAt)
{
    rect = CGRectStandardize(rect);
    if (rect.size.width <= 0 || rect.size.height <= 0 || right <= left || m_state.alpha <= 0)
        return;
    auto inStrips = [&] { CGContextCommon::drawImageColumnsInStrips(*this, image, rect, left, right, columnAt); };
    if (m_state.blendMode != CGBlendMode::Normal)
        return inStrips();
    cairo_matrix_t ctm;
    cairo_get_matrix(m_cairo, &ctm);
    // Inside a transparency layer this is the layer's surface, whose device offset then has to be
    // added to every device position.
    cairo_surface_t* target = cairo_get_group_target(m_cairo);
    cairo_surface_t* source = image.surface();
    auto isWords = [](cairo_surface_t* surface) {
        if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return false;
        cairo_format_t format = cairo_image_surface_get_format(surface);
        return format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24;
    };
    // The direct path needs an upright, unmirrored matrix and 32-bit pixels on both sides.
    if (ctm.xy != 0 || ctm.yx != 0 || ctm.xx <= 0 || ctm.yy <= 0 || !isWords(target) || !isWords(source))
        return inStrips();
    double offsetX, offsetY;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    auto deviceX = [&](double x) { return ctm.xx * x + ctm.x0 + offsetX; };
    auto deviceY = [&](double y) { return ctm.yy * y + ctm.y0 + offsetY; };
    // The clip as whole-pixel rectangles in the target.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(m_cairo);
    std::vector<std::array<long, 4>> boxes;
    bool representable = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; representable && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& box = clip->rectangles[i];
        double edges[] = { deviceX(box.x), deviceY(box.y), deviceX(box.x + box.width), deviceY(box.y + box.height) };
        std::array<long, 4> pixels {};
        for (int edge = 0; edge < 4; ++edge) {
            pixels[edge] = std::lround(edges[edge]);
            // A clip edge inside a pixel would need partial coverage, which the loops below do not
            // work out for clips. The tolerance only absorbs rounding in the matrix.
            representable = representable && std::fabs(edges[edge] - static_cast<double>(pixels[edge])) < 1e-3;
        }
        boxes.push_back(pixels);
    }
    cairo_rectangle_list_destroy(clip);
    // bilinearSample reads two neighbouring pixels at once, so a picture one pixel wide cannot
    // take this path.
    if (!representable || cairo_image_surface_get_width(source) < 2)
        return inStrips();

    cairo_surface_flush(target);
    cairo_surface_flush(source);
    const long targetWidth = cairo_image_surface_get_width(target);
    const long targetHeight = cairo_image_surface_get_height(target);
    const long targetStride = cairo_image_surface_get_stride(target);
    uint8_t* targetData = cairo_image_surface_get_data(target);
    const long sourceWidth = cairo_image_surface_get_width(source);
    const long sourceHeight = cairo_image_surface_get_height(source);
    const long sourceStride = cairo_image_surface_get_stride(source);
    const uint8_t* sourceData = cairo_image_surface_get_data(source);
    // The top byte of an RGB24 pixel is unused and may hold anything, so it is forced to full
    // alpha before blending.
    const uint32_t opaqueMask = cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0;
    const double pixelsPerPointX = static_cast<double>(sourceWidth) / rect.size.width;
    const double pixelsPerPointY = static_cast<double>(sourceHeight) / rect.size.height;
    const double middle = CGRectGetMidY(rect);
    const double halfHeight = rect.size.height / 2;
    const double leftEdge = deviceX(left);
    const double rightEdge = deviceX(right);
    const auto alpha = static_cast<uint32_t>(std::lround(std::clamp<double>(m_state.alpha, 0, 1) * 256));
    // How much of the pixel [first, first + 1) lies within [low, high], in 256ths.
    auto coverage = [](long first, double low, double high) {
        // With a left edge at 10.25, pixel 10 is covered by 0.75 and gets 192, and pixel 11 gets
        // the full 256.
        double covered = std::min<double>(static_cast<double>(first) + 1, high) - std::max<double>(static_cast<double>(first), low);
        return static_cast<uint32_t>(std::lround(std::clamp(covered, 0.0, 1.0) * 256));
    };

    // What each column takes from the picture, worked out once; the pixels are then visited row by
    // row, in memory order, with the picture's row in 16.16 fixed point.
    // Kept small, so that a row's worth stays in the nearest cache beside the pixels.
    struct Column {
        const uint8_t* picture0;
        int32_t sampleY, stepY;
        // Rows [first, last) are drawn; the first and the last at the edges' coverage.
        int32_t first, last;
        uint16_t weightX, weight, firstWeight, lastWeight;
        // What is left of the colour after the darkening, in 256ths.
        uint16_t lightness;
    };
    const auto lastSourceRow = static_cast<int32_t>(sourceHeight - 1);
    std::vector<Column> columns;
    for (const auto& box : boxes) {
        long columnFrom = std::max({ box[0], 0L, static_cast<long>(std::floor(leftEdge)) });
        long columnTo = std::min({ box[2], targetWidth, static_cast<long>(std::ceil(rightEdge)) });
        long rowFrom = std::max(box[1], 0L);
        long rowTo = std::min(box[3], targetHeight);
        if (columnTo <= columnFrom || rowTo <= rowFrom)
            continue;
        columns.assign(static_cast<size_t>(columnTo - columnFrom), Column {});
        // Starts as an empty range, so the row loop does not run if no column turns out to be
        // drawn.
        long firstRow = rowTo;
        long lastRow = rowFrom;
        for (long column = columnFrom; column < columnTo; ++column) {
            Column& taken = columns[static_cast<size_t>(column - columnFrom)];
            // The column's centre, taken back from target pixels to user space, is the position
            // asked about.
            ImageColumn shown = columnAt((static_cast<double>(column) + 0.5 - ctm.x0 - offsetX) / ctm.xx);
            // A height scale of zero or less counts as not drawn, which also keeps it out of the
            // divisions below.
            taken.weight = static_cast<uint16_t>(shown.heightScale > 0 ? coverage(column, leftEdge, rightEdge) * alpha >> 8 : 0);
            // Columns not drawn have no rows.
            if (taken.weight == 0)
                continue;
            // Bilinear: the two picture columns either side of the sample, padded at the edges.
            double sampleX = std::clamp(shown.pictureX * pixelsPerPointX - 0.5, 0.0, static_cast<double>(sourceWidth - 1));
            // The pair of pixels is read at once: the last column is the right one of its pair.
            auto column0 = std::min(static_cast<long>(sampleX), sourceWidth - 2);
            taken.picture0 = sourceData + column0 * 4;
            taken.weightX = static_cast<uint16_t>(std::min(256.0, (sampleX - static_cast<double>(column0)) * 256));
            taken.lightness = static_cast<uint16_t>(std::lround((1 - std::clamp(shown.darkening, 0.0, 1.0)) * 256));
            // The height scale shrinks or stretches the column about the rectangle's middle, so
            // both edges move equally.
            double topEdge = deviceY(middle - halfHeight * shown.heightScale);
            double bottomEdge = deviceY(middle + halfHeight * shown.heightScale);
            taken.first = static_cast<int32_t>(std::max(rowFrom, static_cast<long>(std::floor(topEdge))));
            taken.last = static_cast<int32_t>(std::min(rowTo, static_cast<long>(std::ceil(bottomEdge))));
            // A column wholly above or below the clip box gets an empty range and must not widen
            // firstRow and lastRow.
            if (taken.last <= taken.first) {
                taken.first = taken.last = 0;
                continue;
            }
            // An edge cut off by the clip box counts as fully covered, since coverage is measured
            // against the column's real edges. If the column is a single row, firstWeight is used
            // and accounts for both edges.
            taken.firstWeight = static_cast<uint16_t>(taken.weight * coverage(taken.first, topEdge, bottomEdge) >> 8);
            taken.lastWeight = static_cast<uint16_t>(taken.weight * coverage(taken.last - 1, topEdge, bottomEdge) >> 8);
            // The picture row (in pixels) at the middle of target row r is rowBase + r * rowStep.
            double rowStep = pixelsPerPointY / (ctm.yy * shown.heightScale);
            double rowBase = ((0.5 - ctm.y0 - offsetY) / ctm.yy - middle) / shown.heightScale * pixelsPerPointY + halfHeight * pixelsPerPointY - 0.5;
            taken.sampleY = static_cast<int32_t>(std::lround(rowBase * 65536));
            taken.stepY = static_cast<int32_t>(std::lround(rowStep * 65536));
            firstRow = std::min<long>(firstRow, taken.first);
            lastRow = std::max<long>(lastRow, taken.last);
        }
        // In blocks of columns from top to bottom: each column reads the picture downwards, and
        // the rows a block reads stay close together, where a whole row would read a slanted line
        // across the picture.
        constexpr long blockWidth = 32;
        for (long blockFrom = columnFrom; blockFrom < columnTo; blockFrom += blockWidth) {
            long blockTo = std::min(columnTo, blockFrom + blockWidth);
            for (long row = firstRow; row < lastRow; ++row) {
                auto* pixels = reinterpret_cast<uint32_t*>(targetData + row * targetStride);
                for (long column = blockFrom; column < blockTo; ++column) {
                    const Column& taken = columns[static_cast<size_t>(column - columnFrom)];
                    if (row < taken.first || row >= taken.last)
                        continue;
                    // The clamp repeats the picture's first and last rows for samples beyond them.
                    // In 16.16 form, 98304 means row 1.5: the upper half gives row0 = 1 and the
                    // next 8 bits give weightY = 128.
                    int32_t sampleY = std::clamp(taken.sampleY + static_cast<int32_t>(row) * taken.stepY, 0, lastSourceRow << 16);
                    int32_t row0 = sampleY >> 16;
                    // On the last row the pair below is the same row again, so nothing is read
                    // past the end of the picture.
                    long nextRowBytes = row0 < lastSourceRow ? sourceStride : 0;
                    auto weightY = static_cast<uint32_t>((sampleY >> 8) & 0xff);
                    const uint8_t* at = taken.picture0 + row0 * sourceStride;
                    uint32_t sample = bilinearSample(at, nextRowBytes, taken.weightX, weightY) | opaqueMask;
                    // Black over the picture: the colour fades, the coverage stays.
                    if (taken.lightness < 256)
                        sample = (scaleWord(sample, taken.lightness) & 0x00ffffffu) | (sample & 0xff000000u);
                    uint32_t weight = row == taken.first ? taken.firstWeight : row == taken.last - 1 ? taken.lastWeight : taken.weight;
                    // An opaque sample at full weight replaces the pixel, with no need to read
                    // what is there.
                    if (weight >= 256 && (sample >> 24) == 0xff) {
                        pixels[column] = sample;
                        continue;
                    }
                    if (weight < 256)
                        sample = scaleWord(sample, weight);
                    // Source-over on premultiplied colours. Adding the top bit of alpha stretches
                    // 0...255 to 0...256: alpha 255 leaves nothing of the old pixel, 0 leaves it
                    // whole, and 128 keeps 127 / 256 of it.
                    pixels[column] = sample + scaleWord(pixels[column], 256 - ((sample >> 24) + (sample >> 31)));
                }
            }
        }
    }
    cairo_surface_mark_dirty(target);
}

// Shifts pixels already drawn, on the base surface and straight in memory: the matrix, clip, alpha
// and blend mode play no part. The strip the move uncovers keeps its old pixels, so the caller has
// to draw it again.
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
    // Both the source and where it lands must lie in the rectangle and in the surface. For columns
    // 0 to 100 moved by 10, this leaves 0 to 90, which land on 10 to 100.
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
        // memmove and not memcpy, because in a purely sideways move a row overlaps itself.
        std::memmove(data + (row + dy) * stride + (left + dx) * 4, data + row * stride + left * 4, rowBytes);
    }
    cairo_surface_mark_dirty(surface);
}

void CGContext::drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, CGGradientDrawingOptions options)
{
    if (gradient.stops().empty() || m_state.alpha <= 0)
        return;
    // With both points the same there is no direction to spread the colours along, so nothing is
    // drawn.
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
        // Padding continues the end colours without limit, so a side that should stay bare is cut
        // off by clipping to the band between the points. With both options set, the gradient
        // fills the whole clip.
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
    // The outer state is kept for the end, when its alpha applies to the layer as a whole; inside,
    // drawing starts at alpha 1 so that it is not applied twice. Saves made inside the layer must
    // be restored before it ends.
    m_layerStates.push_back(m_state);
    m_layerRects.push_back(std::nullopt);
    cairo_push_group(m_cairo);
    m_state.alpha = 1;
    // Must follow the push: cairo_push_group saves the outer operator, which the pop brings back
    // to composite the layer with.
    setBlendMode(CGBlendMode::Normal);
}

namespace {

// Clips in device pixels whatever the matrix is, then puts the matrix back; the clip stays. The
// current path is lost, so callers wrap this in preservingPath.
void clipToDevicePixels(cairo_t* cairo, double left, double top, double right, double bottom)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cairo, &ctm);
    cairo_identity_matrix(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, left, top, right - left, bottom - top);
    cairo_clip(cairo);
    cairo_set_matrix(cairo, &ctm);
}

} // namespace

void CGContext::beginTransparencyLayerWithRect(CGRect rect)
{
    // Widened to whole device pixels, so that bounding the layer leaves every edge drawn inside as it was.
    rect = CGRectStandardize(rect);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    // All four corners are needed, as under a rotation any of them can be the outermost.
    for (CGFloat x : { rect.origin.x, CGRectGetMaxX(rect) }) {
        for (CGFloat y : { rect.origin.y, CGRectGetMaxY(rect) }) {
            double deviceX = x, deviceY = y;
            cairo_user_to_device(m_cairo, &deviceX, &deviceY);
            left = std::min(left, deviceX);
            right = std::max(right, deviceX);
            top = std::min(top, deviceY);
            bottom = std::max(bottom, deviceY);
        }
    }
    // The group's pixels take the clip's extents. Its origin stays the target's, as an offset
    // group would sample scaled pictures at slightly other positions; only its far sides come in.
    preservingPath([&] {
        // This save stays open on purpose: it holds the clip for as long as the layer lasts, and
        // the second restore in endTransparencyLayer closes it.
        cairo_save(m_cairo);
        clipToDevicePixels(m_cairo, 0, 0, std::ceil(right), std::ceil(bottom));
        beginTransparencyLayer();
    });
    // Replaces the empty entry that beginTransparencyLayer has just pushed, which tells the end
    // that there is a clip to undo. Edges at 10.3 and 52.4 become 10 and 53.
    m_layerRects.back() = std::array<double, 4> { std::floor(left), std::floor(top), std::ceil(right), std::ceil(bottom) };
}

void CGContext::endTransparencyLayer()
{
    // An end without a begin is ignored, as popping a group that was never pushed is an error to
    // cairo.
    if (m_layerStates.empty())
        return;
    // Restored before painting, so that the alpha used below is the one from outside the layer.
    m_state = m_layerStates.back();
    m_layerStates.pop_back();
    std::optional<std::array<double, 4>> rect = m_layerRects.back();
    m_layerRects.pop_back();
    cairo_pop_group_to_source(m_cairo);
    if (!rect) {
        cairo_paint_with_alpha(m_cairo, m_state.alpha);
        return;
    }
    // Only the layer's own pixels are composited; then the clip taken at the begin goes.
    preservingPath([&] {
        const auto& [left, top, right, bottom] = *rect;
        cairo_save(m_cairo);
        clipToDevicePixels(m_cairo, left, top, right, bottom);
        cairo_paint_with_alpha(m_cairo, m_state.alpha);
        // The first restore undoes the save just above, the second the one left open at the begin.
        // Dropping either would leave the layer's clip on later drawing.
        cairo_restore(m_cairo);
        cairo_restore(m_cairo);
    });
}

// The size of the base surface, even while a layer is open.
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
    // Finishes cairo's pending drawing so that the memory is current. Drawing in an open layer
    // shows here only after endTransparencyLayer, and the pointer is good only while the context
    // lives.
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}
