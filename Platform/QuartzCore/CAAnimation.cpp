/*
 * Clamps the elapsed fraction before easing, so a late frame cannot overshoot the curve's input.
 */
#include "Platform/QuartzCore/CAAnimation.h"

#include <algorithm>

double CAAnimation::progressAt(double fraction) const
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    return m_timingFunction ? m_timingFunction->valueAtTime(fraction) : fraction;
}
