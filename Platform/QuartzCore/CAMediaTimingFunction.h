#pragma once

#include "Platform/Foundation/NSObject.h"

#include <string>

inline constexpr const char kCAMediaTimingFunctionLinear[] = "linear";
inline constexpr const char kCAMediaTimingFunctionEaseIn[] = "easeIn";
inline constexpr const char kCAMediaTimingFunctionEaseOut[] = "easeOut";
inline constexpr const char kCAMediaTimingFunctionEaseInEaseOut[] = "easeInEaseOut";
inline constexpr const char kCAMediaTimingFunctionDefault[] = "default";

// How an animation's progress follows time: a cubic Bezier curve from (0, 0) to (1, 1) whose two
// control points shape it.
class CAMediaTimingFunction : public NSObject {
public:
    // One of the standard names above; any other name is a programming error.
    static Ref<CAMediaTimingFunction> functionWithName(const std::string& name);

    CAMediaTimingFunction(double c1x, double c1y, double c2x, double c2y);

    // The progress (0...1) at `time` (0...1, the fraction of the duration that has passed).
    double valueAtTime(double time) const;

private:
    double curveX(double t) const;
    double curveY(double t) const;
    double curveDerivativeX(double t) const;

    double m_c1x, m_c1y, m_c2x, m_c2y;
};
