/*
 * Computes scroll motion without keeping any state: the caller passes in a position and velocity
 * and stores what comes back. Glide and spring use exact solutions over the time step, not small
 * increments, so the path does not depend on the frame rate.
 */
#include "Platform/UIKit/UIScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace {

// How hard the rubber band pulls back: at one view length beyond the edge it has given about a third.
constexpr double rubberBandCoefficient = 0.55;
// A drag counts as running along one axis while the other moves less than this share of it.
constexpr CGFloat lockRatio = 0.5;
constexpr double restingDistance = 0.5;

double stretch(double overshoot, double dimension)
{
    // A view without length has nothing to stretch against, and the division below would fail.
    if (dimension <= 0)
        return 0;
    // Grows ever more slowly and stays below one view length, however far the finger goes.
    return (1 - 1 / (overshoot * rubberBandCoefficient / dimension + 1)) * dimension;
}

}

double UIScrollPhysics::rubberBand(double position, double minimum, double maximum, double dimension)
{
    // An empty range, such as content smaller than the view, collapses to its minimum.
    maximum = std::max(minimum, maximum);
    if (position < minimum)
        return minimum - stretch(minimum - position, dimension);
    if (position > maximum)
        return maximum + stretch(position - maximum, dimension);
    return position;
}

UIScrollPhysics::Axis UIScrollPhysics::decelerate(Axis axis, double seconds)
{
    // The exact solution of v' = v ln(rate) per millisecond over the step.
    double decay = std::pow(decelerationRate, seconds * 1000);
    double perSecond = std::log(decelerationRate) * 1000;
    // The integral of the decaying speed. Both factors are negative for a positive step, so the
    // position follows the velocity's sign; 1000 points per second glides about 500 points in all.
    axis.position += axis.velocity * (decay - 1) / perSecond;
    axis.velocity *= decay;
    return axis;
}

UIScrollPhysics::Axis UIScrollPhysics::spring(Axis axis, double target, double seconds)
{
    double w = springStiffness;
    double x0 = axis.position - target;
    double v0 = axis.velocity;
    double decay = std::exp(-w * seconds);
    // The constant of the critically damped solution (x0 + b t) e^(-w t), chosen so that the speed
    // at time zero is v0.
    double b = v0 + w * x0;
    axis.position = target + (x0 + b * seconds) * decay;
    axis.velocity = (v0 - w * b * seconds) * decay;
    return axis;
}

bool UIScrollPhysics::isAtRest(const Axis& axis, double target)
{
    return std::abs(axis.position - target) < restingDistance && std::abs(axis.velocity) < restingSpeed;
}

int UIScrollPhysics::settlingPage(double position, double velocity, double pageSize, int startPage, int lastPage)
{
    if (pageSize <= 0 || lastPage <= 0)
        return 0;
    double page = position / pageSize;
    int target;
    // With pages of 320, position 250 lies at page 0.78: a fast forward flick gives 1, a fast
    // backward one 0, and a slow release rounds to 1.
    if (velocity > pagingFlickSpeed)
        target = static_cast<int>(std::floor(page)) + 1;
    else if (velocity < -pagingFlickSpeed)
        target = static_cast<int>(std::ceil(page)) - 1;
    else
        target = static_cast<int>(std::lround(page));
    target = std::clamp(target, startPage - 1, startPage + 1);
    // The range comes last, so it wins over the one-page limit at either end.
    return std::clamp(target, 0, lastPage);
}

UIScrollPhysics::AxisLock UIScrollPhysics::directionalLock(CGFloat dx, CGFloat dy)
{
    CGFloat ax = std::abs(dx);
    CGFloat ay = std::abs(dy);
    // A move of (20, 10) still counts as horizontal, while (20, 12) passes neither test and moves
    // both axes.
    if (ay <= ax * lockRatio)
        return { true, false };
    if (ax <= ay * lockRatio)
        return { false, true };
    return { true, true };
}

double UIScrollPhysics::scrollAnimationCurve(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    double rest = 1 - progress;
    return 1 - rest * rest * rest;
}
