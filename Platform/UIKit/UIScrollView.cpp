/*
 * Scrolls content by moving the origin of the view's bounds, driven by a finger, a glide, an
 * animation or the wheel. A touch is watched from its start; once it passes the slop, beginDrag()
 * cancels it for its owner and hands it to the tracker, which reports back to dragMoved() and
 * dragEnded(). The release sets up a glide or a spring for each axis, and the animation engine
 * steps one motion at a time until it rests. Offset changes end in contentOffsetChanged(), where
 * the delegate may change state again, so methods keep the view alive and recheck that state
 * afterwards.
 */
#include "Platform/UIKit/UIScrollView.h"

#include "Platform/QuartzCore/CAAnimationEngine.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UIScrollViewDelegate.h"
#include "Platform/UIKit/UITouchSet.h"
#include "Platform/UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

// Offsets reached by a drag, a glide or an animation lie on the window's pixel grid, so that
// pages side by side meet without a seam of the background between them.
CGPoint onPixelGrid(const UIView& view, CGPoint offset)
{
    UIWindow* window = view.window();
    // A view outside a window rounds to whole points. At scale 2 an offset of 10.3 becomes 10.5.
    CGFloat scale = window ? window->scale() : 1;
    if (scale <= 0)
        return offset;
    return CGPointMake(std::round(offset.x * scale) / scale, std::round(offset.y * scale) / scale);
}

} // namespace

// Holds a touch once it has become a drag, so that the drag's moves and end reach the scroll view
// and no longer the responder messages of whoever had the touch (the scroll view included).
class UIScrollView::DragTracker final : public UIView {
public:
    explicit DragTracker(UIScrollView& owner)
        : m_owner(&owner)
    {
    }
    // The tracker can outlive the scroll view while a touch still refers to it; with no owner its
    // messages do nothing.
    void ownerWentAway() { m_owner = nullptr; }

    void touchesBegan(const UITouchSet&, UIEvent*) override { }
    void touchesMoved(const UITouchSet& touches, UIEvent*) override
    {
        if (UITouch* touch = touches.anyObject(); touch && m_owner)
            m_owner->dragMoved(*touch);
    }
    void touchesEnded(const UITouchSet& touches, UIEvent*) override
    {
        if (UITouch* touch = touches.anyObject(); touch && m_owner)
            m_owner->dragEnded(*touch, false);
    }
    void touchesCancelled(const UITouchSet& touches, UIEvent*) override
    {
        // A cancelled drag ends like a lifted finger but throws nothing.
        if (UITouch* touch = touches.anyObject(); touch && m_owner)
            m_owner->dragEnded(*touch, true);
    }

private:
    UIScrollView* m_owner;
};

namespace {

double clampAxis(double value, double maximum)
{
    // The inner maximum keeps the range valid when the content is smaller than the view.
    return std::clamp(value, 0.0, std::max(0.0, maximum));
}

// The offset along one axis that shows [start, start + length] after as little movement as
// possible from the visible [visibleStart, visibleStart + visibleLength].
CGFloat leastScroll(CGFloat start, CGFloat length, CGFloat visibleStart, CGFloat visibleLength)
{
    // With 100 to 560 visible, a target from 600 to 650 gives 190, which brings its end just into
    // view. One that starts at 50 gives 50, and one longer than the view shows its start.
    if (start >= visibleStart && start + length <= visibleStart + visibleLength)
        return visibleStart;
    if (length >= visibleLength || start < visibleStart)
        return start;
    return start + length - visibleLength;
}

}

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame)
    , m_dragTracker(makeRef<DragTracker>(*this))
{
    m_indicators.attach(layer());
    // What lies beyond the visible part is not shown, and scrolling can move the pixels drawn.
    setClipsToBounds(true);
}

UIScrollView::~UIScrollView()
{
    stopMotion();
    // The cast holds because the constructor makes the tracker a DragTracker.
    static_cast<DragTracker&>(m_dragTracker.get()).ownerWentAway();
}

void UIScrollView::setDelegate(UIScrollViewDelegate* delegate)
{
    m_delegate = delegate;
}

void UIScrollView::setContentSize(CGSize size)
{
    m_contentSize = size;
    // Only the bars are adjusted. An offset that the new size puts out of range stays until
    // something scrolls the view.
    m_indicators.place(bounds(), size);
}

