/*
 * Measures, draws and handles taps for a bar button item without a custom view. The title,
 * picture, style and width are read from the item each time, so itemDidChange() only has to copy
 * the enabled state and label and ask for a redraw and a new bar layout. The item pointer is not
 * counted and becomes null when the item goes away, which is why the methods that use it test it
 * first. Measuring and drawing share the same rules for borders and padding and must be changed
 * together.
 */
#include "Platform/UIKit/UIBarButtonItemView.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/TextLayout.h"
#include "Platform/UIKit/UIBarAppearance.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGradientFill.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat disabledAlpha = 0.4f;

}

UIBarButtonItemView::UIBarButtonItemView(UIBarButtonItem& item)
    : m_item(&item)
{
    // The view is its own target, so the sender is known to be this class and the static cast
    // holds.
    addAction(this, [](UIControl& sender) { static_cast<UIBarButtonItemView&>(sender).sendItemAction(); }, UIControlEventTouchUpInside);
    itemDidChange();
}

void UIBarButtonItemView::sendItemAction()
{
    if (!m_item)
        return;
    // Keeps the item alive for the whole call, as its action may drop the last other reference to
    // it.
    Ref protectedItem { *m_item };
    protectedItem->sendAction();
}

void UIBarButtonItemView::itemDidChange()
{
    if (m_item) {
        setEnabled(m_item->isEnabled());
        setAccessibilityLabel(m_item->accessibilityLabel().empty() ? m_item->title() : m_item->accessibilityLabel());
    }
    setNeedsDisplay();
    // A new title, picture or width can change the preferred size, so the bar has to place its
    // items again.
    if (UIView* bar = superview())
        bar->setNeedsLayout();
}

void UIBarButtonItemView::setPointedLeft(bool pointed)
{
    if (pointed == m_pointedLeft)
        return;
    m_pointedLeft = pointed;
    setNeedsDisplay();
}

CGSize UIBarButtonItemView::preferredSize() const
{
    if (!m_item)
        return CGSizeZero;
    // A back button is framed even when its item is plain; drawRect() makes the same test.
    bool bordered = m_item->style() != UIBarButtonItemStyle::Plain || m_pointedLeft;
    CGFloat content = 0;
    if (UIImage* image = m_item->image())
        content = image->size().width;
    else if (!m_item->title().empty())
        content = sizeWithFont(m_item->title(), UIBarAppearance::buttonFont(), static_cast<CGFloat>(TextLayout::unlimited), UILineBreakMode::Clip).width;
    CGFloat padding = bordered || m_item->image() == nullptr ? UIBarAppearance::buttonPadding : UIBarAppearance::plainImagePadding;
    // A framed title 45.2 wide gives 45.2 + 20, rounded up to 66, and 72 with the arrow's extra 6.
    // A title 10 wide gives 30 and is raised to the minimum of 32.
    CGFloat width = std::max(UIBarAppearance::minimumButtonWidth, std::ceil(content + 2 * padding + (m_pointedLeft ? UIBarAppearance::backArrowWidth - 2 : 0)));
    // An explicit width replaces the computed one, even below the minimum.
    if (m_item->width() > 0)
        width = m_item->width();
    CGFloat height = bordered ? UIBarAppearance::buttonHeight : UIBarAppearance::barHeight - 4;
    return CGSizeMake(width, height);
}

CGSize UIBarButtonItemView::sizeOnBar(UIView& view)
{
    if (auto* button = dynamic_cast<UIBarButtonItemView*>(&view))
        return button->preferredSize();
    return view.frame().size;
}

void UIBarButtonItemView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context || !m_item)
        return;
    CGRect bounds = this->bounds();
    CGColor tint = UIBarAppearance::tintOfBar(superview());
    bool bordered = m_item->style() != UIBarButtonItemStyle::Plain || m_pointedLeft;
    bool pressed = isHighlighted();
    context->saveGState();
    // Multiplying keeps an alpha already set on the context: 0.5 becomes 0.2.
    if (!isEnabled())
        context->setAlpha(context->alpha() * disabledAlpha);
    if (bordered)
        UIBarAppearance::drawBorderedButton(*context, bounds, tint, pressed, m_item->style() == UIBarButtonItemStyle::Done, m_pointedLeft);
    else if (pressed) {
        // A plain item glows where the finger is.
        context->beginPath();
        context->addRoundedRect(CGRectInset(bounds, 2, 4), 6);
        context->setFillColor(CGColor { 1, 1, 1, 0.3f });
        context->fillPath();
    }
    CGRect content = bounds;
    // The content moves right by 6 of the arrow's 8 points to look centred in the body: in a
    // button 72 wide it spans 6 to 72, with its middle at 39.
    if (m_pointedLeft) {
        content.origin.x += UIBarAppearance::backArrowWidth - 2;
        content.size.width -= UIBarAppearance::backArrowWidth - 2;
    }
    // A picture takes precedence over the title, as in preferredSize().
    if (UIImage* image = m_item->image()) {
        CGSize size = image->size();
        CGRect place = CGRectMake(std::round(CGRectGetMidX(content) - size.width / 2), std::round(CGRectGetMidY(content) - size.height / 2), size.width, size.height);
        if (!bordered) {
            // Glyphs stand out of the bar with a dark edge above them.
            context->saveGState();
            context->setAlpha(context->alpha() * 0.35f);
            image->drawInRect(*context, CGRectOffset(place, 0, -1));
            context->restoreGState();
        }
        image->drawInRect(*context, place);
    } else {
        // Only half the padding is taken off each side. A title 45.2 wide in a 66 wide button gets
        // 56 points, so it is not cut short at its natural size.
        CGRect title = CGRectInset(content, UIBarAppearance::buttonPadding / 2, 0);
        UIBarAppearance::drawTitle(*context, m_item->title(), UIBarAppearance::buttonFont(), title, UIGradientFill::shade(tint, -0.55f));
    }
    context->restoreGState();
}
