#include "Platform/QuartzCore/CACurlRenderer.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/QuartzCore/CATransitionDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using CATransitionDrawing::drawCanvas;
using CATransitionDrawing::drawPicture;
using CATransitionDrawing::makeAffine;

namespace {

constexpr double pi = std::numbers::pi;
// Neighbouring strips overlap a little so that no seam of background shows between them.
constexpr CGFloat stripOverlap = 0.6f;
// The strongest squeeze a strip of the roll is drawn with: a strip narrower on the roll than on
// the page shows its middle at a milder squeeze, which at that width does not show, and strong
// reductions are slow to draw.
constexpr double mildestSqueeze = 0.8;

}

CACurlRenderer::CACurlRenderer(CGContext& context, const CGRect& bounds, Cache& cache)
    : m_context(context)
    , m_bounds(bounds)
    , m_cache(cache)
{
}

void CACurlRenderer::draw(const CGImage* page, const DrawUnder& drawUnder, double amount)
{
    drawUnder(m_context);
    if (!page)
        return;
    if (amount <= 0) {
        drawPicture(m_context, *page, m_bounds);
        return;
    }
    // The page rolls round a cylinder of radius `radius` lying on it along a slanted crease that
    // travels from the bottom right corner to beyond the top left. A point `s` behind the crease
    // (measured along the motion) wraps round the cylinder; past half a turn it lies flat again
    // on top, showing the page's back. The roll is drawn on a canvas turned so that the crease
    // runs along its x axis, where every piece is an axis-aligned strip as wide as the canvas
    // (long rows draw much faster than tall columns). Turning pictures is the slow part: each
    // frame turns only the band of the page newly lifted, and only the roll is turned onto the
    // screen; the part come round is the page's mirror image moved along the motion, drawn from
    // one picture turned once, band by band.
    const double slant = 24 * pi / 180;
    const double motionX = -std::sin(slant);
    const double motionY = -std::cos(slant);
    const double originX = CGRectGetMaxX(m_bounds);
    const double originY = CGRectGetMaxY(m_bounds);
    // Crease coordinates (w along the crease as x, t along the motion as y) to layer coordinates.
    const CGAffineTransform toLayer = makeAffine(-motionY, motionX, motionX, motionY, originX, originY);
    const CGAffineTransform fromLayer = CGAffineTransformInvert(toLayer);
    auto toLayerPoint = [&](double w, double t) {
        return CGPointMake(static_cast<CGFloat>(originX + motionX * t - motionY * w), static_cast<CGFloat>(originY + motionY * t + motionX * w));
    };
    const CGRect turnedBounds = CGRectApplyAffineTransform(m_bounds, fromLayer);
    const double travel = CGRectGetMaxY(turnedBounds);
    const double radius = std::max(12.0, 0.15 * std::min<double>(m_bounds.size.width, m_bounds.size.height));
    const double crease = amount * (travel + 1.15 * radius);
    const double halfTurn = pi * radius;
    const double far = 2 * crease - halfTurn;

    // The canvases lie on whole pixels, so that bands drawn into them one after another meet
    // without a seam and the mirror image lies on the same pixel grid.
    const double scale = m_context.scale();
    const double pixel = 1 / scale;
    auto onPixels = [&](const CGRect& rect) {
        double left = std::floor(rect.origin.x * scale) / scale;
        double top = std::floor(rect.origin.y * scale) / scale;
        double right = std::ceil(CGRectGetMaxX(rect) * scale) / scale;
        double bottom = std::ceil(CGRectGetMaxY(rect) * scale) / scale;
        return CGRectMake(static_cast<CGFloat>(left), static_cast<CGFloat>(top), static_cast<CGFloat>(right - left), static_cast<CGFloat>(bottom - top));
    };
    const CGRect extent = onPixels(turnedBounds);
    const double mid = CGRectGetMidY(extent);
    auto downToPixel = [&](double t) { return extent.origin.y + std::floor((t - extent.origin.y) * scale) / scale; };
    auto upToPixel = [&](double t) { return extent.origin.y + std::ceil((t - extent.origin.y) * scale) / scale; };
    auto band = [&](double low, double high) {
        return CGRectMake(extent.origin.x, static_cast<CGFloat>(low), extent.size.width, static_cast<CGFloat>(high - low));
    };
    // The same band in layer coordinates, as the current path: what is clipped to it keeps its own
    // transform (drawn through the turned coordinates a picture would be resampled).
    auto bandPath = [&](CGContext& context, double low, double high) {
        double left = extent.origin.x;
        double right = CGRectGetMaxX(extent);
        context.beginPath();
        context.moveToPoint(toLayerPoint(left, low));
        context.addLineToPoint(toLayerPoint(right, low));
        context.addLineToPoint(toLayerPoint(right, high));
        context.addLineToPoint(toLayerPoint(left, high));
        context.closePath();
    };
    // Covers the band [low, high] along t with upright boxes on whole pixels, a column at a time,
    // within `limit` (layer coordinates). Clipped to a box, a turned picture is drawn without the
    // slow antialiased slanted edge, so what is drawn so must be empty or right beyond the band.
    auto forEachBoxOfBand = [&](double low, double high, const CGRect& limit, const auto& draw) {
        const double columnWidth = 16;
        for (double left = std::floor(limit.origin.x * scale) / scale; left < CGRectGetMaxX(limit); left += columnWidth) {
            double right = std::min<double>(left + columnWidth, std::ceil(CGRectGetMaxX(limit) * scale) / scale);
            double top = CGRectGetMaxY(limit);
            double bottom = CGRectGetMinY(limit);
            for (double x : { left, right }) {
                for (double t : { low, high }) {
                    double y = originY + (t - motionX * (x - originX)) / motionY;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            top = std::floor(std::max<double>(top, CGRectGetMinY(limit)) * scale) / scale;
            bottom = std::ceil(std::min<double>(bottom, CGRectGetMaxY(limit)) * scale) / scale;
            if (bottom > top)
                draw(CGRectMake(static_cast<CGFloat>(left), static_cast<CGFloat>(top), static_cast<CGFloat>(right - left), static_cast<CGFloat>(bottom - top)));
        }
    };
    // The page as it lies once come round, where its crease point at t = 0 lies flat at t' = 0.
    const CGRect flattenedExtent = onPixels(CGRectApplyAffineTransform(CGRectMake(extent.origin.x, -CGRectGetMaxY(extent), extent.size.width, extent.size.height), toLayer));

    if (m_cache.page != page || !m_cache.canvas) {
        auto offscreen = [&](const CGRect& rect) -> RefPtr<CGContext> {
            // Half a pixel short, so that rounding the size up to pixels gives exactly the pixels of `rect`.
            CGSize size = CGSizeMake(static_cast<CGFloat>(rect.size.width - pixel / 2), static_cast<CGFloat>(rect.size.height - pixel / 2));
            RefPtr context = CGContext::createForDisplay(size, m_context.scale());
            if (context)
                context->translateCTM(-rect.origin.x, -rect.origin.y);
            return context;
        };
        m_cache.page = page;
        m_cache.front = offscreen(extent);
        m_cache.mirroredBack = offscreen(extent);
        if (m_cache.mirroredBack) {
            // Mirrored across the canvas's middle.
            m_cache.mirroredBack->translateCTM(0, static_cast<CGFloat>(2 * mid));
            m_cache.mirroredBack->scaleCTM(1, -1);
        }
        m_cache.turnedLow = m_cache.turnedHigh = 0;
        m_cache.flattened = offscreen(flattenedExtent);
        m_cache.flattenedLow = m_cache.flattenedHigh = 0;
        m_cache.canvas = offscreen(extent);
        m_cache.drawnLow = m_cache.drawnHigh = 0;
    }
    if (!m_cache.canvas || !m_cache.front || !m_cache.mirroredBack || !m_cache.flattened)
        return;
    CGContext& canvas = *m_cache.canvas;
    CGContext& front = *m_cache.front;
    CGContext& back = *m_cache.mirroredBack;
    CGContext& flattened = *m_cache.flattened;

    // Extends the range of the page [low, high] (along t) a picture holds to cover [needLow,
    // needHigh], calling `make` for each band it lacks.
    auto extend = [](double& low, double& high, double needLow, double needHigh, const auto& make) {
        if (needHigh <= needLow)
            return;
        if (high <= low) {
            make(needLow, needHigh);
            low = needLow;
            high = needHigh;
            return;
        }
        if (needLow < low)
            make(needLow, low);
        if (needHigh > high)
            make(high, needHigh);
        low = std::min(low, needLow);
        high = std::max(high, needHigh);
    };
    // The front and the back are turned from the crease back to where what has come round leaves
    // the bounds: the back is the front mirrored, seen through the paper.
    // The turned pictures are taken at the nearest pixel: they are shown only squeezed on the roll,
    // washed out through the paper, or moving, where smoothing would cost time and not be seen.
    auto turn = [&](double low, double high) {
        front.saveGState();
        front.setInterpolationQuality(CGInterpolationQuality::None);
        front.clipToRect(band(low, high));
        front.concatCTM(fromLayer);
        drawPicture(front, *page, m_bounds);
        front.restoreGState();
        back.saveGState();
        back.clipToRect(band(low, high));
        drawCanvas(back, front, extent);
        back.concatCTM(fromLayer);
        back.setFillColor(CGColor { 1, 1, 1, 0.62f });
        back.fillRect(m_bounds);
        back.restoreGState();
    };
    const double lastShown = std::max(0.0, far - travel - 3);
    extend(m_cache.turnedLow, m_cache.turnedHigh, downToPixel(std::max<double>(extent.origin.y, std::min(crease - std::min(crease, halfTurn), lastShown) - 1)),
        upToPixel(std::min<double>(CGRectGetMaxY(extent), crease + 1)), turn);
    // The flattened picture's point t' shows the back's t = -t'. Its boxes overlap, so each
    // replaces what lies beneath rather than covering it.
    auto flatten = [&](double low, double high) {
        forEachBoxOfBand(-high, -low, flattenedExtent, [&](const CGRect& box) {
            flattened.saveGState();
            flattened.setBlendMode(CGBlendMode::Copy);
            flattened.setInterpolationQuality(CGInterpolationQuality::None);
            flattened.clipToRect(box);
            flattened.concatCTM(toLayer);
            // Canvas point t shows the page's 2 mid - t.
            flattened.translateCTM(0, static_cast<CGFloat>(-2 * mid));
            drawCanvas(flattened, back, extent);
            flattened.restoreGState();
        });
    };
    if (crease > halfTurn)
        extend(m_cache.flattenedLow, m_cache.flattenedHigh, lastShown, crease - halfTurn + 1, flatten);

    // What this frame draws on the canvas, the roll, lies between its top and the crease; what the
    // last frame drew beyond that is cleared.
    double drawLow = std::max<double>(extent.origin.y, crease - radius - 1);
    double drawHigh = std::min<double>(CGRectGetMaxY(extent), crease + 1);
    double clearLow = drawLow;
    double clearHigh = drawHigh;
    if (m_cache.drawnHigh > m_cache.drawnLow) {
        clearLow = std::min(clearLow, m_cache.drawnLow);
        clearHigh = std::max(clearHigh, m_cache.drawnHigh);
    }
    // Bilinear filtering reaches a pixel beyond the band.
    canvas.clearRect(band(downToPixel(clearLow) - 2 * pixel, upToPixel(clearHigh) + 2 * pixel));
    m_cache.drawnLow = drawLow;
    m_cache.drawnHigh = drawHigh;

    // Draws the part of a turned picture whose points at t map to a + b * t, clipped to the band
    // [low, high] of t after the mapping. With b < 0 `image` is the mirrored picture: its point u
    // shows the page's t = 2 mid - u.
    auto drawPiece = [&](CGContext& image, double a, double b, double low, double high) {
        if (high <= low)
            return;
        if (b < 0) {
            a += 2 * b * mid;
            b = -b;
        }
        canvas.saveGState();
        canvas.clipToRect(band(low, high));
        canvas.concatCTM(makeAffine(1, 0, 0, b, 0, a));
        drawCanvas(canvas, image, extent);
        canvas.restoreGState();
    };

    // The part still lying flat is drawn straight from the page, to stay sharp.
    m_context.saveGState();
    bandPath(m_context, crease, travel + 1);
    m_context.clip();
    drawPicture(m_context, *page, m_bounds);
    m_context.restoreGState();
    // The uncovered page beneath lies in the shadow of the roll.
    {
        const double shadowLength = 24;
        double bulge = crease - radius;
        m_context.saveGState();
        bandPath(m_context, bulge - shadowLength, bulge);
        m_context.clip();
        CGFloat components[] = { 0, 0, 0, 0.45f, 0, 0, 0, 0 };
        if (RefPtr gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components, nullptr, 2))
            m_context.drawLinearGradient(*gradient, toLayerPoint(0, bulge), toLayerPoint(0, bulge - shadowLength), CGGradientDrawingOptions::None);
        m_context.restoreGState();
    }

    // The roll, strip by strip from the crease outwards (each lies above the one before).
    // Wide enough to be few, narrow enough that the roll's outline and shading show no steps.
    const double stripArc = 4;
    double lifted = std::min(crease, halfTurn);
    auto rolledAt = [&](double s) { return crease - radius * std::sin(s / radius); };
    for (double s0 = 0; s0 < lifted; s0 += stripArc) {
        double s1 = std::min(lifted, s0 + stripArc);
        double t0 = rolledAt(s0);
        double t1 = rolledAt(s1);
        // t = crease - s: the strip maps t to t0 + (t1 - t0) * (crease - t - s0) / (s1 - s0).
        double b = -(t1 - t0) / (s1 - s0);
        if (std::fabs(b) < mildestSqueeze)
            b = b < 0 ? -mildestSqueeze : mildestSqueeze;
        // The strip's middle stays where it belongs.
        double a = (t0 + t1) / 2 - b * (crease - (s0 + s1) / 2);
        double angle = (s0 + s1) / (2 * radius);
        bool isBack = angle > pi / 2;
        double low = std::min(t0, t1) - stripOverlap;
        double high = std::max(t0, t1) + stripOverlap;
        drawPiece(isBack ? back : front, a, b, low, high);
        // The roll darkens towards its top, the page's outline under the same mapping.
        CGFloat dark = isBack ? static_cast<CGFloat>(0.3 * (1 + std::cos(angle))) : static_cast<CGFloat>(0.35 * (1 - std::cos(angle)));
        if (dark > 0.02f) {
            canvas.saveGState();
            canvas.clipToRect(band(low, high));
            canvas.concatCTM(makeAffine(1, 0, 0, b, 0, a));
            canvas.concatCTM(fromLayer);
            canvas.setFillColor(CGColor { 0, 0, 0, dark });
            canvas.fillRect(m_bounds);
            canvas.restoreGState();
        }
    }
    // The canvas is empty beyond the roll.
    forEachBoxOfBand(drawLow, drawHigh, m_bounds, [&](const CGRect& box) {
        m_context.saveGState();
        m_context.clipToRect(box);
        m_context.setInterpolationQuality(CGInterpolationQuality::None);
        m_context.concatCTM(toLayer);
        drawCanvas(m_context, canvas, extent);
        m_context.restoreGState();
    });

    // The part that has come round lies flat on top, mirrored: t maps to 2 crease - halfTurn - t,
    // with a soft shadow round its edges on the page beneath.
    if (crease > halfTurn) {
        m_context.saveGState();
        bandPath(m_context, crease, far + 2.5);
        m_context.clip();
        auto mirrored = [&](const CGPoint& corner) {
            CGPoint turnedCorner = CGPointApplyAffineTransform(corner, fromLayer);
            return toLayerPoint(turnedCorner.x, far + 2.5 - turnedCorner.y);
        };
        m_context.beginPath();
        m_context.moveToPoint(mirrored(m_bounds.origin));
        m_context.addLineToPoint(mirrored(CGPointMake(CGRectGetMaxX(m_bounds), CGRectGetMinY(m_bounds))));
        m_context.addLineToPoint(mirrored(CGPointMake(CGRectGetMaxX(m_bounds), CGRectGetMaxY(m_bounds))));
        m_context.addLineToPoint(mirrored(CGPointMake(CGRectGetMinX(m_bounds), CGRectGetMaxY(m_bounds))));
        m_context.closePath();
        m_context.setFillColor(CGColor { 0, 0, 0, 0.16f });
        m_context.fillPath();
        m_context.restoreGState();

        m_context.saveGState();
        bandPath(m_context, crease - stripOverlap, far);
        m_context.clip();
        // Moved by whole pixels it is copied rather than resampled; half a pixel is not seen in motion.
        auto toPixel = [&](double length) { return static_cast<CGFloat>(std::round(length * scale) / scale); };
        m_context.translateCTM(toPixel(far * motionX), toPixel(far * motionY));
        drawCanvas(m_context, flattened, flattenedExtent);
        m_context.restoreGState();
    }
}
