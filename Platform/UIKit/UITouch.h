#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

class UIView;
class UIWindow;

enum class UITouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Cancelled,
};

// One finger (or the mouse button) on the screen, from its beginning to its end. It belongs to
// the view it began on, or to the view that took it over, until it ends.
class UITouch : public NSObject {
public:
    UITouch(UIWindow&, UIView&, CGPoint locationInWindow, double timestamp, unsigned tapCount);

    // In `view`'s coordinates; in the window's when `view` is null.
    CGPoint locationInView(const UIView*) const;
    CGPoint previousLocationInView(const UIView*) const;

    UIView* view() const { return m_view.ptr(); }
    UIWindow* window() const { return m_window; }
    unsigned tapCount() const { return m_tapCount; }
    UITouchPhase phase() const { return m_phase; }
    // Seconds on the run loop's clock of the last change.
    double timestamp() const { return m_timestamp; }

    // The window changes the touch as the finger moves and hands it over between views.
    void update(UITouchPhase, CGPoint locationInWindow, double timestamp);
    void setPhase(UITouchPhase phase) { m_phase = phase; }
    void setView(UIView&);
    CGPoint locationInWindow() const { return m_location; }
    CGPoint startLocationInWindow() const { return m_startLocation; }

private:
    CGPoint convertFromWindow(CGPoint, const UIView*) const;

    UIWindow* m_window; // the window owns its touches
    Ref<UIView> m_view;
    CGPoint m_location;
    CGPoint m_previousLocation;
    CGPoint m_startLocation;
    double m_timestamp;
    unsigned m_tapCount;
    UITouchPhase m_phase { UITouchPhase::Began };
};
