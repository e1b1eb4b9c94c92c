/*
 * Places, shows and fades the two scroll bars. show() decides which axes need a bar and brings
 * those up at full opacity; place() then moves only the bars show() chose, as the view scrolls.
 * hideSoon() starts one fade for both bars, run by the animation engine under the horizontal bar's
 * layer, and fadeFrame() works out each frame from the time the fade began. A new show() or the
 * destructor ends a fade that is still running.
 */
#include "Platform/UIKit/UIScrollIndicators.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/QuartzCore/CAAnimationEngine.h"

#include <algorithm>

namespace {

struct Bar {
    CGFloat start;
    CGFloat length;
};

// Along one axis: the bar's place in the track. It is as long as the visible share of the
// content (not shorter than minimumLength), and shrinks while the view is pulled past an edge.
Bar placeBar(CGFloat track, CGFloat visible, CGFloat content, CGFloat offset)
{
    // Nothing can be placed without a view or a track, and the divisions below need a visible
    // length above zero.
    if (visible <= 0 || track <= 0)
        return { 0, 0 };
    CGFloat maximum = content - visible;
    CGFloat overshoot = offset < 0 ? -offset : offset > maximum ? offset - maximum : 0;
    // Kept within the track, so that the clamp below has a lower bound no greater than its upper
    // one even in a tiny view.
    CGFloat shortest = std::min(UIScrollIndicators::thickness + 2, track);
    CGFloat length = std::max(std::min(UIScrollIndicators::minimumLength, track), track * visible / content);
    // With a track of 456, 460 visible and 920 of content the bar is 228 long; pulled 46 past an
    // edge it loses a tenth and is 205.2.
    length = std::clamp(length * (1 - overshoot / visible), shortest, track);
    // Clamped so that the bar stays against the end of its track while the view is pulled past an
    // edge.
    CGFloat share = maximum > 0 ? std::clamp(offset / maximum, CGFloat(0), CGFloat(1)) : 0;
    return { (track - length) * share, length };
}

}

UIScrollIndicators::UIScrollIndicators()
    : m_horizontal(CALayer::layer())
    , m_vertical(CALayer::layer())
{
    for (CALayer* bar : { m_horizontal.ptr(), m_vertical.ptr() }) {
        bar->setDelegate(this);
        bar->setHidden(true);
    }
}

UIScrollIndicators::~UIScrollIndicators()
{
    // The fade step holds a plain reference to this object, so it has to leave the engine first.
    stopFade();
    m_horizontal->setDelegate(nullptr);
    m_vertical->setDelegate(nullptr);
}

void UIScrollIndicators::attach(CALayer& scrollLayer)
{
    scrollLayer.addSublayer(m_horizontal);
    scrollLayer.addSublayer(m_vertical);
}

void UIScrollIndicators::setShowsHorizontal(bool shows)
{
    m_showsHorizontal = shows;
    if (!shows)
        m_horizontal->setHidden(true);
}

void UIScrollIndicators::setShowsVertical(bool shows)
{
    m_showsVertical = shows;
    if (!shows)
        m_vertical->setHidden(true);
}

void UIScrollIndicators::show(const CGRect& bounds, CGSize contentSize)
{
    stopFade();
    m_wantsHorizontal = m_showsHorizontal && contentSize.width > bounds.size.width;
    m_wantsVertical = m_showsVertical && contentSize.height > bounds.size.height;
    // A fade cut short by stopFade() leaves the bars half transparent.
    setOpacity(1);
    m_horizontal->setHidden(!m_wantsHorizontal);
    m_vertical->setHidden(!m_wantsVertical);
    place(bounds, contentSize);
}

