/*
 * Draws a table row and places its content view. Each setter stores a changed state and asks for a
 * redraw; drawRect later reads the state and paints the blue gradient when the row is lit, then
 * the separator, then the chevron. A change of accessory also asks for layout, since it alters the
 * width left to the content view.
 */
#include "Platform/UIKit/UITableViewCell.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIGradientFill.h"
#include "Platform/UIKit/UIGraphics.h"

#include <cmath>

namespace {

constexpr CGColor selectionTop { 0.02f, 0.549f, 0.961f, 1 };
constexpr CGColor selectionBottom { 0.004f, 0.373f, 0.902f, 1 };
constexpr CGColor chevronColor { 0.502f, 0.502f, 0.502f, 1 };

}

UITableViewCell::UITableViewCell(const CGRect& frame, std::string reuseIdentifier)
    : UIView(frame)
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(makeRef<UIView>())
{
    // The white comes from the background, so for an unlit row drawRect adds just the separator
    // and the chevron.
    setBackgroundColor(UIColor::whiteColor().ptr());
    addSubview(m_contentView);
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    if (type == m_accessoryType)
        return;
    m_accessoryType = type;
    setNeedsLayout();
    setNeedsDisplay();
}

// Selection and highlight are kept apart: a row lit by both stays blue until both are cleared.
void UITableViewCell::setSelected(bool selected, bool)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setNeedsDisplay();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void UITableViewCell::layoutSubviews()
{
    CGRect bounds = this->bounds();
    CGFloat accessory = m_accessoryType == UITableViewCellAccessoryType::DisclosureIndicator ? disclosureWidth : 0;
    // A 320 by 44 row with a chevron gives its content 290 by 43. The clamps keep a row smaller
    // than the accessory or the separator from producing a negative size.
    m_contentView->setFrame(CGRectMake(0, 0, std::max<CGFloat>(0, bounds.size.width - accessory), std::max<CGFloat>(0, bounds.size.height - separatorHeight)));
}

void UITableViewCell::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGRect bounds = this->bounds();
    CGRect row = CGRectMake(0, 0, bounds.size.width, std::max<CGFloat>(0, bounds.size.height - separatorHeight));
    bool lit = m_selected || m_highlighted;
    if (lit)
        UIGradientFill::fillVertically(*context, row, { { 0, selectionTop }, { 1, selectionBottom } });
    context->setFillColor(separatorColor);
    context->fillRect(CGRectMake(0, bounds.size.height - separatorHeight, bounds.size.width, separatorHeight));
    if (m_accessoryType == UITableViewCellAccessoryType::DisclosureIndicator)
        drawDisclosureIndicator(*context, lit);
}

void UITableViewCell::drawDisclosureIndicator(CGContext& context, bool lit) const
{
    CGRect bounds = this->bounds();
    // In a 44-high row the middle is 43 / 2 = 21.5, rounded to 22, so the arms end at 16.5 and
    // 27.5.
    CGFloat midY = std::round((bounds.size.height - separatorHeight) / 2);
    CGFloat tipX = bounds.size.width - 12;
    context.saveGState();
    context.setStrokeColor(lit ? CGColor { 1, 1, 1, 1 } : chevronColor);
    context.setLineWidth(3);
    context.beginPath();
    context.moveToPoint(CGPointMake(tipX - 5, midY - 5.5f));
    context.addLineToPoint(CGPointMake(tipX, midY));
    context.addLineToPoint(CGPointMake(tipX - 5, midY + 5.5f));
    context.strokePath();
    context.restoreGState();
}
