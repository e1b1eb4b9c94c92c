/*
 * Makes colour objects from RGB components or a grey level, and builds the named colours on those
 * two factories. Every call returns a new object, and components are passed on without clamping.
 */
#include "Platform/UIKit/UIColor.h"

Ref<UIColor> UIColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    return makeRef<UIColor>(CGColor { red, green, blue, alpha });
}

Ref<UIColor> UIColor::colorWithWhite(CGFloat white, CGFloat alpha)
{
    return makeRef<UIColor>(CGColorMakeGray(white, alpha));
}

Ref<UIColor> UIColor::blackColor() { return colorWithWhite(0, 1); }
Ref<UIColor> UIColor::whiteColor() { return colorWithWhite(1, 1); }
// Transparency comes from the alpha of 0; blackColor has the same white level with alpha 1.
Ref<UIColor> UIColor::clearColor() { return colorWithWhite(0, 0); }
Ref<UIColor> UIColor::grayColor() { return colorWithWhite(0.5f, 1); }
// The float literal matters: 2 / 3 in integers would give 0, which is black.
Ref<UIColor> UIColor::lightGrayColor() { return colorWithWhite(2.0f / 3, 1); }
Ref<UIColor> UIColor::darkGrayColor() { return colorWithWhite(1.0f / 3, 1); }
Ref<UIColor> UIColor::redColor() { return colorWithRed(1, 0, 0, 1); }
Ref<UIColor> UIColor::greenColor() { return colorWithRed(0, 1, 0, 1); }
Ref<UIColor> UIColor::blueColor() { return colorWithRed(0, 0, 1, 1); }
Ref<UIColor> UIColor::yellowColor() { return colorWithRed(1, 1, 0, 1); }
