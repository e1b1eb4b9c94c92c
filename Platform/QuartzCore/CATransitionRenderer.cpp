/*
 * Draws a single frame of a layer transition, clipped to the layer's bounds. draw picks the
 * technique from the type name: curls go to CACurlRenderer, move-in, push and reveal to slide,
 * flips to flip, and any other name becomes a fade. New content is drawn live through a callback,
 * except for a curl down and a flip, which need it as an image. That image is made once and kept
 * in the caller's cache, so one transition has to pass the same cache for all its frames.
 */
#include "Platform/QuartzCore/CATransitionRenderer.h"

#include "Platform/QuartzCore/CACurlRenderer.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGGradient.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/QuartzCore/CATransition.h"
#include "Platform/QuartzCore/CATransitionDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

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
        CACurlRenderer(m_context, m_bounds, m_cache.curl).draw(startPicture, drawNew, m_progress);
    else if (type == CATransitionTypeCurlDown) {
        // A curl down is a curl up run backwards: the new picture is the page and the old one lies
        // beneath. At progress 0.25 the page is drawn as a curl at 0.75.
        if (!m_cache.endPicture)
            m_cache.endPicture = picture(drawNew);
        CACurlRenderer(m_context, m_bounds, m_cache.curl).draw(m_cache.endPicture.get(), [&](CGContext& context) {
            if (startPicture)
                CATransitionDrawing::drawPicture(context, *startPicture, m_bounds);
        }, 1 - m_progress);
    } else if (type == kCATransitionMoveIn || type == kCATransitionPush || type == kCATransitionReveal) {
        CGFloat width = m_bounds.size.width;
        CGFloat height = m_bounds.size.height;
        // An empty or unknown subtype enters from the left. y grows downwards, so the top is the
        // negative height.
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
    // The canvas starts at zero but the bounds need not, so their origin is moved to the canvas's
    // corner.
    offscreen->translateCTM(-m_bounds.origin.x, -m_bounds.origin.y);
    drawContent(*offscreen);
    return CGBitmapContextCreateImage(*offscreen).ptr();
}

void CATransitionRenderer::drawPicture(const CGImage& image, const CGRect& rect)
{
    CATransitionDrawing::drawPicture(m_context, image, rect);
}

void CATransitionRenderer::shadow(CGPoint edge, CGPoint direction, CGFloat length, CGFloat strength)
{
    if (strength <= 0 || length <= 0)
        return;
    // Black at `strength` to clear black. Without locations the two colours sit at the ends, and
    // no drawing option extends them past the band.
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
    // Multiplying keeps an alpha already set on the context. The new content stays at full
    // strength beneath: at progress 0.25 the old picture covers it at 0.75 of that alpha.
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
    // In a push both sides move together. Entering from the right at width 320 and progress 0.25,
    // the new content is at 240 and the old at -80, so the old one's right edge meets the new
    // one's left.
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
        // Clipped after the translation, so that the clip travels with the content.
        m_context.clipToRect(m_bounds);
        drawNew(m_context);
        m_context.restoreGState();
    };
    // The moving layer casts a short shadow on the one it slides over, fading as it settles.
    auto edgeShadow = [&](CGPoint offset, CGPoint outward) {
        // `outward` is a unit vector along one axis, so this finds the middle of the edge on that
        // side.
        CGPoint centre = CGPointMake(CGRectGetMidX(m_bounds) + offset.x, CGRectGetMidY(m_bounds) + offset.y);
        CGPoint edge = CGPointMake(centre.x + outward.x * m_bounds.size.width / 2, centre.y + outward.y * m_bounds.size.height / 2);
        // Rises over the first quarter, holds at 0.3 and falls over the last quarter: progress 0.1
        // gives 0.3 * 0.4 = 0.12.
        CGFloat strength = static_cast<CGFloat>(0.3 * std::min(1.0, 4 * std::min(m_progress, 1 - m_progress)));
        shadow(edge, outward, 10, strength);
    };
    if (revealing) {
        drawNew(m_context);
        // The shadow is drawn between the two sides so that it falls only on the lower one. The
        // old picture leaves away from the entering side, so the edge it uncovers from faces that
        // side; in the other branch the new content's leading edge faces the opposite way.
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
    // The second half runs from -90 degrees up to 0, so the new side ends flat and is not
    // mirrored: progress 0.75 is a turn of 135 degrees and an angle of -45.
    double angle = firstHalf ? turn : turn - pi;
    if (!side)
        return;
    double width = m_bounds.size.width;
    double centreX = CGRectGetMidX(m_bounds);
    double eye = 2.2 * std::max<double>(width, m_bounds.size.height);
    double sine = std::sin(angle) * (fromLeft ? -1 : 1);
    double cosine = std::cos(angle);
    double recession = std::fabs(std::sin(angle)) * width / 2;
    auto project = [&](double x, double& screenX, double& scale) {
        // The near edge comes out at depth 0 and scale 1, and everything else lies behind it. For
        // a 320 square at 30 degrees the recession is 80 and the eye 704, so the far edge has
        // depth -160 and scale 704 / 864, about 0.81.
        double depth = x * sine - recession;
        scale = eye / (eye - depth);
        screenX = centreX + x * cosine * scale;
    };
    double leftX, leftScale, rightX, rightScale;
    project(-width / 2, leftX, leftScale);
    project(width / 2, rightX, rightScale);
    // The picture point that shows at screen x: the projection solved for x.
    auto unproject = [&](double screenX) {
        double offset = screenX - centreX;
        return offset * (eye + recession) / (cosine * eye + offset * sine);
    };
    // The face darkens as it turns away from the light, evenly: it is flat.
    double darkening = 0.3 * std::fabs(std::sin(angle));
    auto columnAt = [&](double screenX) -> CGContext::ImageColumn {
        if (screenX < leftX || screenX > rightX)
            return { 0, 0 };
        double x = unproject(screenX);
        double screen, scale;
        project(x, screen, scale);
        // x is measured from the picture's centre, while the column counts from its left edge.
        return { x + width / 2, scale, darkening };
    };
    m_context.drawImageColumns(*side, m_bounds, static_cast<CGFloat>(leftX), static_cast<CGFloat>(rightX), columnAt);
}
