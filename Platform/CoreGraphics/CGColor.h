#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

// A colour in device RGB with straight (not premultiplied) alpha, components 0...1.
struct CGColor {
    CGFloat red { 0 };
    CGFloat green { 0 };
    CGFloat blue { 0 };
    CGFloat alpha { 1 };
    bool operator==(const CGColor&) const = default;
};

inline CGColor CGColorMakeGray(CGFloat white, CGFloat alpha) { return { white, white, white, alpha }; }
