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
    else if (type == CATransitionTypeCurlUp) {
        RefPtr endPicture = picture(drawNew);
        curl(startPicture, endPicture.get(), m_progress);
    } else if (type == CATransitionTypeCurlDown) {
        if (!m_cache.endPicture)
            m_cache.endPicture = picture(drawNew);
        curl(m_cache.endPicture.get(), startPicture, 1 - m_progress);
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
    // The new side is drawn off screen only once it shows.
    RefPtr<CGImage> endPicture = firstHalf ? nullptr : picture(drawNew);
    const CGImage* side = firstHalf ? startPicture : endPicture.get();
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

void CATransitionRenderer::curl(const CGImage* page, const CGImage* under, double amount)
{
    if (under)
        drawPicture(*under, m_bounds);
    if (!page)
        return;
    if (amount <= 0) {
        drawPicture(*page, m_bounds);
        return;
    }
    // The page rolls round a cylinder of radius `radius` lying on it along a slanted crease that
    // travels from the bottom right corner to beyond the top left. A point `s` behind the crease
    // (measured along the motion) wraps round the cylinder; past half a turn it lies flat again
    // on top, showing the page's back. The work is done on a canvas turned so that the crease
    // runs along its y axis, where every piece is an axis-aligned strip.
    const double slant = 24 * pi / 180;
    const double motionX = -std::sin(slant);
    const double motionY = -std::cos(slant);
    const double originX = CGRectGetMaxX(m_bounds);
    const double originY = CGRectGetMaxY(m_bounds);
    // Crease coordinates (t along the motion, w along the crease) to layer coordinates.
    const CGAffineTransform toLayer = makeAffine(motionX, motionY, -motionY, motionX, originX, originY);
    const CGAffineTransform fromLayer = CGAffineTransformInvert(toLayer);
    const CGRect extent = CGRectApplyAffineTransform(m_bounds, fromLayer);
    const double travel = CGRectGetMaxX(extent);
    const double radius = std::max(12.0, 0.15 * std::min<double>(m_bounds.size.width, m_bounds.size.height));
    const double crease = amount * (travel + 1.15 * radius);
    const double halfTurn = pi * radius;

    if (m_cache.page != page || !m_cache.canvas) {
        auto turned = [&](CGFloat white, bool outlineOnly, bool mirrored) -> RefPtr<CGImage> {
            RefPtr context = CGContext::createForDisplay(extent.size, m_context.scale());
            if (!context)
                return nullptr;
            if (mirrored) {
                context->translateCTM(extent.size.width, 0);
                context->scaleCTM(-1, 1);
            }
            context->translateCTM(-extent.origin.x, -extent.origin.y);
            context->concatCTM(fromLayer);
            if (outlineOnly) {
                context->setFillColor(CGColor { 0, 0, 0, 1 });
                context->fillRect(m_bounds);
            } else
                drawPicture(*context, *page, m_bounds);
            if (white > 0) {
                context->setFillColor(CGColor { 1, 1, 1, white });
                context->fillRect(m_bounds);
            }
            return CGBitmapContextCreateImage(*context).ptr();
        };
        m_cache.page = page;
        m_cache.front = turned(0, false, false);
        m_cache.outline = turned(0, true, false);
        m_cache.mirroredBack = turned(0.62f, false, true);
        m_cache.mirroredOutline = turned(0, true, true);
        m_cache.canvas = CGContext::createForDisplay(extent.size, m_context.scale());
        if (m_cache.canvas)
            m_cache.canvas->translateCTM(-extent.origin.x, -extent.origin.y);
    }
    if (!m_cache.canvas || !m_cache.front || !m_cache.mirroredBack || !m_cache.outline || !m_cache.mirroredOutline)
        return;
    CGContext& canvas = *m_cache.canvas;
    canvas.clearRect(extent);

    // Draws the part of a turned picture whose points at t map to a + b * t, clipped to the band
    // [low, high] of t after the mapping. With b < 0 `image` is the mirrored picture: its point u
    // shows the page's t = 2 mid - u.
    const double mid = CGRectGetMidX(extent);
    auto drawPiece = [&](const CGImage& image, double a, double b, double low, double high, CGFloat alpha) {
        if (alpha <= 0 || high <= low)
            return;
        if (b < 0) {
            a += 2 * b * mid;
            b = -b;
        }
        canvas.saveGState();
        canvas.clipToRect(CGRectMake(static_cast<CGFloat>(low), extent.origin.y, static_cast<CGFloat>(high - low), extent.size.height));
        canvas.concatCTM(makeAffine(b, 0, 0, 1, a, 0));
        canvas.setAlpha(alpha);
        drawPicture(canvas, image, extent);
        canvas.restoreGState();
    };

    // The uncovered page beneath lies in the shadow of the roll.
    {
        double bulge = crease - radius;
        canvas.saveGState();
        canvas.clipToRect(CGRectMake(static_cast<CGFloat>(bulge - 24), extent.origin.y, 24, extent.size.height));
        CGFloat components[] = { 0, 0, 0, 0.45f, 0, 0, 0, 0 };
        if (RefPtr gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components, nullptr, 2))
            canvas.drawLinearGradient(*gradient, CGPointMake(static_cast<CGFloat>(bulge), 0), CGPointMake(static_cast<CGFloat>(bulge - 24), 0),
                CGGradientDrawingOptions::None);
        canvas.restoreGState();
    }
    // The part still lying flat is drawn straight from the page, to stay sharp.
    m_context.saveGState();
    m_context.concatCTM(toLayer);
    m_context.clipToRect(CGRectMake(static_cast<CGFloat>(crease), extent.origin.y, static_cast<CGFloat>(travel + 1 - crease), extent.size.height));
    m_context.concatCTM(fromLayer);
    drawPicture(*page, m_bounds);
    m_context.restoreGState();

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
        bool back = angle > pi / 2;
        double low = std::min(t0, t1) - stripOverlap;
        double high = std::max(t0, t1) + stripOverlap;
        CGFloat dark = back ? static_cast<CGFloat>(0.3 * (1 + std::cos(angle))) : static_cast<CGFloat>(0.35 * (1 - std::cos(angle)));
        drawPiece(back ? *m_cache.mirroredBack : *m_cache.front, a, b, low, high, 1);
        if (dark > 0.02f)
            drawPiece(back ? *m_cache.mirroredOutline : *m_cache.outline, a, b, low, high, dark);
    }
    // The part that has come round lies flat on top, mirrored: t maps to 2 crease - halfTurn - t,
    // with a soft shadow round its edges on the page beneath.
    if (crease > halfTurn) {
        double far = 2 * crease - halfTurn;
        drawPiece(*m_cache.mirroredOutline, far + 2.5, -1, crease, far + 2.5, 0.16f);
        drawPiece(*m_cache.mirroredBack, far, -1, crease - stripOverlap, far, 1);
    }

    Ref turnedBack = CGBitmapContextCreateImage(canvas);
    m_context.saveGState();
    m_context.concatCTM(toLayer);
    drawPicture(turnedBack, extent);
    m_context.restoreGState();
}
