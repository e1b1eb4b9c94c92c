#pragma once

#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/Foundation/NSWeakInterface.h"
#include "Platform/UIKit/UIScrollIndicators.h"
#include "Platform/UIKit/UIScrollPhysics.h"
#include "Platform/UIKit/UIView.h"

#include <deque>

class UIScrollViewDelegate;

// A view that shows a part of a larger content and moves it under the finger. The content offset
// is the bounds origin. A touch on the content stays the content's until the finger has moved
// UIScrollPhysics::dragSlop points along a direction the view can scroll: then it becomes a drag,
// the content hears touchesCancelled, and the view follows the finger, glides on after a flick and
// bounces back from its edges (or settles on a page when paging). A touch that never became a drag
// ends normally where it began, and from there it may travel up the responder chain to this view.
class UIScrollView : public UIView {
public:
    explicit UIScrollView(const CGRect& frame = CGRectZero);
    ~UIScrollView() override;
    static void registerClass();

    // Held weakly: a delegate that is an object and has been freed is never called.
    UIScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(UIScrollViewDelegate*);

    CGSize contentSize() const { return m_contentSize; }
    void setContentSize(CGSize);
    CGPoint contentOffset() const { return bounds().origin; }
    // A jump: stops any scrolling and reports the change.
    void setContentOffset(CGPoint);
    void setContentOffset(CGPoint, bool animated);
    // Scrolls as little as shows the rectangle (content coordinates), within the content.
    void scrollRectToVisible(const CGRect&, bool animated);

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    // Drags and bounces along the axis even when the content is not larger than the view.
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounces) { m_alwaysBounceVertical = bounces; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounces) { m_alwaysBounceHorizontal = bounces; }
    bool isDirectionalLockEnabled() const { return m_directionalLockEnabled; }
    void setDirectionalLockEnabled(bool enabled) { m_directionalLockEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool showsHorizontalScrollIndicator() const { return m_indicators.showsHorizontal(); }
    void setShowsHorizontalScrollIndicator(bool shows) { m_indicators.setShowsHorizontal(shows); }
    bool showsVerticalScrollIndicator() const { return m_indicators.showsVertical(); }
    void setShowsVerticalScrollIndicator(bool shows) { m_indicators.setShowsVertical(shows); }
    const UIScrollIndicators& scrollIndicators() const { return m_indicators; }

    // The finger is on the view (a touch is being watched, drag or not yet).
    bool isTracking() const { return static_cast<bool>(m_touch); }
    bool isDragging() const { return m_dragging; }
    // Moving by itself after a drag: gliding, bouncing back or settling on a page.
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }

    // The largest offset the content allows (0 where it is not larger than the view).
    CGPoint maximumContentOffset() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // A turn of the mouse wheel over the view, as the window hands it on. Answers whether the
    // view could move that way.
    bool scrollWheel(CGFloat deltaX, CGFloat deltaY);

    void setBounds(const CGRect&) override;
    bool takesOverTouch(UITouch&, UIEvent*) override;
    void touchesBegan(const UITouchSet&, UIEvent*) override;
    void touchesMoved(const UITouchSet&, UIEvent*) override;
    void touchesEnded(const UITouchSet&, UIEvent*) override;
    void touchesCancelled(const UITouchSet&, UIEvent*) override;

protected:
    // After every change of the offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() { }
    void didMoveToWindow() override;

private:
    class DragTracker;
    friend class DragTracker;
    class MotionStep;
    static constexpr const char* motionKey = "scrollMotion";
    enum class Motion {
        None,
        Decelerating,
        Animating,
    };
    struct Sample {
        double time;
        CGPoint location;
    };

    void applyContentOffset(CGPoint);
    // Places the indicators and tells the subclass and the delegate.
    void contentOffsetChanged();
    CGPoint clampedOffset(CGPoint) const;
    void watch(UITouch&);
    void forgetEndedTouch();
    bool movedPastSlop(const UITouch&) const;
    // Makes the touch a drag: the view it was delivered to hears it cancelled.
    void beginDrag(UITouch&, UIEvent*);
    void dragMoved(UITouch&);
    void dragEnded(UITouch&, bool cancelled);
    void recordSample(const UITouch&);
    CGPoint releaseVelocity(double releaseTime) const;
    void startDeceleration(CGPoint velocity);
    void startMotion(Motion);
    void stopMotion();
    // False once the view has come to rest.
    bool stepMotion(double frameTime);
    bool stepDeceleration(double seconds);
    bool stepAnimation(double frameTime);
    void motionEnded(Motion);
    // Goes where the motion was heading (a page, an edge, an animation's end) or stays where a
    // glide has carried it, and ends the motion.
    void comeToRestAtOnce();

    NSWeakInterface<UIScrollViewDelegate> m_delegate;
    CGSize m_contentSize;
    bool m_pagingEnabled { false };
    bool m_bounces { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_directionalLockEnabled { false };
    bool m_scrollEnabled { true };
    UIScrollIndicators m_indicators;

    RefPtr<UITouch> m_touch;
    Ref<UIView> m_dragTracker;
    bool m_dragging { false };
    UIScrollPhysics::AxisLock m_lock;
    CGPoint m_dragStartLocation;
    CGPoint m_dragStartOffset;
    std::deque<Sample> m_samples;

    Motion m_motion { Motion::None };
    double m_lastFrameTime { 0 };
    UIScrollPhysics::Axis m_x;
    UIScrollPhysics::Axis m_y;
    bool m_xMoving { false };
    bool m_yMoving { false };
    // Where each axis is pulled to once it is past an edge or paging; nothing while it glides.
    std::optional<double> m_xTarget;
    std::optional<double> m_yTarget;
    CGPoint m_animationFrom;
    CGPoint m_animationTo;
    double m_animationStart { 0 };
};
