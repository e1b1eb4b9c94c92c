/*
 * Holds a row of bar button items and lays out their views from left to right. setItems makes the
 * items' views subviews of the bar and asks for layout; layoutSubviews then measures everything in
 * a first pass and sets frames in a second. The bar itself is painted in drawRect with its tint,
 * and layouts can build it through registerClass, one item at a time.
 */
#include "Platform/UIKit/UIToolbar.h"

#include "Platform/UIKit/UIBarAppearance.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UILayoutValues.h"

#include <algorithm>
#include <cmath>

namespace {

CGSize itemSize(UIBarButtonItem& item)
{
    UIView* view = item.view();
    return view ? UIBarButtonItemView::sizeOnBar(*view) : CGSizeZero;
}

}

UIToolbar::UIToolbar(const CGRect& frame)
    : UIView(frame)
{
}

UIToolbar::~UIToolbar() = default;

void UIToolbar::setItems(std::vector<Ref<UIBarButtonItem>> items)
{
    for (auto& item : m_items) {
        // Views of items that stay are not taken out, so they do not leave the window and come
        // back. The superview test spares a view that has since moved to another parent.
        bool kept = std::any_of(items.begin(), items.end(), [&](const Ref<UIBarButtonItem>& other) { return other.ptr() == item.ptr(); });
        if (UIView* view = item->view(); view && !kept && view->superview() == this)
            view->removeFromSuperview();
    }
    m_items = std::move(items);
    for (auto& item : m_items) {
        if (UIView* view = item->view())
            addSubview(*view);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void UIToolbar::setTintColor(UIColor* color)
{
    m_tintColor = color;
    setNeedsDisplay();
    // The subviews are redrawn too, so that one which draws with the bar's tint picks up the
    // change.
    for (auto& subview : subviews())
        subview->setNeedsDisplay();
}

void UIToolbar::layoutSubviews()
{
    CGRect bounds = this->bounds();
    CGFloat used = 0;
    int flexibleSpaces = 0;
    int gaps = 0;
    auto isSpace = [](const UIBarButtonItem& item) { return item.isSpace(); };
    for (size_t index = 0; index < m_items.size(); ++index) {
        UIBarButtonItem& item = m_items[index];
        if (item.systemItem() == UIBarButtonSystemItem::FlexibleSpace)
            ++flexibleSpaces;
        else if (item.systemItem() == UIBarButtonSystemItem::FixedSpace)
            used += item.width();
        else
            used += itemSize(item).width;
        // A gap stands only between two neighbours that are both not spaces. The second pass
        // repeats this test, and the two must agree or the frames will not match the measured
        // width.
        if (index > 0 && !isSpace(item) && !isSpace(m_items[index - 1])) {
            used += itemGap;
            ++gaps;
        }
    }
    CGFloat available = bounds.size.width - 2 * edgePadding;
    CGFloat leftover = std::max<CGFloat>(0, available - used);
    // On a 320-wide bar 308 is available. Two 50-wide buttons around one flexible space leave 208
    // for it, so they start at 6 and 264, and the second ends at 314.
    CGFloat share = flexibleSpaces ? leftover / static_cast<CGFloat>(flexibleSpaces) : 0;
    // Items that do not fit close up their gaps before they run off the bar.
    CGFloat gap = itemGap;
    // Three 100-wide buttons need 316 of 308, so each of the two gaps gives up 4 and shrinks from
    // 8 to 4.
    if (used > available && gaps > 0)
        gap = std::max<CGFloat>(0, itemGap - (used - available) / static_cast<CGFloat>(gaps));
    CGFloat x = edgePadding;
    for (size_t index = 0; index < m_items.size(); ++index) {
        UIBarButtonItem& item = m_items[index];
        if (index > 0 && !isSpace(item) && !isSpace(m_items[index - 1]))
            x += gap;
        if (item.systemItem() == UIBarButtonSystemItem::FlexibleSpace) {
            x += share;
            continue;
        }
        if (item.systemItem() == UIBarButtonSystemItem::FixedSpace) {
            x += item.width();
            continue;
        }
        CGSize size = itemSize(item);
        if (UIView* view = item.view())
            view->setFrame(CGRectMake(std::round(x), std::round((bounds.size.height - size.height) / 2), size.width, size.height));
        x += size.width;
    }
}

void UIToolbar::drawRect(const CGRect&)
{
    if (CGContext* context = UIGraphicsGetCurrentContext())
        UIBarAppearance::drawBar(*context, bounds(), UIBarAppearance::tintOfBar(this), UIBarAppearance::Edge::Top);
}

void UIToolbar::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UIToolbar, UIView>()
        .elementName("toolbar")
        .attribute("tintColor", colorAttribute(&UIToolbar::setTintColor))
        .children([](UIToolbar& bar, NSObject& child) -> Result {
            auto* item = dynamic_cast<UIBarButtonItem*>(&child);
            if (!item)
                return NSFailure { "a toolbar holds only bar button items" };
            // setItems replaces the whole list, so a child is added by passing a copy with it at
            // the end.
            std::vector<Ref<UIBarButtonItem>> items = bar.items();
            items.push_back(*item);
            bar.setItems(std::move(items));
            return NSResult<void>::success();
        })
        .registerClass();
}