CGPoint UIScrollView::maximumContentOffset() const
{
    CGSize size = bounds().size;
    return CGPointMake(std::max<CGFloat>(0, m_contentSize.width - size.width), std::max<CGFloat>(0, m_contentSize.height - size.height));
}

bool UIScrollView::canScrollHorizontally() const
{
    // With always-bounce set, content that fits can be dragged too; its range is zero, so all it
    // can do is stretch and spring back.
    return m_scrollEnabled && (m_contentSize.width > bounds().size.width || m_alwaysBounceHorizontal);
}

bool UIScrollView::canScrollVertically() const
{
    return m_scrollEnabled && (m_contentSize.height > bounds().size.height || m_alwaysBounceVertical);
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const
{
    CGPoint maximum = maximumContentOffset();
    return CGPointMake(static_cast<CGFloat>(clampAxis(offset.x, maximum.x)), static_cast<CGFloat>(clampAxis(offset.y, maximum.y)));
}

void UIScrollView::setBounds(const CGRect& rect)
{
    CGPoint old = bounds().origin;
    UIView::setBounds(rect);
    // A change of size alone is not reported as scrolling.
    if (old != rect.origin)
        contentOffsetChanged();
}

void UIScrollView::contentOffsetChanged()
{
    // The hook and the delegate run code that may let go of the last reference to the view.
    Ref protectedThis { *this };
    m_indicators.place(bounds(), m_contentSize);
    contentOffsetDidChange();
    if (UIScrollViewDelegate* receiver = delegate())
        receiver->scrollViewDidScroll(this);
}

void UIScrollView::applyContentOffset(CGPoint offset)
{
    // An unchanged offset sends no message, so a delegate that sets the same offset again from its
    // callback does not loop.
    if (offset == bounds().origin)
        return;
    // Only the origin changes: what is already drawn moves rather than being drawn again.
    layer().scrollBoundsOrigin(offset);
    contentOffsetChanged();
}

void UIScrollView::setContentOffset(CGPoint offset)
{
    // A motion left running would overwrite this offset on its next frame. Stopping it here does
    // not report its end to the delegate.
    stopMotion();
    applyContentOffset(offset);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    stopMotion();
    // Already there: no motion starts, and no end of animation is reported either.
    if (offset == contentOffset())
        return;
    // The target is taken as given, without clamping; scrollRectToVisible() and the wheel clamp
    // theirs beforehand.
    m_animationFrom = contentOffset();
    m_animationTo = offset;
    m_animationStart = NSRunLoop::mainRunLoop().now();
    m_indicators.show(bounds(), m_contentSize);
    startMotion(Motion::Animating);
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated)
{
    CGRect visible = bounds();
    CGPoint offset = clampedOffset(CGPointMake(leastScroll(rect.origin.x, rect.size.width, visible.origin.x, visible.size.width),
        leastScroll(rect.origin.y, rect.size.height, visible.origin.y, visible.size.height)));
    setContentOffset(offset, animated);
}

// Touches

void UIScrollView::watch(UITouch& touch)
{
    m_touch = &touch;
    m_dragging = false;
    m_dragStartLocation = touch.locationInWindow();
    // Both starting points are provisional: beginDrag() sets them anew once the slop is passed.
    m_dragStartOffset = contentOffset();
    m_samples.clear();
    recordSample(touch);
}

void UIScrollView::forgetEndedTouch()
{
    // A touch whose view left the scroll view ends without the scroll view hearing of it.
    if (m_touch && !m_dragging && (m_touch->phase() == UITouchPhase::Ended || m_touch->phase() == UITouchPhase::Cancelled))
        m_touch = nullptr;
}

bool UIScrollView::movedPastSlop(const UITouch& touch) const
{
    CGPoint location = touch.locationInWindow();
    // An axis that cannot scroll counts as no movement, so a sideways swipe over a vertical list
    // stays with the content. A move of (6, 8) is exactly 10 long and not yet a drag.
    CGFloat dx = canScrollHorizontally() ? location.x - m_dragStartLocation.x : 0;
    CGFloat dy = canScrollVertically() ? location.y - m_dragStartLocation.y : 0;
    return std::hypot(dx, dy) > UIScrollPhysics::dragSlop;
}

bool UIScrollView::takesOverTouch(UITouch& touch, UIEvent* event)
{
    // True means that the scroll view wants the touch for itself, which happens only for a finger
    // landing on a glide; touchesBegan() then starts the drag. Otherwise the touch is merely
    // watched here, and the content keeps it until beginDrag() takes it away.
    if (!m_scrollEnabled)
        return false;
    switch (touch.phase()) {
    case UITouchPhase::Began:
        forgetEndedTouch();
        // A finger that lands on a gliding view stops it and takes it; the content never hears.
        if (m_motion == Motion::Decelerating && !m_touch)
            return true;
        if (!m_touch)
            watch(touch);
        return false;
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
        // A second finger is ignored, and a drag under way gets its moves through the tracker.
        if (m_touch != &touch || m_dragging)
            return false;
        recordSample(touch);
        if (movedPastSlop(touch)) {
            Ref protectedThis { *this };
            // The window delivers this move to the tracker next.
            beginDrag(touch, event);
        }
        return false;
    case UITouchPhase::Ended:
    case UITouchPhase::Cancelled:
        // During a drag the touch must stay known, because dragEnded() accepts only the watched
        // touch.
        if (m_touch == &touch && !m_dragging)
            m_touch = nullptr;
        return false;
    }
    return false;
}

void UIScrollView::beginDrag(UITouch& touch, UIEvent* event)
{
    // Set before the cancelling below: that message can climb the responder chain to
    // touchesCancelled() of this view, which would forget the touch if no drag were on.
    m_dragging = true;
    // The finger takes over from a glide or an animation, whose end is not reported.
    stopMotion();
    CGPoint location = touch.locationInWindow();
    // The lock is decided once for the whole drag, from the way covered since the touch began, so
    // it must be read before the start location is moved.
    m_lock = m_directionalLockEnabled ? UIScrollPhysics::directionalLock(location.x - m_dragStartLocation.x, location.y - m_dragStartLocation.y)
                                      : UIScrollPhysics::AxisLock {};
    // The content starts moving from here, without jumping by the slop.
    m_dragStartLocation = location;
    m_dragStartOffset = contentOffset();
    if (UIView* owner = touch.view(); owner && owner != m_dragTracker.ptr()) {
        // The owner's own handler may remove it from the view tree, so it is held until the
        // message has returned.
        Ref protectedOwner { *owner };
        UITouchPhase phase = touch.phase();
        // The owner sees a cancelled touch, but the touch itself goes on, so its real phase is put
        // back afterwards.
        touch.setPhase(UITouchPhase::Cancelled);
        protectedOwner->touchesCancelled(UITouchSet(touch), event);
        touch.setPhase(phase);
        // From here on the tracker is the touch's view and receives its moves and its end.
        touch.setView(m_dragTracker);
    }
    m_indicators.show(bounds(), m_contentSize);
    if (UIScrollViewDelegate* receiver = delegate())
        receiver->scrollViewWillBeginDragging(this);
}

void UIScrollView::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    forgetEndedTouch();
    // A touch of the content passed up the responder chain is watched already.
    if (!touch || touch->view() != this || m_touch || !m_scrollEnabled)
        return;
    Ref protectedThis { *this };
    // Read before beginDrag(), which stops the glide.
    bool catching = m_motion == Motion::Decelerating;
    watch(*touch);
    // A finger that catches a glide drags at once, without having to pass the slop.
    if (catching)
        beginDrag(*touch, event);
}

