/*
 * Implements the drawing context on a browser canvas through WebCanvas calls. Next to the canvas
 * it keeps its own record of the transform, the clip box and the line width, because bounds are
 * worked out here; both sides must change together. Colour, alpha and blend mode stay in m_state
 * and go along with each paint call. Painting also reports the area it touches as ink, which
 * endTransparencyLayer uses to limit how much of a layer is put back. Path bounds are gathered in
 * device pixels while a path is built and are used up by fill, stroke or clip.
 */
#include "Platform/CoreGraphics/CGContext.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContextCommon.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/web/WebCanvasState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Browsers refuse larger canvases.
constexpr size_t maximumSide = 16384;

// The number by which the canvas side knows a blend mode; the two sides must agree on it. A value
// outside the enum falls back to normal blending.
int blendIndex(CGBlendMode mode)
{
    switch (mode) {
    case CGBlendMode::Normal:
        return 0;
    case CGBlendMode::Multiply:
        return 1;
    case CGBlendMode::Copy:
        return 2;
    case CGBlendMode::Clear:
        return 3;
    }
    return 0;
}

RefPtr<CGContext> createContext(size_t width, size_t height, bool opaque, CGFloat scale, CGColorSpaceModel model, CGAffineTransform ctm)
{
    // Sides from 1 to 16384 pixels are accepted; the check also keeps the casts to int below in
    // range.
    if (!width || !height || width > maximumSide || height > maximumSide)
        return nullptr;
    auto* canvas = new _cairo;
    canvas->canvas = WebCanvas::create(static_cast<int>(width), static_cast<int>(height));
    canvas->opaque = opaque;
    canvas->frame.ctm = ctm;
    // The clip is kept in device pixels, so it starts as the whole canvas whatever the transform
    // is.
    canvas->frame.clip = CGRectMake(0, 0, static_cast<CGFloat>(width), static_cast<CGFloat>(height));
    if (opaque)
        WebCanvas::clearRect(canvas->canvas, 0, 0, static_cast<double>(width), static_cast<double>(height), true);
    // Set after the clear, whose rectangle is given in pixels rather than in the units of ctm.
    WebCanvas::setTransform(canvas->canvas, ctm);
    return makeRef<CGContext>(canvas, scale, model);
}

struct LayerBounds {
    int x, y, width, height;
};

// Grows the path's box by one point. The point is transformed at once, so a later change of the
// CTM does not move what is already in the path. Without a path the old box is stale and gets
// replaced, not joined.
void addDevicePoint(_cairo& c, CGPoint point)
{
    CGPoint device = CGPointApplyAffineTransform(point, c.frame.ctm);
    CGRect dot { device, CGSizeZero };
    c.pathBounds = c.hasPath ? CGRectUnion(c.pathBounds, dot) : dot;
    c.hasPath = true;
}

// Under a rotation this takes the box around the turned rectangle, which is larger than the
// rectangle itself.
void addDeviceRect(_cairo& c, CGRect rect)
{
    CGRect device = CGRectApplyAffineTransform(rect, c.frame.ctm);
    c.pathBounds = c.hasPath ? CGRectUnion(c.pathBounds, device) : device;
    c.hasPath = true;
}

// How far a stroke can paint beyond its path: half the line width, and at a sharp corner as
// far as the canvas's miter limit (10 widths) lets the join reach.
double strokeReach(double lineWidth)
{
    return lineWidth * 5;
}

// The longer of the two transformed unit axes, to turn a user space length into device pixels: a
// scale of 2 by 3 gives 3.
double deviceScale(const CGAffineTransform& t)
{
    return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

// The pixels a transparency layer can reach: the clip's.
LayerBounds layerBounds(const _cairo& c)
{
    int width = WebCanvas::width(c.canvas);
    int height = WebCanvas::height(c.canvas);
    CGRect clip = CGRectIntegral(c.frame.clip);
    // The far edges are clamped to start no earlier than the near ones, so a clip outside the
    // canvas cannot give a negative size. On a canvas 100 wide, a clip from -10 to 40.5 is rounded
    // out to 41 and gives left 0, width 41.
    int left = std::clamp(static_cast<int>(clip.origin.x), 0, width);
    int top = std::clamp(static_cast<int>(clip.origin.y), 0, height);
    int right = std::clamp(static_cast<int>(clip.origin.x + clip.size.width), left, width);
    int bottom = std::clamp(static_cast<int>(clip.origin.y + clip.size.height), top, height);
    // An empty clip still gets a layer of 1 x 1, so that beginLayer and endLayer stay paired.
    return { left, top, std::max(1, right - left), std::max(1, bottom - top) };
}

} // namespace

