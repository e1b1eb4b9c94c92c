#include "Platform/QuartzCore/CATransitionRenderer.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/QuartzCore/CATransition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
// Far enough to stand for "unbounded" along a band, in points.
constexpr CGFloat farAway = 4000;
// Neighbouring strips overlap a little so that no seam of background shows between them.
constexpr CGFloat stripOverlap = 0.6f;
// The strongest squeeze a strip of a turning picture is drawn with.
constexpr double mildestSqueeze = 0.8;

CGAffineTransform makeAffine(double a, double b, double c, double d, double tx, double ty)
{
    return { static_cast<CGFloat>(a), static_cast<CGFloat>(b), static_cast<CGFloat>(c), static_cast<CGFloat>(d), static_cast<CGFloat>(tx),
        static_cast<CGFloat>(ty) };
}

}

CATransitionRenderer::CATransitionRenderer(CGContext& context, const CGRect& bounds, double progress, Cache& cache)
    : m_context(context)
    , m_bounds(bounds)
    , m_progress(std::clamp(progress, 0.0, 1.0))
    , m_cache(cache)
{
}

void CATransitionRenderer::draw(const std::string& type, const std::string& subtype, const CGImage* startPicture, const DrawContent& drawNew)
{
    m_context.saveGState();
    m_context.clipToRect(m_bounds);
    if (type == CATransitionTypeFlipFromLeft || type == CATransitionTypeFlipFromRight)
        flip(type == CATransitionTypeFlipFromLeft, startPicture, drawNew);
    else if (type == CATransitionTypeCurlUp)
        curl(startPicture, drawNew, m_progress);
    else if (type == CATransitionTypeCurlDown) {
        if (!m_cache.endPicture)
            m_cache.endPicture = picture(drawNew);
        curl(m_cache.endPicture.get(), [&](CGContext& context) {
            if (startPicture)
                drawPicture(context, *startPicture, m_bounds);
        }, 1 - m_progress);
    } else if (type == kCATransitionMoveIn || type == kCATransitionPush || type == kCATransitionReveal) {
        CGFloat width = m_bounds.size.width;
        CGFloat height = m_bounds.size.height;
        CGPoint from = CGPointMake(-width, 0);
        if (subtype == kCATransitionFromRight)
            from = CGPointMake(width, 0);
        else if (subtype == kCATransitionFromTop)
            from = CGPointMake(0, -height);
        else if (subtype == kCATransitionFromBottom)
            from = CGPointMake(0, height);
        slide(type, from, startPicture, drawNew);
    } else
        fade(startPicture, drawNew);
    m_context.restoreGState();
}

RefPtr<CGImage> CATransitionRenderer::picture(const DrawContent& drawContent)
{
    RefPtr offscreen = CGContext::createForDisplay(m_bounds.size, m_context.scale());
    if (!offscreen)
        return nullptr;
    offscreen->translateCTM(-m_bounds.origin.x, -m_bounds.origin.y);
    drawContent(*offscreen);
    return CGBitmapContextCreateImage(*offscreen).ptr();
}

void CATransitionRenderer::drawPicture(const CGImage& image, const CGRect& rect)
{
    drawPicture(m_context, image, rect);
}

void CATransitionRenderer::drawPicture(CGContext& context, const CGImage& image, const CGRect& rect)
{
    context.saveGState();
    // Pictures keep their first row at the top of the rectangle in top-down layer coordinates.
    context.translateCTM(0, 2 * rect.origin.y + rect.size.height);
    context.scaleCTM(1, -1);
    context.drawImage(rect, image);
    context.restoreGState();
}

void CATransitionRenderer::drawCanvas(CGContext& context, CGContext& canvas, const CGRect& rect)
{
    context.saveGState();
    context.translateCTM(0, 2 * rect.origin.y + rect.size.height);
    context.scaleCTM(1, -1);
    context.drawContentsOf(rect, canvas);
    context.restoreGState();
}


void CATransitionRenderer::shadow(CGPoint edge, CGPoint direction, CGFloat length, CGFloat strength)
{
    if (strength <= 0 || length <= 0)
        return;
    CGFloat components[] = { 0, 0, 0, strength, 0, 0, 0, 0 };
    RefPtr gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components, nullptr, 2);
    if (!gradient)
        return;
    CGPoint end = CGPointMake(edge.x + direction.x * length, edge.y + direction.y * length);
    m_context.drawLinearGradient(*gradient, edge, end, CGGradientDrawingOptions::None);
}

void CATransitionRenderer::fade(const CGImage* startPicture, const DrawContent& drawNew)
{
    drawNew(m_context);
    if (!startPicture)
        return;
    m_context.saveGState();
    m_context.setAlpha(static_cast<CGFloat>(m_context.alpha() * (1 - m_progress)));
    drawPicture(*startPicture, m_bounds);
    m_context.restoreGState();
}