void UIScrollView::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    if (!touch || touch != m_touch || touch->view() != this || m_dragging)
        return;
    Ref protectedThis { *this };
    Ref protectedTouch { *touch };
    recordSample(*touch);
    if (movedPastSlop(*touch)) {
        beginDrag(*touch, event);
        // This move was delivered here and not to the tracker, so it is passed on by hand.
        dragMoved(*touch);
    }
}

void UIScrollView::touchesEnded(const UITouchSet& touches, UIEvent*)
{
    UITouch* touch = touches.anyObject();
    // A touch that ends before becoming a drag scrolls nothing and is simply let go.
    if (touch && touch == m_touch && !m_dragging)
        m_touch = nullptr;
}

void UIScrollView::touchesCancelled(const UITouchSet& touches, UIEvent*)
{
    UITouch* touch = touches.anyObject();
    // A drag's own cancelling of the touch's first owner is not the end of the drag.
    if (touch && touch == m_touch && !m_dragging)
        m_touch = nullptr;
}

void UIScrollView::recordSample(const UITouch& touch)
{
    Sample sample { touch.timestamp(), touch.locationInWindow() };
    // One move can arrive twice, first through takesOverTouch() and then through dragMoved().
    if (!m_samples.empty() && m_samples.back().time == sample.time && m_samples.back().location == sample.location)
        return;
    m_samples.push_back(sample);
    // Looks at the second sample, so that one older than the stretch stays as a base. With times
    // 0.00, 0.05, 0.12 and 0.16 only the first is dropped.
    while (m_samples.size() > 2 && m_samples[1].time < sample.time - UIScrollPhysics::velocitySampleSeconds)
        m_samples.pop_front();
}