RefPtr<CGContext> CGContext::createForDisplay(CGSize sizeInPoints, CGFloat scale)
{
    std::optional<CGContextCommon::PixelSize> pixels = CGContextCommon::displayPixels(sizeInPoints, scale, maximumSide);
    if (!pixels)
        return nullptr;
    // The CTM maps points to pixels: at scale 2, the point (10, 5) lands on pixel (20, 10). The
    // origin stays at the top left.
    return createContext(pixels->width, pixels->height, false, scale, CGColorSpaceModel::RGB, CGAffineTransformMakeScale(scale, scale));
}

RefPtr<CGContext> CGBitmapContextCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bytesPerRow, const CGColorSpace& space, CGImageAlphaInfo alphaInfo)
{
    if (!CGContextCommon::isSupportedBitmap(width, bitsPerComponent, bytesPerRow, space, alphaInfo))
        return nullptr;
    // Gray contexts are opaque.
    bool gray = space.model() == CGColorSpaceModel::Monochrome;
    // Puts the origin at the bottom left, with y going up: in a bitmap 100 high, y = 10 becomes
    // row 90.
    CGAffineTransform bottomUp { 1, 0, 0, -1, 0, static_cast<CGFloat>(height) };
    return createContext(width, height, gray, 1, space.model(), bottomUp);
}

// The picture gets a copy of the canvas, so drawing in the context afterwards does not change it.
// It counts as having alpha unless the context is opaque; the pixels are not looked at here.
Ref<CGImage> CGBitmapContextCreateImage(CGContext& context)
{
    auto* surface = new _cairo_surface;
    surface->canvas = WebCanvas::copy(context.cairo()->canvas);
    surface->alpha = !context.cairo()->opaque;
    return makeRef<CGImage>(surface, context.scale(), context.colorSpaceModel());
}

CGContext::~CGContext()
{
    // The context owns both the canvas and the record around it; the canvas handle is read from
    // the record, so it goes first.
    WebCanvas::release(m_cairo->canvas);
    delete m_cairo;
}

// Three stacks grow together: the drawing state, the frame (CTM, clip, line width) and the
// canvas's own. Pushing to one alone would leave the bounds out of step with what the canvas
// paints.
void CGContext::saveGState()
{
    m_savedStates.push_back(m_state);
    m_cairo->saved.push_back(m_cairo->frame);
    WebCanvas::save(m_cairo->canvas);
}

void CGContext::restoreGState()
{
    // A restore without a matching save does nothing. One test covers the three stacks, as they
    // have the same depth.
    if (m_savedStates.empty())
        return;
    m_state = m_savedStates.back();
    m_savedStates.pop_back();
    m_cairo->frame = m_cairo->saved.back();
    m_cairo->saved.pop_back();
    WebCanvas::restore(m_cairo->canvas);
}

void CGContext::translateCTM(CGFloat tx, CGFloat ty)
{
    concatCTM(CGAffineTransformMakeTranslation(tx, ty));
}

void CGContext::scaleCTM(CGFloat sx, CGFloat sy)
{
    concatCTM(CGAffineTransformMakeScale(sx, sy));
}

void CGContext::concatCTM(const CGAffineTransform& t)
{
    // The new transform applies before the present one: translating by 10 under a scale of 2 moves
    // the drawing 20 pixels. The canvas then receives the full matrix instead of the step, so the
    // two cannot drift apart.
    m_cairo->frame.ctm = CGAffineTransformConcat(t, m_cairo->frame.ctm);
    WebCanvas::setTransform(m_cairo->canvas, m_cairo->frame.ctm);
}

CGAffineTransform CGContext::getCTM() const
{
    return m_cairo->frame.ctm;
}

template<typename Work>
void CGContext::preservingPath(const Work& work)
{
    work();
}

void CGContext::clipToRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    // The record keeps a box, so under a rotated CTM it may be larger than the area the canvas
    // really clips to. That suits its use as an outer bound for layers and gradients.
    m_cairo->frame.clip = CGRectIntersection(m_cairo->frame.clip, CGRectApplyAffineTransform(r, m_cairo->frame.ctm));
    WebCanvas::clipRect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// Takes the device clip back to user space with the inverse of the current CTM, so the answer
