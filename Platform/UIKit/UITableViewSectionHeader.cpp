/*
 * Paints a section's title band: a gradient, a line along the top and bottom edges, then the title
 * over its own shadow. The title doubles as the accessibility label, so the constructor and the
 * setter keep the two equal. Measuring and drawing share the font size and the inset, so
 * showsTextWhole judges by the same width that drawRect gives the text.
 */
#include "Platform/UIKit/UITableViewSectionHeader.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGradientFill.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <cmath>

namespace {

constexpr CGFloat titleInset = 12;
constexpr CGFloat titleSize = 18;
constexpr CGColor bandTop { 0.565f, 0.627f, 0.671f, 1 };
constexpr CGColor bandBottom { 0.722f, 0.757f, 0.784f, 1 };
constexpr CGColor topLine { 0.647f, 0.694f, 0.729f, 1 };
constexpr CGColor bottomLine { 0.592f, 0.631f, 0.663f, 1 };
constexpr CGColor titleShadow { 0.275f, 0.333f, 0.392f, 1 };

}

UITableViewSectionHeader::UITableViewSectionHeader(std::string title)
    : m_title(std::move(title))
{
    // hitTest passes over a view with interaction off, so a touch on the band goes to what lies
    // under it.
    setUserInteractionEnabled(false);
    setAccessibilityLabel(m_title);
}

void UITableViewSectionHeader::setTitle(std::string title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
    setAccessibilityLabel(m_title);
    setNeedsDisplay();
}

bool UITableViewSectionHeader::showsTextWhole() const
{
    CGFloat width = std::max<CGFloat>(0, bounds().size.width - 2 * titleInset);
    // Measured with an enormous width, so the result is the title's natural width. A 320-wide band
    // leaves it 320 - 24 = 296.
    return m_title.empty() || sizeWithFont(m_title, UIFont::boldSystemFontOfSize(titleSize), 1e6f, UILineBreakMode::Clip).width <= width;
}

void UITableViewSectionHeader::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect bounds = this->bounds();
    UIGradientFill::fillVertically(*context, bounds, { { 0, bandTop }, { 1, bandBottom } });
    context->setFillColor(topLine);
    context->fillRect(CGRectMake(0, 0, bounds.size.width, 1));
    context->setFillColor(bottomLine);
    context->fillRect(CGRectMake(0, bounds.size.height - 1, bounds.size.width, 1));
    if (m_title.empty())
        return;
    Ref font = UIFont::boldSystemFontOfSize(titleSize);
    CGFloat width = std::max<CGFloat>(0, bounds.size.width - 2 * titleInset);
    CGSize size = sizeWithFont(m_title, font, width, UILineBreakMode::TailTruncation);
    CGRect rect = CGRectMake(titleInset, std::round((bounds.size.height - size.height) / 2), width, size.height);
    // The shadow goes first, one unit lower, so that the white title covers it where they overlap.
    context->setFillColor(titleShadow);
    drawInRect(m_title, *context, CGRectOffset(rect, 0, 1), font, UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
    context->setFillColor(CGColor { 1, 1, 1, 1 });
    drawInRect(m_title, *context, rect, font, UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
}
