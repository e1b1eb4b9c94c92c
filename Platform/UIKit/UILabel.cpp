/*
 * Lays out and draws a block of read-only text, measuring it first so that it can be centred. The
 * setters store a value and ask for a redraw; no layout is cached here, so textSize and
 * showsTextWhole measure afresh from the current text, font and bounds. One-line labels are
 * measured through sizeWithFont, others through TextLayout::measure. Layout files reach the same
 * setters through the attributes registered at the end.
 */
#include "Platform/UIKit/UILabel.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/TextLayout.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"

#include <cmath>

namespace {

constexpr CGFloat defaultFontSize = 17;

}

UILabel::UILabel(const CGRect& frame)
    : UIView(frame)
    , m_font(UIFont::systemFontOfSize(defaultFontSize))
    , m_textColor(UIColor::blackColor())
{
    setUserInteractionEnabled(false);
}

void UILabel::setText(std::string text)
{
    if (m_text == text)
        return;
    m_text = std::move(text);
    setNeedsDisplay();
}

void UILabel::setFont(UIFont* font)
{
    // m_font is a Ref and must always refer to a font, so null is ignored rather than stored.
    if (!font)
        return;
    m_font = *font;
    setNeedsDisplay();
}

void UILabel::setTextColor(UIColor* color)
{
    if (!color)
        return;
    m_textColor = *color;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(UITextAlignment alignment)
{
    m_textAlignment = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines)
{
    m_numberOfLines = std::max(0, lines);
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(UILineBreakMode mode)
{
    m_lineBreakMode = mode;
    setNeedsDisplay();
}

CGSize UILabel::textSize() const
{
    if (m_text.empty())
        return CGSizeZero;
    CGSize bounds = this->bounds().size;
    // Only the width is passed on for a single line; the label's height plays no part.
    if (m_numberOfLines == 1)
        return sizeWithFont(m_text, m_font, bounds.width, m_lineBreakMode);
    return TextLayout::measure(m_text, m_font->textFont(), bounds, m_lineBreakMode, m_numberOfLines);
}

bool UILabel::showsTextWhole() const
{
    if (m_text.empty())
        return true;
    CGSize bounds = this->bounds().size;
    constexpr CGFloat unlimited = 1e6f;
    // Measured as if there were endless room: a text 120 points wide in a label of 100 is not
    // whole.
    if (m_numberOfLines == 1)
        return sizeWithFont(m_text, m_font, unlimited, UILineBreakMode::Clip).width <= bounds.width;
    // Every line the text wraps to must be kept: within the height and the number of lines.
    CGSize whole = TextLayout::measure(m_text, m_font->textFont(), CGSizeMake(bounds.width, unlimited), UILineBreakMode::WordWrap);
    // If the text wraps to three lines of 20 points, whole is 60 high; a limit of two lines makes
    // shown 40, so the test below fails even in a label 100 high.
    CGSize shown = TextLayout::measure(m_text, m_font->textFont(), bounds, UILineBreakMode::WordWrap, m_numberOfLines);
    return whole.height <= shown.height && whole.height <= bounds.height;
}

void UILabel::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || m_text.empty())
        return;
    CGRect bounds = this->bounds();
    CGSize size = textSize();
    // A block 20 high in bounds of 50 starts 15 down; one taller than the bounds gets a negative
    // offset and spills over at both top and bottom.
    CGFloat top = bounds.origin.y + (bounds.size.height - size.height) / 2;
    // Whole points keep the glyphs sharp.
    top = std::round(top);
    // drawInRect is given no colour, so the text colour has to be set as the context's fill colour
    // first.
    context->setFillColor(m_textColor->cgColor());
    drawInRect(m_text, *context, CGRectMake(bounds.origin.x, top, bounds.size.width, size.height), m_font, m_lineBreakMode, m_textAlignment,
        m_numberOfLines);
}

void UILabel::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UILabel, UIView>()
        .elementName("label")
        .attribute("text", [](UILabel& label, const std::string& value, UILayoutContext& context) -> Result {
            label.setText(context.localizedText(value));
            return NSResult<void>::success();
        })
        .attribute("font", [](UILabel& label, const std::string& value, UILayoutContext&) -> Result {
            RefPtr parsed = UILayoutValues::font(value);
            // Checked before the setter, since setFont would silently ignore null and hide the
            // malformed value.
            if (!parsed)
                return malformed(value, fontSyntax);
            label.setFont(parsed.get());
            return NSResult<void>::success();
        })
        .attribute("textColor", [](UILabel& label, const std::string& value, UILayoutContext&) -> Result {
            RefPtr parsed = color(value);
            if (!parsed)
                return malformed(value, colorSyntax);
            label.setTextColor(parsed.get());
            return NSResult<void>::success();
        })
        .attribute("textAlignment", [](UILabel& label, const std::string& value, UILayoutContext&) -> Result {
            if (value == "left")
                label.setTextAlignment(UITextAlignment::Left);
            else if (value == "center")
                label.setTextAlignment(UITextAlignment::Center);
            else if (value == "right")
                label.setTextAlignment(UITextAlignment::Right);
            else
                return malformed(value, "left, center or right");
            return NSResult<void>::success();
        })
        .attribute("numberOfLines", [](UILabel& label, const std::string& value, UILayoutContext&) -> Result {
            auto lines = integer(value);
            // Negative numbers are refused here, although setNumberOfLines would turn them into 0.
            if (!lines || *lines < 0)
                return malformed(value, "a whole number, 0 for no limit");
            label.setNumberOfLines(*lines);
            return NSResult<void>::success();
        })
        .registerClass();
}
