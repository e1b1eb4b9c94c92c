/*
 * Maps elapsed time to eased progress on a cubic Bezier curve whose x is time and whose y is
 * progress. Both coordinates depend on a hidden parameter t, so valueAtTime first searches for the
 * t whose x is the given time and then returns y at that t. The search relies on the constructor
 * keeping both x control values within 0...1.
 */
#include "Platform/QuartzCore/CAMediaTimingFunction.h"

#include "Platform/Foundation/NSAssertionHandler.h"

#include <algorithm>
#include <cmath>

namespace {

double bezier(double t, double p1, double p2)
{
    double u = 1 - t;
    // The end points are fixed at 0 and 1, so the u * u * u term drops out and the last one needs
    // no factor: t 0.5 with 0 and 1 gives 0.375 + 0.125 = 0.5.
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}

Ref<CAMediaTimingFunction> CAMediaTimingFunction::functionWithName(const std::string& name)
{
    if (name == kCAMediaTimingFunctionLinear)
        return makeRef<CAMediaTimingFunction>(0.0, 0.0, 1.0, 1.0);
    if (name == kCAMediaTimingFunctionEaseIn)
        return makeRef<CAMediaTimingFunction>(0.42, 0.0, 1.0, 1.0);
    if (name == kCAMediaTimingFunctionEaseOut)
        return makeRef<CAMediaTimingFunction>(0.0, 0.0, 0.58, 1.0);
    if (name == kCAMediaTimingFunctionEaseInEaseOut)
        return makeRef<CAMediaTimingFunction>(0.42, 0.0, 0.58, 1.0);
    if (name == kCAMediaTimingFunctionDefault)
        return makeRef<CAMediaTimingFunction>(0.25, 0.1, 0.25, 1.0);
    NSAssertionFailure("CAMediaTimingFunction functionWithName:", "unknown timing function name %@", name);
}

// Only x is clamped, since x(t) must not turn back. y may leave 0...1, which lets the progress
// overshoot.
CAMediaTimingFunction::CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y)
    : m_c1x(std::clamp(c1x, 0.0, 1.0))
    , m_c1y(c1y)
    , m_c2x(std::clamp(c2x, 0.0, 1.0))
    , m_c2y(c2y)
{
}

double CAMediaTimingFunction::curveX(double t) const
{
    return bezier(t, m_c1x, m_c2x);
}

double CAMediaTimingFunction::curveY(double t) const
{
    return bezier(t, m_c1y, m_c2y);
}

double CAMediaTimingFunction::curveDerivativeX(double t) const
{
    double u = 1 - t;
    return 3 * u * u * m_c1x + 6 * u * t * (m_c2x - m_c1x) + 3 * t * t * (1 - m_c2x);
}

double CAMediaTimingFunction::valueAtTime(double time) const
{
    if (time <= 0)
        return 0;
    if (time >= 1)
        return 1;
    // x(t) rises monotonically with control points inside 0...1: Newton's method, with bisection
    // where the slope is too flat for it.
    double t = time;
    for (int i = 0; i < 8; ++i) {
        double error = curveX(t) - time;
        if (std::fabs(error) < 1e-7)
            return curveY(t);
        double slope = curveDerivativeX(t);
        if (std::fabs(slope) < 1e-6)
            break;
        t -= error / slope;
    }
    // Starts afresh from the whole range, dropping whatever t Newton's method had reached.
    double low = 0;
    double high = 1;
    t = time;
    for (int i = 0; i < 60; ++i) {
        double x = curveX(t);
        if (std::fabs(x - time) < 1e-7)
            break;
        if (x < time)
            low = t;
        else
            high = t;
        t = (low + high) / 2;
    }
    return curveY(t);
}
