#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/CoreGraphics/CGGeometry.h"

#include <string>

class CGContext;
class UIFont;
class UIView;

// The look shared by navigation bars, toolbars and their buttons: a bar is a gradient of its
// tint colour, lighter at the top; a bordered button is a raised rounded frame of a darker tint;
// titles are bold white with a dark shadow above them.
class UIBarAppearance {
public:
    static constexpr CGFloat barHeight = 44;
    static constexpr CGFloat buttonHeight = 30;
    static constexpr CGFloat buttonPadding = 10;
    static constexpr CGFloat plainImagePadding = 8;
    static constexpr CGFloat minimumButtonWidth = 32;
    static constexpr CGFloat backArrowWidth = 8;

    // The blue-grey of a bar without a tint of its own.
    static CGColor defaultTint();
    // The tint of the toolbar or navigation bar `view` is on (the default for any other view).
    static CGColor tintOfBar(const UIView*);

    enum class Edge {
        Top,
        Bottom,
    };
    // The bar's gradient, with a dark line along the edge that meets the content.
    static void drawBar(CGContext&, const CGRect&, const CGColor& tint, Edge contentEdge);
    // A bordered button's frame; `pointedLeft` gives a navigation bar's back button its arrow.
    static void drawBorderedButton(CGContext&, const CGRect&, const CGColor& tint, bool pressed, bool done, bool pointedLeft);
    // White text with a dark shadow one point above, centred in the rectangle, on one line.
    static void drawTitle(CGContext&, const std::string&, const UIFont&, const CGRect&, const CGColor& shadow);

    static const UIFont& buttonFont();
    static const UIFont& navigationTitleFont();
};