// changes with the CTM even when the clip does not.
CGRect CGContext::getClipBoundingBox() const
{
    return CGRectApplyAffineTransform(m_cairo->frame.clip, CGAffineTransformInvert(m_cairo->frame.ctm));
}

void CGContext::setLineWidth(CGFloat width)
{
    // Remembered in the frame as well, for the ink of later strokes; restoreGState brings it back
    // with the rest.
    m_cairo->frame.lineWidth = width;
    WebCanvas::setLineWidth(m_cairo->canvas, width);
}

void CGContext::setShouldAntialias(bool)
{
    // The canvas offers no switch for it: its paths are always smoothed.
}

void CGContext::setBlendMode(CGBlendMode mode)
{
    // Nothing is sent to the canvas here: the mode goes along with each paint call.
    m_state.blendMode = mode;
}

void CGContext::setInterpolationQuality(CGInterpolationQuality quality)
{
    // Kept for what reads the state; the canvas's own smoothing costs the page little.
    m_state.interpolationQuality = quality;
}

// Nothing to set up: paintOf passes the colour with each fill or stroke.
void CGContext::setSource(const CGColor&)
{
}

namespace {

// The context's alpha multiplies the colour's own: 0.5 and 0.5 paint at 0.25.
WebCanvas::Paint paintOf(const CGColor& color, CGFloat alpha, CGBlendMode mode)
{
    return { color.red, color.green, color.blue, static_cast<double>(color.alpha) * alpha, blendIndex(mode) };
}

} // namespace

void CGContext::fillRect(CGRect rect)
{
    // Standardizing turns negative sizes round: 10, 10, -4, -4 becomes 6, 6, 4, 4.
    CGRect r = CGRectStandardize(rect);
    m_cairo->addInk(r);
    WebCanvas::fillRect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, paintOf(m_state.fillColor, m_state.alpha, m_state.blendMode));
}

void CGContext::strokeRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    // Half the line falls outside the rectangle, so the ink needs a margin; a full line width also
    // covers the square corners, which reach about 0.71 of it.
    m_cairo->addInk(r, m_cairo->frame.lineWidth);
    WebCanvas::strokeRect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, paintOf(m_state.strokeColor, m_state.alpha, m_state.blendMode));
}

void CGContext::clearRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    // Cleared pixels are transparent, as a layer starts, unless the context is opaque.
    if (m_cairo->opaque)
        m_cairo->addInk(r);
    WebCanvas::clearRect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, m_cairo->opaque);
}

void CGContext::beginPath()
{
    WebCanvas::beginPath(m_cairo->canvas);
    // Dropping the flag is enough: the next point or rectangle overwrites the old bounds.
    m_cairo->hasPath = false;
}

void CGContext::moveToPoint(CGPoint point)
{
    addDevicePoint(*m_cairo, point);
    WebCanvas::moveTo(m_cairo->canvas, point.x, point.y);
}

void CGContext::addLineToPoint(CGPoint point)
{
    addDevicePoint(*m_cairo, point);
    WebCanvas::lineTo(m_cairo->canvas, point.x, point.y);
}

