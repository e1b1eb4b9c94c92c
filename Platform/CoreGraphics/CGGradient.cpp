/*
 * Turns flat arrays of components and locations into the list of stops that a new CGGradient takes
 * over.
 */
#include "Platform/CoreGraphics/CGGradient.h"

#include "Platform/CoreGraphics/CGColorSpace.h"

RefPtr<CGGradient> CGGradientCreateWithColorComponents(const CGColorSpace& space, const CGFloat* components, const CGFloat* locations, size_t count)
{
    if (!components || count < 2)
        return nullptr;
    size_t stride = space.numberOfComponents() + 1;
    std::vector<CGGradientStop> stops;
    stops.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const CGFloat* c = components + i * stride;
        CGColor color = space.model() == CGColorSpaceModel::Monochrome
            ? CGColorMakeGray(c[0], c[1])
            : CGColor { c[0], c[1], c[2], c[3] };
        // The check on count keeps this divisor above zero; three colours without locations land
        // at 0, 0.5 and 1.
        CGFloat location = locations ? locations[i] : static_cast<CGFloat>(i) / static_cast<CGFloat>(count - 1);
        stops.push_back({ location, color });
    }
    return makeRef<CGGradient>(std::move(stops));
}
