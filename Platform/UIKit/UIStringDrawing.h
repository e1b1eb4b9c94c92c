#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/CoreGraphics/TextLayout.h"

#include <string>

class CGContext;
class UIFont;

// Measuring and drawing strings in a font.

using UILineBreakMode = TextLineBreak;
using UITextAlignment = TextAlignment;

// The size of the text drawn on a single line at most `width` wide.
CGSize sizeWithFont(const std::string&, const UIFont&, CGFloat forWidth, UILineBreakMode);
// The size of the text wrapped to the constraint's width, keeping the lines that fit its height.
CGSize sizeWithFont(const std::string&, const UIFont&, CGSize constrainedToSize, UILineBreakMode);
// Draws the text wrapped in the rectangle from its top, in the context's fill colour.
// `numberOfLines` 0 means as many lines as fit.
void drawInRect(const std::string&, CGContext&, CGRect, const UIFont&, UILineBreakMode, UITextAlignment, int numberOfLines = 0);
