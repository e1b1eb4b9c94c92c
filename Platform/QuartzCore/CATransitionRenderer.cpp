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

CATransitionRenderer::CATransitionRenderer(CGContext& context, const CGRect& bounds, double progress)
    : m_context(context)
    , m_bounds(bounds)
    , m_progress(std::clamp(progress, 0.0, 1.0))
{
}

void CATransitionRenderer::draw(const std::string& type, const std::string& subtype, const CGImage* startPicture, const DrawContent& drawNew)
{
    m_context.saveGState();
    m_context.clipToRect(m_bounds);
    if (type == CATransitionTypeFlipFromLeft || type == CATransitionTypeFlipFromRight) {
        RefPtr endPicture = picture(drawNew);
        if (endPicture)
            flip(type == CATransitionTypeFlipFromLeft, startPicture, *endPicture);
    } else if (type == CATransitionTypeCurlUp) {
        RefPtr endPicture = picture(drawNew);
        curl(startPicture, endPicture.get(), m_progress);
    } else if (type == CATransitionTypeCurlDown) {
        RefPtr endPicture = picture(drawNew);
        curl(endPicture.get(), startPicture, 1 - m_progress);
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
    m_context.saveGState();
    // Pictures keep their first row at the top of the rectangle in top-down layer coordinates.
    m_context.translateCTM(0, 2 * rect.origin.y + rect.size.height);
    m_context.scaleCTM(1, -1);
    m_context.drawImage(rect, image);
    m_context.restoreGState();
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

void CATransitionRenderer::flip(bool fromLeft, const CGImage* startPicture, const CGImage& endPicture)
{
    // The picture turns about the vertical axis through its centre, seen in perspective: the first
    // half shows the old side turning away, the second the new side turning in. The plane backs
    // away as it turns so that its near edge never outgrows the bounds.
    double turn = m_progress * pi;
    bool firstHalf = turn < pi / 2;
    const CGImage* side = firstHalf ? startPicture : &endPicture;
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
    // (measured along `motion`) wraps round the cylinder; past half a turn it lies flat again on
    // top, showing the page's back.
    const double slant = 24 * pi / 180;
    const double motionX = -std::sin(slant);
    const double motionY = -std::cos(slant);
    const double axisX = -motionY;
    const double axisY = motionX;
    const double originX = CGRectGetMaxX(m_bounds);
    const double originY = CGRectGetMaxY(m_bounds);
    const double travel = (CGRectGetMinX(m_bounds) - originX) * motionX + (CGRectGetMinY(m_bounds) - originY) * motionY;
    const double radius = std::max(12.0, 0.15 * std::min<double>(m_bounds.size.width, m_bounds.size.height));
    const double crease = amount * (travel + 1.15 * radius);
    const double halfTurn = pi * radius;

    // Crease coordinates (t along the motion, w along the crease) to layer coordinates.
    const CGAffineTransform toLayer = makeAffine(motionX, motionY, axisX, axisY, originX, originY);
    const CGAffineTransform fromLayer = CGAffineTransformInvert(toLayer);
    // Draws the part of the page whose points at t map to a + b * t, clipped to the band of
    // [low, high] in t after the mapping.
    // With `shadow`, only the piece's outline is filled, in black of that alpha.
    auto drawPiece = [&](double a, double b, double low, double high, CGFloat white, CGFloat dark, CGFloat shadow = 0) {
        m_context.saveGState();
        m_context.concatCTM(toLayer);
        m_context.clipToRect(CGRectMake(static_cast<CGFloat>(low), -farAway, static_cast<CGFloat>(high - low), 2 * farAway));
        m_context.concatCTM(makeAffine(b, 0, 0, 1, a, 0));
        m_context.concatCTM(fromLayer);
        m_context.clipToRect(m_bounds);
        if (shadow > 0) {
            m_context.setFillColor(CGColor { 0, 0, 0, shadow });
            m_context.fillRect(m_bounds);
            m_context.restoreGState();
            return;
        }
        drawPicture(*page, m_bounds);
        if (white > 0) {
            m_context.setFillColor(CGColor { 1, 1, 1, white });
            m_context.fillRect(m_bounds);
        }
        if (dark > 0) {
            m_context.setFillColor(CGColor { 0, 0, 0, dark });
            m_context.fillRect(m_bounds);
        }
        m_context.restoreGState();
    };

    // The uncovered page beneath lies in the shadow of the roll.
    {
        m_context.saveGState();
        m_context.concatCTM(toLayer);
        double bulge = crease - radius;
        m_context.clipToRect(CGRectMake(static_cast<CGFloat>(bulge - 24), -farAway, 24, 2 * farAway));
        shadow(CGPointMake(static_cast<CGFloat>(bulge), 0), CGPointMake(-1, 0), 24, 0.45f);
        m_context.restoreGState();
    }
    // The part still lying flat.
    drawPiece(0, 1, crease, travel + farAway, 0, 0);

    // The roll, strip by strip from the crease outwards (each lies above the one before).
    const double stripArc = 1.5;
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
        CGFloat white = back ? 0.62f : 0;
        CGFloat dark = back ? static_cast<CGFloat>(0.3 * (1 + std::cos(angle))) : static_cast<CGFloat>(0.35 * (1 - std::cos(angle)));
        drawPiece(a, b, std::min(t0, t1) - stripOverlap, std::max(t0, t1) + stripOverlap, white, dark);
    }
    // The part that has come round lies flat on top, mirrored: t maps to 2 crease - halfTurn - t.
    if (crease > halfTurn) {
        double far = 2 * crease - halfTurn;
        // A soft shadow round its edges on the page beneath.
        for (int step = 1; step <= 4; ++step)
            drawPiece(2 * crease - halfTurn + 1.2 * step, -1, crease, far + 1.2 * step, 0, 0, 0.06f);
        drawPiece(2 * crease - halfTurn, -1, crease - stripOverlap, far, 0.62f, 0);
    }
}
