#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGGeometry.h"

#include <initializer_list>

class CGContext;

// The top-to-bottom gradients of bars, headers and selected rows.
class UIGradientFill {
public:
    struct Stop {
        CGFloat location;
        CGColor color;
    };
    // Fills the rectangle (within the current clip) from the first stop at its top to the last at its bottom.
    static void fillVertically(CGContext&, const CGRect&, std::initializer_list<Stop>);
    // A colour made lighter (amount above 0, towards white) or darker (below 0, towards black).
    static CGColor shade(const CGColor&, CGFloat amount);
};
