#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

// The motion of a scroll view along one axis, as pure functions of the state, so that the feel can
// be checked frame by frame: a drag past an edge stretches like a rubber band, a flick glides and
// slows down, and whatever ends up past an edge, or on its way to a page, is pulled there by a
// critically damped spring.
class UIScrollPhysics {
public:
    // How far a finger must move before its touch becomes a drag.
    static constexpr CGFloat dragSlop = 10;
    // The share of its speed a gliding scroll keeps after each millisecond.
    static constexpr double decelerationRate = 0.998;
    // A glide ends below this speed (points per second).
    static constexpr double restingSpeed = 10;
    // A release faster than this (points per second) turns a paging view to the next page.
    static constexpr double pagingFlickSpeed = 250;
    // How stiffly the edges and pages pull (radians per second): settles in about half a second.
    static constexpr double springStiffness = 13;
    // Only the finger's movement of this last stretch of time counts for the release speed.
    static constexpr double velocitySampleSeconds = 0.1;

    struct Axis {
        double position { 0 };
        double velocity { 0 };
    };

    // Where a drag shows `position` when the scrollable range is [minimum, maximum] and the view
    // is `dimension` long: inside the range as it is; beyond it, stretched less the farther it goes.
    static double rubberBand(double position, double minimum, double maximum, double dimension);

    // One step of a glide: the speed decays and the position follows.
    static Axis decelerate(Axis, double seconds);
    // One step of the spring pulling the axis towards `target`.
    static Axis spring(Axis, double target, double seconds);
    static bool isAtRest(const Axis&, double target);

    // The page a paging view settles on when released at `position` with `velocity`, having
    // started the drag on `startPage`: the next page in the direction of a fast enough flick,
    // otherwise the page that shows more than half; never more than one page from where the drag
    // began, never outside [0, lastPage].
    static int settlingPage(double position, double velocity, double pageSize, int startPage, int lastPage);

    // Which axes a drag that has moved by (dx, dy) may move when directional lock is on: one axis
    // when the drag runs clearly along it, both when it runs diagonally.
    struct AxisLock {
        bool horizontal { true };
        bool vertical { true };
        bool operator==(const AxisLock&) const = default;
    };
    static AxisLock directionalLock(CGFloat dx, CGFloat dy);

    // The share of a programmatic scroll done after `progress` (0...1) of its time: an ease out.
    static double scrollAnimationCurve(double progress);
    static constexpr double scrollAnimationSeconds = 0.3;
};
