/*
 * Tracks one finger in window coordinates and converts to a view's coordinates only when asked, so
 * the answer follows where the view is at that moment. The previous and start locations begin
 * equal to the first one.
 */
#include "Platform/UIKit/UITouch.h"

#include "Platform/UIKit/UIWindow.h"

UITouch::UITouch(UIWindow& window, UIView& view, CGPoint locationInWindow, double timestamp, unsigned tapCount)
    : m_window(&window)
    , m_view(view)
    , m_location(locationInWindow)
    , m_previousLocation(locationInWindow)
    , m_startLocation(locationInWindow)
    , m_timestamp(timestamp)
    , m_tapCount(tapCount)
{
}

CGPoint UITouch::convertFromWindow(CGPoint point, const UIView* view) const
{
    if (!view)
        return point;
    return view->convertPointFromView(point, m_window);
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    return convertFromWindow(m_location, view);
}

CGPoint UITouch::previousLocationInView(const UIView* view) const
{
    return convertFromWindow(m_previousLocation, view);
}

void UITouch::update(UITouchPhase phase, CGPoint locationInWindow, double timestamp)
{
    m_phase = phase;
    // The old location must be saved before it is overwritten, or every move would measure as
    // zero.
    m_previousLocation = m_location;
    m_location = locationInWindow;
    m_timestamp = timestamp;
}

void UITouch::setView(UIView& view)
{
    m_view = view;
}
