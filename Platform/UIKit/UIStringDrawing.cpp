/*
 * Passes the measuring and drawing of strings on to TextLayout with the font's textFont; the type
 * of the constraint, a width or a size, decides between measuring a single line and measuring
 * wrapped text.
 */
#include "Platform/UIKit/UIStringDrawing.h"

#include "Platform/UIKit/UIFont.h"

CGSize sizeWithFont(const std::string& text, const UIFont& font, CGFloat forWidth, UILineBreakMode mode)
{
    return TextLayout::measureLine(text, font.textFont(), forWidth, mode);
}

CGSize sizeWithFont(const std::string& text, const UIFont& font, CGSize constrainedToSize, UILineBreakMode mode)
{
    return TextLayout::measure(text, font.textFont(), constrainedToSize, mode);
}

void drawInRect(const std::string& text, CGContext& context, CGRect rect, const UIFont& font, UILineBreakMode mode, UITextAlignment alignment, int numberOfLines)
{
    TextLayout::draw(context, text, font.textFont(), rect, mode, alignment, numberOfLines);
}
