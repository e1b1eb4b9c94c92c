#include "KWLibrary/KWViewUtil.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIView.h"

namespace KWViewUtil {

namespace {

// A gray picture, black at its bottom row and white at its top row, in pixels.
RefPtr<CGImage> createGradientMask(size_t width, size_t height)
{
    Ref gray = CGColorSpaceCreateDeviceGray();
    RefPtr context = CGBitmapContextCreate(width, height, 8, 0, gray, CGImageAlphaInfo::None);
    if (!context)
        return nullptr;
    // Black, then white, both opaque; in the context's bottom-up space from y = 0 upwards.
    static constexpr CGFloat components[] = { 0.0, 1.0, 1.0, 1.0 };
    RefPtr gradient = CGGradientCreateWithColorComponents(gray, components, nullptr, 2);
    if (gradient) {
        context->drawLinearGradient(*gradient, CGPointMake(0, 0), CGPointMake(0, static_cast<CGFloat>(height)),
            CGGradientDrawingOptions::DrawsAfterEndLocation);
    }
    return CGBitmapContextCreateImage(*context).ptr();
}

}

RefPtr<UIImage> reflectedImageRepresentationWithHeight(UIView& view, unsigned height)
{
    CGRect bounds = view.bounds();
    // Far wider than any screen; the test also keeps a negative, not-a-number or huge width from
    // its conversion to a count of pixels, which would be undefined.
    constexpr CGFloat widestReflection = 16384;
    if (!(bounds.size.width >= 0 && bounds.size.width <= widestReflection))
        return nullptr;
    Ref rgb = CGColorSpaceCreateDeviceRGB();
    RefPtr context = CGBitmapContextCreate(static_cast<size_t>(bounds.size.width), height, 8, 0, rgb, CGImageAlphaInfo::PremultipliedLast);
    if (!context)
        return nullptr;

    // The context counts upwards from its bottom row, so the view's lowest points land upside down.
    CGFloat offset = bounds.size.height - static_cast<CGFloat>(height);
    context->translateCTM(0, -offset);
    view.layer().renderInContext(*context);
    context->translateCTM(0, offset);
    Ref picture = CGBitmapContextCreateImage(*context);

    RefPtr mask = createGradientMask(1, height);
    RefPtr masked = mask ? CGImageCreateWithMask(picture, *mask) : nullptr;
    if (!masked)
        return nullptr;
    return UIImage::imageWithCGImage(*masked).ptr();
}

}
