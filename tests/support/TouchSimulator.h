#pragma once

#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIWindow.h"

#include <cstdint>

// Puts the main run loop on a manual clock and plays touches into a window, as a finger would.
// Points are in the window's coordinates; time moves only when the simulator is told to, and
// every due timer and delayed message runs on the way.
//
//   TouchSimulator touches(window);
//   touches.tap({ 160, 240 });                  // down, 0.1 s, up
//   touches.down({ 10, 10 }); touches.move({ 40, 10 }); touches.up({ 40, 10 });
//   touches.advance(0.5);
class TouchSimulator {
public:
    static constexpr double tapSeconds = 0.1;
    static constexpr std::uintptr_t firstFinger = 1;

    explicit TouchSimulator(UIWindow& window, double startTime = 100)
        : m_window(window)
        , m_clock(makeRef<NSManualClock>(startTime))
    {
        NSRunLoop::mainRunLoop().reset(m_clock);
    }

    double now() const { return m_clock->now(); }
    void advance(double seconds) { m_clock->advance(seconds); }

    void down(CGPoint point, std::uintptr_t finger = firstFinger) { send(finger, UITouchPhase::Began, point); }
    void move(CGPoint point, std::uintptr_t finger = firstFinger) { send(finger, UITouchPhase::Moved, point); }
    void up(CGPoint point, std::uintptr_t finger = firstFinger) { send(finger, UITouchPhase::Ended, point); }
    void cancel(CGPoint point, std::uintptr_t finger = firstFinger) { send(finger, UITouchPhase::Cancelled, point); }

    void tap(CGPoint point, double holdSeconds = tapSeconds)
    {
        down(point);
        advance(holdSeconds);
        up(point);
    }
    // At the centre of a view of the window.
    void tap(const UIView& view) { tap(centerOf(view)); }

    // Moves in `steps` equal steps spread over `seconds`, then lifts at the end point.
    void drag(CGPoint from, CGPoint to, double seconds = 0.3, unsigned steps = 10)
    {
        down(from);
        for (unsigned step = 1; step <= steps; ++step) {
            advance(seconds / steps);
            CGFloat fraction = static_cast<CGFloat>(step) / static_cast<CGFloat>(steps);
            move(CGPointMake(from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction));
        }
        up(to);
    }

    static CGPoint centerOf(const UIView& view)
    {
        CGRect bounds = view.bounds();
        return view.convertPointToView(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)), nullptr);
    }

private:
    void send(std::uintptr_t finger, UITouchPhase phase, CGPoint point)
    {
        m_window.sendTouch(finger, phase, point, now());
        NSRunLoop::mainRunLoop().runOnce();
    }

    UIWindow& m_window;
    Ref<NSManualClock> m_clock;
};