CGPoint UIScrollView::releaseVelocity(double releaseTime) const
{
    if (m_samples.size() < 2)
        return CGPointZero;
    const Sample& last = m_samples.back();
    // A finger that rested before lifting throws nothing.
    if (last.time < releaseTime - UIScrollPhysics::velocitySampleSeconds)
        return CGPointZero;
    const Sample* first = &m_samples.front();
    for (const Sample& sample : m_samples) {
        // Finds the oldest sample within 0.1 seconds of the last. A finger that moved from y 300
        // to 280 in 0.04 seconds since then gives a velocity of +500.
        if (sample.time >= last.time - UIScrollPhysics::velocitySampleSeconds) {
            first = &sample;
            break;
        }
    }
    // If the last sample is alone in that stretch, the one before it serves. A finger that rested
    // and lifted in place has then covered no distance and throws nothing.
    if (first == &last)
        first = &m_samples[m_samples.size() - 2];
    double seconds = last.time - first->time;
    // Samples with the same time would divide by zero.
    if (seconds <= 0)
        return CGPointZero;
    // The content moves against the finger.
    return CGPointMake(static_cast<CGFloat>(-(last.location.x - first->location.x) / seconds), static_cast<CGFloat>(-(last.location.y - first->location.y) / seconds));
}

void UIScrollView::dragMoved(UITouch& touch)
{
    // Lets through only the watched touch, and only while a drag is on.
    if (&touch != m_touch || !m_dragging)
        return;
    Ref protectedThis { *this };
    recordSample(touch);
    CGPoint location = touch.locationInWindow();
    CGPoint maximum = maximumContentOffset();
    CGSize size = bounds().size;
    CGPoint offset = contentOffset();
    auto follow = [&](bool allowed, CGFloat start, CGFloat moved, CGFloat maximumOffset, CGFloat dimension, CGFloat current) -> CGFloat {
        if (!allowed)
            return current;
        // Counted from where the drag began and not from the last offset, so the stretch is not
        // applied on top of itself. A finger 48 points down from offset 0 in a view 480 high gives
        // -48, shown as about -25.
        double raw = start - moved;
        if (m_bounces)
            return static_cast<CGFloat>(UIScrollPhysics::rubberBand(raw, 0, maximumOffset, dimension));
        return static_cast<CGFloat>(clampAxis(raw, maximumOffset));
    };
    offset.x = follow(m_lock.horizontal && canScrollHorizontally(), m_dragStartOffset.x, location.x - m_dragStartLocation.x, maximum.x, size.width, offset.x);
    offset.y = follow(m_lock.vertical && canScrollVertically(), m_dragStartOffset.y, location.y - m_dragStartLocation.y, maximum.y, size.height, offset.y);
    applyContentOffset(onPixelGrid(*this, offset));
}

void UIScrollView::dragEnded(UITouch& touch, bool cancelled)
{
    if (&touch != m_touch || !m_dragging)
        return;
    Ref protectedThis { *this };
    recordSample(touch);
    // Even without speed the release goes through startDeceleration(), which brings the view back
    // from past an edge or onto a page.
    CGPoint velocity = cancelled ? CGPointZero : releaseVelocity(touch.timestamp());
    m_touch = nullptr;
    // The drag is over before the delegate hears of it, so that a drag on again afterwards can be
    // told apart.
    m_dragging = false;
    // An axis the drag was not allowed to move must not start gliding on release.
    if (!(m_lock.horizontal && canScrollHorizontally()))
        velocity.x = 0;
    if (!(m_lock.vertical && canScrollVertically()))
        velocity.y = 0;
    startDeceleration(velocity);
}

