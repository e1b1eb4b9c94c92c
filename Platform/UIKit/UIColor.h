/*
 * Wraps a CGColor in a reference-counted object so that views and controls can share it. No method
 * changes the colour after construction, so one holder cannot alter what another draws.
 */
#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/Foundation/NSObject.h"

class UIColor : public NSObject {
public:
    explicit UIColor(const CGColor& color)
        : m_color(color)
    {
    }

    static Ref<UIColor> colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static Ref<UIColor> colorWithWhite(CGFloat white, CGFloat alpha);

    static Ref<UIColor> blackColor();
    static Ref<UIColor> whiteColor();
    static Ref<UIColor> clearColor();
    static Ref<UIColor> grayColor();
    static Ref<UIColor> lightGrayColor();
    static Ref<UIColor> darkGrayColor();
    static Ref<UIColor> redColor();
    static Ref<UIColor> greenColor();
    static Ref<UIColor> blueColor();
    static Ref<UIColor> yellowColor();

    CGFloat red() const { return m_color.red; }
    CGFloat green() const { return m_color.green; }
    CGFloat blue() const { return m_color.blue; }
    CGFloat alpha() const { return m_color.alpha; }
    const CGColor& cgColor() const { return m_color; }

    /* Compares the colours, not the objects: two calls to redColor() give different pointers that
       are still equal here. */
    bool isEqual(const UIColor& other) const { return m_color == other.m_color; }

private:
    CGColor m_color;
};