void CATransitionRenderer::slide(const std::string& type, CGPoint from, const CGImage* startPicture, const DrawContent& drawNew)
{
    auto scaled = [](CGPoint point, double factor) {
        return CGPointMake(static_cast<CGFloat>(point.x * factor), static_cast<CGFloat>(point.y * factor));
    };
    // The content that moves, where it is now, and which way its leading edge faces.
    bool revealing = type == kCATransitionReveal;
    CGPoint newOffset = type == kCATransitionReveal ? CGPointZero : scaled(from, 1 - m_progress);
    CGPoint oldOffset = type == kCATransitionMoveIn ? CGPointZero : scaled(from, -m_progress);
    CGFloat length = std::hypot(from.x, from.y);
    CGPoint towardsEntering = scaled(from, 1 / length);

    auto drawOld = [&] {
        if (!startPicture)
            return;
        drawPicture(*startPicture, CGRectOffset(m_bounds, oldOffset.x, oldOffset.y));
    };
    auto drawNewMoved = [&] {
        m_context.saveGState();
        m_context.translateCTM(newOffset.x, newOffset.y);
        m_context.clipToRect(m_bounds);
        drawNew(m_context);
        m_context.restoreGState();
    };
    // The moving layer casts a short shadow on the one it slides over, fading as it settles.
    auto edgeShadow = [&](CGPoint offset, CGPoint outward) {
        CGPoint centre = CGPointMake(CGRectGetMidX(m_bounds) + offset.x, CGRectGetMidY(m_bounds) + offset.y);
        CGPoint edge = CGPointMake(centre.x + outward.x * m_bounds.size.width / 2, centre.y + outward.y * m_bounds.size.height / 2);
        CGFloat strength = static_cast<CGFloat>(0.3 * std::min(1.0, 4 * std::min(m_progress, 1 - m_progress)));
        shadow(edge, outward, 10, strength);
    };
    if (revealing) {
        drawNew(m_context);
        edgeShadow(oldOffset, scaled(towardsEntering, 1));
        drawOld();
    } else {
        drawOld();
        edgeShadow(newOffset, scaled(towardsEntering, -1));
        drawNewMoved();
    }
}

void CATransitionRenderer::flip(bool fromLeft, const CGImage* startPicture, const DrawContent& drawNew)
{
    // The picture turns about the vertical axis through its centre, seen in perspective: the first
    // half shows the old side turning away, the second the new side turning in. The plane backs
    // away as it turns so that its near edge never outgrows the bounds.
    double turn = m_progress * pi;
    bool firstHalf = turn < pi / 2;
    // The new side is drawn off screen once, when it first shows, as a curl down turns it.
    if (!firstHalf && !m_cache.endPicture)
        m_cache.endPicture = picture(drawNew);
    const CGImage* side = firstHalf ? startPicture : m_cache.endPicture.get();
    double angle = firstHalf ? turn : turn - pi;
    if (!side)
        return;
    double width = m_bounds.size.width;
    double centreX = CGRectGetMidX(m_bounds);
    double centreY = CGRectGetMidY(m_bounds);
    double eye = 2.2 * std::max<double>(width, m_bounds.size.height);
    double sine = std::sin(angle) * (fromLeft ? -1 : 1);
    double cosine = std::cos(angle);
    double recession = std::fabs(std::sin(angle)) * width / 2;
    auto project = [&](double x, double& screenX, double& scale) {
        double depth = x * sine - recession;
        scale = eye / (eye - depth);
        screenX = centreX + x * cosine * scale;
    };
    const double stripWidth = 1.5;
    int strips = static_cast<int>(std::ceil(width / stripWidth));
    for (int i = 0; i < strips; ++i) {
        double x0 = -width / 2 + i * stripWidth;
        double x1 = std::min(width / 2, x0 + stripWidth);
        double screen0, screen1, scale0, scale1, scaleMid, unused;
        project(x0, screen0, scale0);
        project(x1, screen1, scale1);
        project((x0 + x1) / 2, unused, scaleMid);
        if (screen1 - screen0 < 1e-3)
            continue;
        // A strip narrower on screen than in the picture shows its middle at a milder squeeze:
        // at that width nothing of the difference shows, and strong reductions are slow to draw.
        double stretch = std::max(mildestSqueeze, (screen1 - screen0) / (x1 - x0));
        double anchor = centreX + (x0 + x1) / 2;
        double anchorOnScreen = (screen0 + screen1) / 2;
        CGAffineTransform map = makeAffine(stretch, 0, 0, scaleMid, anchorOnScreen - anchor * stretch, centreY - centreY * scaleMid);
        m_context.saveGState();
        m_context.clipToRect(CGRectMake(static_cast<CGFloat>(screen0) - stripOverlap, m_bounds.origin.y - farAway,
            static_cast<CGFloat>(screen1 - screen0) + 2 * stripOverlap, 2 * farAway));
        m_context.concatCTM(map);
        CGRect strip = CGRectMake(static_cast<CGFloat>(centreX + x0), m_bounds.origin.y, static_cast<CGFloat>(x1 - x0), m_bounds.size.height);
        m_context.clipToRect(CGRectInset(strip, -stripOverlap, 0));
        drawPicture(*side, m_bounds);
        m_context.restoreGState();
    }

    // The face darkens as it turns away from the light, evenly: it is flat.
    CGFloat darkening = static_cast<CGFloat>(0.3 * std::fabs(std::sin(angle)));
    if (darkening <= 0)
        return;
    double halfHeight = m_bounds.size.height / 2;
    double leftX, leftScale, rightX, rightScale;
    project(-width / 2, leftX, leftScale);
    project(width / 2, rightX, rightScale);
    auto point = [](double x, double y) { return CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y)); };
    m_context.saveGState();
    m_context.setFillColor(CGColor { 0, 0, 0, darkening });
    m_context.beginPath();
    m_context.moveToPoint(point(leftX, centreY - halfHeight * leftScale));
    m_context.addLineToPoint(point(rightX, centreY - halfHeight * rightScale));
    m_context.addLineToPoint(point(rightX, centreY + halfHeight * rightScale));
    m_context.addLineToPoint(point(leftX, centreY + halfHeight * leftScale));
    m_context.closePath();
    m_context.fillPath();
    m_context.restoreGState();
}

void CATransitionRenderer::curl(const CGImage* page, const DrawContent& drawUnder, double amount)
{
    drawUnder(m_context);
    if (!page)
        return;
    if (amount <= 0) {
        drawPicture(*page, m_bounds);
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
    auto turn = [&](double low, double high) {
        front.saveGState();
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
    drawPicture(*page, m_bounds);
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
    const double stripArc = 2;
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
