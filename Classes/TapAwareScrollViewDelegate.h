#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

// Hears a tap-aware scroll view's taps: once per tap sequence, with its final count.
class TapAwareScrollViewDelegate {
public:
    // The point is in the scroll view's content coordinates.
    virtual void didTapWithCount(int tapCount, CGPoint point) = 0;

protected:
    virtual ~TapAwareScrollViewDelegate() = default;
};