void CGContext::addCurveToPoint(CGPoint control1, CGPoint control2, CGPoint end)
{
    // A Bézier curve stays within the hull of its end and control points, so boxing the points
    // boxes the curve. The box can be larger than the curve, never smaller.
    addDevicePoint(*m_cairo, control1);
    addDevicePoint(*m_cairo, control2);
    addDevicePoint(*m_cairo, end);
    WebCanvas::curveTo(m_cairo->canvas, control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void CGContext::addRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    addDeviceRect(*m_cairo, r);
    WebCanvas::rect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CGContext::addRoundedRect(CGRect rect, CGFloat cornerRadius)
{
    CGRect r = CGRectStandardize(rect);
    // The radius stops at half the shorter side: 30 on a 100 x 20 rectangle becomes 10, which
    // makes the ends half circles. Zero or less means plain corners.
    double radius = std::clamp(static_cast<double>(cornerRadius), 0.0, std::min(r.size.width, r.size.height) / 2.0);
    if (radius <= 0) {
        addRect(r);
        return;
    }
    addDeviceRect(*m_cairo, r);
    WebCanvas::roundedRect(m_cairo->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, radius);
}

void CGContext::addEllipseInRect(CGRect rect)
{
    CGRect r = CGRectStandardize(rect);
    // An empty ellipse adds nothing, to the path or to its bounds.
    if (r.size.width <= 0 || r.size.height <= 0)
        return;
    addDeviceRect(*m_cairo, r);
    WebCanvas::ellipse(m_cairo->canvas, r.origin.x + r.size.width / 2.0, r.origin.y + r.size.height / 2.0, r.size.width / 2.0, r.size.height / 2.0);
}

void CGContext::closePath()
{
    WebCanvas::closePath(m_cairo->canvas);
}

void CGContext::fillPath()
{
    // The bounds are already in device pixels, hence addDeviceInk rather than addInk.
    if (m_cairo->hasPath)
        m_cairo->addDeviceInk(m_cairo->pathBounds);
    WebCanvas::fill(m_cairo->canvas, paintOf(m_state.fillColor, m_state.alpha, m_state.blendMode));
    // Painting uses the path up, so the bounds of the next one start afresh.
    m_cairo->hasPath = false;
}

void CGContext::strokePath()
{
    if (m_cairo->hasPath) {
        auto reach = static_cast<CGFloat>(strokeReach(m_cairo->frame.lineWidth) * deviceScale(m_cairo->frame.ctm));
        m_cairo->addDeviceInk(CGRectInset(m_cairo->pathBounds, -reach, -reach));
    }
    WebCanvas::stroke(m_cairo->canvas, paintOf(m_state.strokeColor, m_state.alpha, m_state.blendMode));
    m_cairo->hasPath = false;
}

void CGContext::clip()
{
    // Clipping to no path leaves nothing to draw in. Otherwise the path's box stands in for its
    // shape, so the recorded clip can be larger than the real one.
    m_cairo->frame.clip = m_cairo->hasPath ? CGRectIntersection(m_cairo->frame.clip, m_cairo->pathBounds) : CGRectZero;
    WebCanvas::clip(m_cairo->canvas);
    m_cairo->hasPath = false;
}

void CGContext::drawImage(CGRect rect, const CGImage& image)
{
    CGRect r = CGRectStandardize(rect);
    if (r.size.width <= 0 || r.size.height <= 0 || m_state.alpha <= 0)
        return;
    // A PNG picture may still be waiting to be decoded; its canvas must hold the pixels before it
    // is drawn.
    completePixels(*image.surface());
    m_cairo->addInk(r);
    WebCanvas::drawImageFlipped(m_cairo->canvas, image.surface()->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, m_state.alpha, blendIndex(m_state.blendMode));
}

// Draws straight from the source's canvas without making an image first, which saves the copy
// CGBitmapContextCreateImage takes.
void CGContext::drawContentsOf(CGRect rect, CGContext& source)
{
    CGRect r = CGRectStandardize(rect);
    if (r.size.width <= 0 || r.size.height <= 0 || m_state.alpha <= 0)
        return;
    m_cairo->addInk(r);
    WebCanvas::drawImageFlipped(m_cairo->canvas, source.cairo()->canvas, r.origin.x, r.origin.y, r.size.width, r.size.height, m_state.alpha, blendIndex(m_state.blendMode));
}

void CGContext::movePixels(CGRect rect, CGPoint offset)
{
    // Scales by the context's scale alone, not the CTM, and rounds to whole pixels: 3 points at
    // scale 1.5 are 4.5, so 5 pixels.
    auto pixels = [&](CGFloat points) { return static_cast<int>(std::lround(points * m_scale)); };
    WebCanvas::movePixels(m_cairo->canvas, pixels(rect.origin.x), pixels(rect.origin.y), pixels(rect.size.width), pixels(rect.size.height),
        pixels(offset.x), pixels(offset.y));
}

void CGContext::drawLinearGradient(const CGGradient& gradient, CGPoint start, CGPoint end, CGGradientDrawingOptions options)
{
    if (gradient.stops().empty() || m_state.alpha <= 0)
        return;
    // With start and end at the same place the gradient has no direction, and nothing is drawn.
    if (std::hypot(static_cast<double>(end.x) - start.x, static_cast<double>(end.y) - start.y) <= 0)
        return;
    // Flattened to five numbers a stop: location, red, green, blue, alpha. The count passed on is
    // that of the stops, not of the numbers.
    std::vector<double> stops;
    for (const CGGradientStop& stop : gradient.stops())
        stops.insert(stops.end(), { stop.location, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha });

    CGRect area = getClipBoundingBox();
    bool before = contains(options, CGGradientDrawingOptions::DrawsBeforeStartLocation);
    bool after = contains(options, CGGradientDrawingOptions::DrawsAfterEndLocation);
    std::array<double, 8> band {};
    // Four corners that hold the gradient back from the sides where it must not continue. When it
    // runs on both ways no band is needed, and null is passed instead.
    if (!before || !after) {
        double x1 = area.origin.x, y1 = area.origin.y;
        band = CGContextCommon::gradientBand(start, end, x1, y1, x1 + area.size.width, y1 + area.size.height, before, after);
    }
    // The gradient may paint anywhere in the clip, so the whole clip counts as ink.
    m_cairo->addDeviceInk(m_cairo->frame.clip);
    WebCanvas::linearGradient(m_cairo->canvas, stops.data(), static_cast<int>(gradient.stops().size()), start.x, start.y, end.x, end.y,
        before && after ? nullptr : band.data(), area, m_state.alpha, blendIndex(m_state.blendMode));
}

void CGContext::beginTransparencyLayer()
{
    // The state is saved before alpha and blend mode are reset, because they belong to the layer
    // as a whole. Two overlapping opaque squares in a layer at alpha 0.5 thus show 0.5 in the
    // overlap too; drawn one by one they would give 0.75.
    m_layerStates.push_back(m_state);
    LayerBounds bounds = layerBounds(*m_cairo);
    WebCanvas::beginLayer(m_cairo->canvas, bounds.x, bounds.y, bounds.width, bounds.height);
    // No ink yet; what is painted in the layer adds to this entry.
    m_cairo->layerInk.push_back(CGRectZero);
    m_state.alpha = 1;
    setBlendMode(CGBlendMode::Normal);
}

void CGContext::endTransparencyLayer()
{
    if (m_layerStates.empty())
        return;
    // Brings back the outer alpha and blend mode first, as the layer is put down with them.
    m_state = m_layerStates.back();
    m_layerStates.pop_back();
    CGRect ink = CGRectIntegral(m_cairo->layerInk.back());
    m_cairo->layerInk.pop_back();
    WebCanvas::endLayer(m_cairo->canvas, m_state.alpha, blendIndex(m_state.blendMode), static_cast<int>(ink.origin.x), static_cast<int>(ink.origin.y),
        static_cast<int>(ink.size.width), static_cast<int>(ink.size.height));
    // The layer's entry is already off the stack, so its ink now counts for a layer around it.
    m_cairo->addDeviceInk(ink);
}

void CGContext::drawImageColumns(const CGImage& image, CGRect rect, CGFloat left, CGFloat right, const std::function<ImageColumn(double)>& columnAt)
{
    // The canvas's pixels live in the browser: reading and writing them back costs more than
    // drawing the columns in strips through the canvas's own transforms.
    CGContextCommon::drawImageColumnsInStrips(*this, image, rect, left, right, columnAt);
}

size_t CGContext::widthInPixels() const
{
    return static_cast<size_t>(WebCanvas::width(m_cairo->canvas));
}

size_t CGContext::heightInPixels() const
{
    return static_cast<size_t>(WebCanvas::height(m_cairo->canvas));
}

size_t CGContext::bytesPerRow() const
{
    // Four bytes a pixel, with no padding at the end of a row.
    return widthInPixels() * 4;
}

const uint8_t* CGContext::data() const
{
    // Read back as premultiplied native-endian ARGB words, as the other backend keeps them.
    size_t count = widthInPixels() * heightInPixels();
    // The buffer belongs to the context and is refilled at each call, so the pointer shows a
    // snapshot: it does not follow later drawing, and writing to it does not reach the canvas.
    std::vector<uint8_t>& pixels = m_cairo->pixels;
    pixels.resize(count * 4);
    WebCanvas::getPixels(m_cairo->canvas, pixels.data());
    for (size_t i = 0; i < count; ++i) {
        uint8_t* p = pixels.data() + i * 4;
        uint32_t alpha = m_cairo->opaque ? 255 : p[3];
        // Rounds to the nearest step: 200 at alpha 128 is (25600 + 127) / 255 = 100. In an opaque
        // context alpha is 255 and the colours stay as they are.
        auto premultiply = [alpha](uint32_t value) { return (value * alpha + 127) / 255; };
        uint32_t word = alpha << 24 | premultiply(p[0]) << 16 | premultiply(p[1]) << 8 | premultiply(p[2]);
        // The word is complete before its four source bytes are overwritten in place.
        std::copy_n(reinterpret_cast<const uint8_t*>(&word), 4, p);
    }
    return pixels.data();
}