void UIScrollView::startDeceleration(CGPoint velocity)
{
    CGPoint offset = contentOffset();
    CGPoint maximum = maximumContentOffset();
    CGSize size = bounds().size;
    m_x = { offset.x, velocity.x };
    m_y = { offset.y, velocity.y };
    m_xTarget.reset();
    m_yTarget.reset();
    auto prepare = [&](UIScrollPhysics::Axis& axis, std::optional<double>& target, double start, double maximumOffset, double pageSize) {
        if (m_pagingEnabled && pageSize > 0) {
            // A partly filled last page counts: content 1000 wide in a view of 320 has a maximum
            // of 680, or 2.125 pages, so the last page is 3. The small subtraction keeps a
            // rounding error from adding a page.
            int lastPage = std::max(0, static_cast<int>(std::ceil(maximumOffset / pageSize - 0.001)));
            int startPage = static_cast<int>(std::lround(start / pageSize));
            int page = UIScrollPhysics::settlingPage(axis.position, axis.velocity, pageSize, startPage, lastPage);
            // The last page may start beyond the range; page 3 of that example, at 960, settles at
            // 680.
            target = clampAxis(page * pageSize, maximumOffset);
            // No faster than lets the spring arrive without passing the page.
            double distance = *target - axis.position;
            // A critically damped spring passes its target only if it starts faster than stiffness
            // times distance; 100 points away the limit is 1300 points per second. Speed away from
            // the page is left as it is.
            double fastest = UIScrollPhysics::springStiffness * std::abs(distance);
            if (axis.velocity * distance > 0)
                axis.velocity = std::copysign(std::min(std::abs(axis.velocity), fastest), distance);
            // Even a remainder too small to count as motion is still moved, so that the view ends
            // exactly on the page.
            return !UIScrollPhysics::isAtRest(axis, *target) || axis.position != *target;
        }
        if (axis.position < 0 || axis.position > maximumOffset) {
            // Released past an edge, the axis springs back to that edge, starting with the speed
            // it has.
            target = clampAxis(axis.position, maximumOffset);
            return true;
        }
        return std::abs(axis.velocity) >= UIScrollPhysics::restingSpeed;
    };
    m_xMoving = prepare(m_x, m_xTarget, m_dragStartOffset.x, maximum.x, size.width);
    m_yMoving = prepare(m_y, m_yTarget, m_dragStartOffset.y, maximum.y, size.height);
    bool willDecelerate = m_xMoving || m_yMoving;
    // Told before the motion starts, and the callback may change things, so m_dragging is tested
    // again below.
    if (UIScrollViewDelegate* receiver = delegate())
        receiver->scrollViewDidEndDragging(this, willDecelerate);
    if (willDecelerate && !m_dragging)
        startMotion(Motion::Decelerating);
    else if (!m_dragging)
        m_indicators.hideSoon();
}

// Motion on the run loop's frames

class UIScrollView::MotionStep final : public CAAnimationEngine::Motion {
public:
    explicit MotionStep(UIScrollView& view)
        : m_view(view)
    {
    }
    bool step(double frameTime) override { return m_view.stepMotion(frameTime); }

private:
    // The engine holds the view while it moves.
    UIScrollView& m_view;
};

void UIScrollView::startMotion(Motion motion)
{
    // Both kinds of motion share one key, and a new one replaces the old.
    stopMotion();
    m_motion = motion;
    // The first step then covers only the time since this call.
    m_lastFrameTime = NSRunLoop::mainRunLoop().now();
    // A moving view stays alive until it comes to rest.
    CAAnimationEngine::shared().addMotion(*this, motionKey, std::make_unique<MotionStep>(*this));
}

void UIScrollView::stopMotion()
{
    // Also called when nothing is moving. Reporting an end is left to motionEnded().
    CAAnimationEngine::shared().removeMotion(*this, motionKey);
    m_motion = Motion::None;
}

