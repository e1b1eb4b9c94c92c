/*
 * Paints vertical gradients and works out lighter or darker shades of a colour. The stops are
 * flattened into the parallel arrays that the gradient is created from.
 */
#include "Platform/UIKit/UIGradientFill.h"

#include "Platform/CoreGraphics/CGColorSpace.h"
#include "Platform/CoreGraphics/CGContext.h"

#include <algorithm>
#include <vector>

void UIGradientFill::fillVertically(CGContext& context, const CGRect& rect, std::initializer_list<Stop> stops)
{
    std::vector<CGFloat> components;
    std::vector<CGFloat> locations;
    for (const Stop& stop : stops) {
        components.insert(components.end(), { stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha });
        locations.push_back(stop.location);
    }
    RefPtr gradient = CGGradientCreateWithColorComponents(CGColorSpaceCreateDeviceRGB(), components.data(), locations.data(), locations.size());
    if (!gradient)
        return;
    // Without the save and restore, the clip to this rectangle would go on limiting the caller's
    // later drawing.
    context.saveGState();
    context.clipToRect(rect);
    context.drawLinearGradient(*gradient, CGPointMake(0, CGRectGetMinY(rect)), CGPointMake(0, CGRectGetMaxY(rect)), CGGradientDrawingOptions::None);
    context.restoreGState();
}

CGColor UIGradientFill::shade(const CGColor& color, CGFloat amount)
{
    auto mix = [amount](CGFloat component) {
        // With amount 0.5 a component of 0.4 becomes 0.4 + 0.6 * 0.5 = 0.7; with -0.5 it becomes
        // 0.2.
        return std::clamp(amount >= 0 ? component + (1 - component) * amount : component * (1 + amount), CGFloat(0), CGFloat(1));
    };
    return { mix(color.red), mix(color.green), mix(color.blue), color.alpha };
}
