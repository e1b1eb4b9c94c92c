#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/Foundation/NSObject.h"

#include <cstddef>
#include <vector>

class CGColorSpace;

enum class CGGradientDrawingOptions : unsigned {
    None = 0,
    DrawsBeforeStartLocation = 1 << 0,
    DrawsAfterEndLocation = 1 << 1,
};

constexpr CGGradientDrawingOptions operator|(CGGradientDrawingOptions a, CGGradientDrawingOptions b)
{
    return static_cast<CGGradientDrawingOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool contains(CGGradientDrawingOptions options, CGGradientDrawingOptions option)
{
    return static_cast<unsigned>(options) & static_cast<unsigned>(option);
}

struct CGGradientStop {
    CGFloat location { 0 };
    CGColor color;
};

// Colour stops along 0...1, kept in device RGB whatever space they were given in.
class CGGradient : public NSObject {
public:
    explicit CGGradient(std::vector<CGGradientStop> stops)
        : m_stops(std::move(stops))
    {
    }

    const std::vector<CGGradientStop>& stops() const { return m_stops; }

private:
    std::vector<CGGradientStop> m_stops;
};

// `components` holds `count` colours of the space's components followed by alpha.
// Without `locations` the colours spread evenly from 0 to 1. Nothing for fewer than two colours.
RefPtr<CGGradient> CGGradientCreateWithColorComponents(const CGColorSpace&, const CGFloat* components, const CGFloat* locations, size_t count);