bool UIScrollView::stepMotion(double frameTime)
{
    Ref protectedThis { *this };
    // A frame stamped earlier than the start of the motion counts as no time passed, not as a step
    // backwards.
    double seconds = std::max(0.0, frameTime - m_lastFrameTime);
    m_lastFrameTime = frameTime;
    // Remembered because the step calls the delegate, which may stop this motion or start one of
    // the other kind; the old one's end is then not reported.
    Motion motion = m_motion;
    bool moving = motion == Motion::Decelerating ? stepDeceleration(seconds) : stepAnimation(frameTime);
    if (!moving && m_motion == motion)
        motionEnded(motion);
    // Answers for the motion that is on now, which may be one the delegate has just started from
    // its end message.
    return m_motion != Motion::None;
}

bool UIScrollView::stepDeceleration(double seconds)
{
    // Read anew on each frame, so a glide respects a content size that changes under it; a target
    // already chosen stays.
    CGPoint maximum = maximumContentOffset();
    auto step = [&](UIScrollPhysics::Axis& axis, bool& moving, std::optional<double>& target, double maximumOffset) {
        // The axes come to rest separately, and one at rest keeps its position while the other
        // moves on.
        if (!moving)
            return;
        if (!target) {
            axis = UIScrollPhysics::decelerate(axis, seconds);
            if (axis.position < 0 || axis.position > maximumOffset) {
                // Without bouncing the glide stops dead at the edge. With it, the axis keeps its
                // position and speed, and from the next frame the spring carries it back to the
                // edge.
                if (!m_bounces) {
                    axis = { clampAxis(axis.position, maximumOffset), 0 };
                    moving = false;
                } else
                    target = clampAxis(axis.position, maximumOffset);
            } else if (std::abs(axis.velocity) < UIScrollPhysics::restingSpeed)
                moving = false;
            return;
        }
        axis = UIScrollPhysics::spring(axis, *target, seconds);
        if (UIScrollPhysics::isAtRest(axis, *target)) {
            // Being near enough counts as rest, so the last fraction is closed here to land
            // exactly on the target.
            axis = { *target, 0 };
            moving = false;
        }
    };
    step(m_x, m_xMoving, m_xTarget, maximum.x);
    step(m_y, m_yMoving, m_yTarget, maximum.y);
    // Only the offset shown is rounded. The axes keep their exact positions, or slow movement
    // would be lost to rounding.
    applyContentOffset(onPixelGrid(*this, CGPointMake(static_cast<CGFloat>(m_x.position), static_cast<CGFloat>(m_y.position))));
    return m_xMoving || m_yMoving;
}

bool UIScrollView::stepAnimation(double frameTime)
{
    double progress = (frameTime - m_animationStart) / UIScrollPhysics::scrollAnimationSeconds;
    if (progress >= 1) {
        // The last frame sets the target itself, free of rounding to the pixel grid.
        applyContentOffset(m_animationTo);
        return false;
    }
    // Worked out from the total time, so a late frame does not lengthen the animation. Halfway
    // through, the share is 0.875: a scroll from 0 to 320 is at 280.
    double share = UIScrollPhysics::scrollAnimationCurve(progress);
    applyContentOffset(onPixelGrid(*this, CGPointMake(static_cast<CGFloat>(m_animationFrom.x + (m_animationTo.x - m_animationFrom.x) * share),
        static_cast<CGFloat>(m_animationFrom.y + (m_animationTo.y - m_animationFrom.y) * share))));
    return true;
}

void UIScrollView::motionEnded(Motion motion)
{
    // Stopped before the delegate is told, so that a motion it starts in reply is not removed
    // again.
    stopMotion();
    m_indicators.hideSoon();
    UIScrollViewDelegate* receiver = delegate();
    if (!receiver)
        return;
    if (motion == Motion::Decelerating)
        receiver->scrollViewDidEndDecelerating(this);
    else if (motion == Motion::Animating)
        receiver->scrollViewDidEndScrollingAnimation(this);
}

void UIScrollView::didMoveToWindow()
{
    // Off the screen nobody sees it move, and the motion must not keep the view alive after its
    // owner (a screen that has been left) has let it go.
    if (!window() && m_motion != Motion::None)
        comeToRestAtOnce();
}