void UIScrollIndicators::place(const CGRect& bounds, CGSize contentSize)
{
    // With both bars up, each track ends 7 points early so that they do not cross in the corner.
    CGFloat corner = m_wantsHorizontal && m_wantsVertical ? thickness + inset : 0;
    if (m_wantsHorizontal) {
        CGFloat track = std::max<CGFloat>(0, bounds.size.width - 2 * inset - corner);
        Bar bar = placeBar(track, bounds.size.width, contentSize.width, bounds.origin.x);
        // The bars live in the scrolled layer, whose visible part starts at the bounds origin;
        // adding that origin keeps them still on screen while the content moves.
        m_horizontal->setFrame(CGRectMake(bounds.origin.x + inset + bar.start, bounds.origin.y + bounds.size.height - inset - thickness, bar.length, thickness));
    }
    if (m_wantsVertical) {
        CGFloat track = std::max<CGFloat>(0, bounds.size.height - 2 * inset - corner);
        Bar bar = placeBar(track, bounds.size.height, contentSize.height, bounds.origin.y);
        m_vertical->setFrame(CGRectMake(bounds.origin.x + bounds.size.width - inset - thickness, bounds.origin.y + inset + bar.start, thickness, bar.length));
    }
}

namespace {

constexpr const char* fadeKey = "indicatorFade";

}

class UIScrollIndicators::FadeStep final : public CAAnimationEngine::Motion {
public:
    explicit FadeStep(UIScrollIndicators& indicators)
        : m_indicators(indicators)
    {
    }
    bool step(double frameTime) override { return m_indicators.fadeFrame(frameTime); }

private:
    // The indicators end the fade before they go.
    UIScrollIndicators& m_indicators;
};

void UIScrollIndicators::hideSoon()
{
    // Asking again during a fade does not restart it; only show() does away with the time already
    // passed.
    if (m_fading || (m_horizontal->isHidden() && m_vertical->isHidden()))
        return;
    m_fadeStart = NSRunLoop::mainRunLoop().now();
    m_fading = true;
    CAAnimationEngine::shared().addMotion(m_horizontal, fadeKey, std::make_unique<FadeStep>(*this));
}

bool UIScrollIndicators::fadeFrame(double frameTime)
{
    // Below zero while the bars linger; 0.35 seconds after the start it is 0.5, and at 0.45
    // seconds the fade is over.
    double progress = (frameTime - m_fadeStart - lingerSeconds) / fadeSeconds;
    if (progress <= 0)
        return true;
    if (progress >= 1) {
        m_fading = false;
        m_horizontal->setHidden(true);
        m_vertical->setHidden(true);
        // Full opacity is put back only after both bars are hidden, so they do not flash up at the
        // end.
        setOpacity(1);
        return false;
    }
    setOpacity(static_cast<CGFloat>(1 - progress));
    return true;
}

void UIScrollIndicators::stopFade()
{
    // Layer and key must be the ones hideSoon() added the motion with.
    if (m_fading)
        CAAnimationEngine::shared().removeMotion(m_horizontal, fadeKey);
    m_fading = false;
}

void UIScrollIndicators::setOpacity(CGFloat opacity)
{
    m_horizontal->setOpacity(opacity);
    m_vertical->setOpacity(opacity);
}

void UIScrollIndicators::drawLayer(CALayer& bar, CGContext& context, const CGRect&)
{
    CGRect bounds = bar.bounds();
    context.beginPath();
    // Half a point in on each side keeps the one-point outline inside the layer; a bar 5 thick
    // gets ends of radius 2.
    context.addRoundedRect(CGRectInset(bounds, 0.5f, 0.5f), std::min(bounds.size.width, bounds.size.height) / 2 - 0.5f);
    context.setFillColor(CGColor { 0, 0, 0, 0.5f });
    context.fillPath();
    context.beginPath();
    context.addRoundedRect(CGRectInset(bounds, 0.5f, 0.5f), std::min(bounds.size.width, bounds.size.height) / 2 - 0.5f);
    context.setStrokeColor(CGColor { 1, 1, 1, 0.35f });
    context.setLineWidth(1);
    context.strokePath();
}