void UIScrollView::comeToRestAtOnce()
{
    // Removing the motion gives up the engine's hold on the view, which may be the last one.
    Ref protectedThis { *this };
    Motion motion = m_motion;
    // m_motion keeps its value for now, so that the test at the end can tell whether the delegate
    // stopped or changed the motion meanwhile.
    CAAnimationEngine::shared().removeMotion(*this, motionKey);
    if (motion == Motion::Animating)
        applyContentOffset(m_animationTo);
    else {
        // A spring jumps to its target, while a free glide stops where it is.
        CGPoint offset = contentOffset();
        if (m_xMoving && m_xTarget)
            offset.x = static_cast<CGFloat>(*m_xTarget);
        if (m_yMoving && m_yTarget)
            offset.y = static_cast<CGFloat>(*m_yTarget);
        applyContentOffset(clampedOffset(offset));
    }
    // The delegate hears of the end just as if the motion had run its course.
    if (m_motion == motion)
        motionEnded(motion);
}

// The mouse wheel

bool UIScrollView::scrollWheel(CGFloat deltaX, CGFloat deltaY)
{
    // False means that the wheel moved nothing.
    if (!m_scrollEnabled || m_dragging)
        return false;
    // Only content larger than the view counts; always-bounce does not make an axis take the
    // wheel.
    bool horizontal = m_contentSize.width > bounds().size.width;
    bool vertical = m_contentSize.height > bounds().size.height;
    // The content moves with the wheel: the offset moves against it. A view that only scrolls
    // sideways takes the ordinary wheel sideways.
    CGPoint delta = CGPointMake(-deltaX, -deltaY);
    if (horizontal && !vertical && deltaX == 0)
        delta = CGPointMake(-deltaY, 0);
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    if (delta.x == 0 && delta.y == 0)
        return false;
    Ref protectedThis { *this };
    if (m_pagingEnabled) {
        // A notch turns one page, counted from the page an earlier notch is still heading to.
        CGPoint from = m_motion == Motion::Animating ? m_animationTo : contentOffset();
        CGSize size = bounds().size;
        auto page = [](CGFloat offset, CGFloat move, CGFloat pageSize) -> CGFloat {
            if (move == 0 || pageSize <= 0)
                return offset;
            // Counts from the nearest page: offset 400 with pages of 320 rounds to page 1, so a
            // notch forward leads to 640.
            return (std::round(offset / pageSize) + (move > 0 ? 1 : -1)) * pageSize;
        };
        CGPoint target = clampedOffset(CGPointMake(page(from.x, delta.x, size.width), page(from.y, delta.y, size.height)));
        // At the first or last page clamping gives back the starting point, and there is nothing
        // to turn.
        if (target == from)
            return false;
        setContentOffset(target, true);
        return true;
    }
    // The wheel is clamped to the range and never stretches past an edge.
    CGPoint target = clampedOffset(CGPointMake(contentOffset().x + delta.x, contentOffset().y + delta.y));
    if (target == contentOffset())
        return false;
    setContentOffset(target);
    // Shown after the move, so the bars are placed for the new offset. Each notch ends a running
    // fade, and hideSoon() then starts the wait afresh.
    m_indicators.show(bounds(), m_contentSize);
    m_indicators.hideSoon();
    return true;
}

void UIScrollView::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UIScrollView, UIView>()
        .elementName("scrollView")
        .attribute("contentSize", [](UIScrollView& view, const std::string& value, UILayoutContext&) -> Result {
            auto size = numbers(value);
            // Exactly two numbers are needed, neither negative: "640 460" is accepted, while "640"
            // or "640 -1" is answered as malformed and leaves the view unchanged.
            if (!size || size->size() != 2 || (*size)[0] < 0 || (*size)[1] < 0)
                return malformed(value, "width height");
            view.setContentSize(CGSizeMake((*size)[0], (*size)[1]));
            return NSResult<void>::success();
        })
        .attribute("pagingEnabled", booleanAttribute(&UIScrollView::setPagingEnabled))
        .attribute("bounces", booleanAttribute(&UIScrollView::setBounces))
        .attribute("directionalLockEnabled", booleanAttribute(&UIScrollView::setDirectionalLockEnabled))
        .attribute("scrollEnabled", booleanAttribute(&UIScrollView::setScrollEnabled))
        .attribute("showsHorizontalScrollIndicator", booleanAttribute(&UIScrollView::setShowsHorizontalScrollIndicator))
        .attribute("showsVerticalScrollIndicator", booleanAttribute(&UIScrollView::setShowsVerticalScrollIndicator))
        .registerClass();
}
