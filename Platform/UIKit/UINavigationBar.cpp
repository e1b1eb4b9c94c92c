/*
 * Keeps a stack of navigation items and shows the last one. Pushing, popping and replacing items
 * all end in showTopItem(), which rebuilds the button views and asks for layout and drawing.
 * layoutSubviews() then places those views, and titleRect() fits the title between their frames
 * for drawRect(). Each item on the stack is told its bar so that it can report changes through
 * itemDidChange(), and is detached again when it leaves.
 */
#include "Platform/UIKit/UINavigationBar.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/UIKit/UIBarAppearance.h"
#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGradientFill.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Space kept between a button's frame and the title; a side without a button has only edgePadding.
constexpr CGFloat titleGap = 8;

}

UINavigationBar::UINavigationBar(const CGRect& frame)
    : UIView(frame)
{
}

UINavigationBar::~UINavigationBar()
{
    for (auto& item : m_items) {
        // An item may have been given to another bar since; that link must not be cleared.
        if (item->navigationBar() == this)
            item->setNavigationBar(nullptr);
    }
}

void UINavigationBar::setItems(std::vector<Ref<UINavigationItem>> items)
{
    // Old items are detached before new ones are attached, so an item in both lists ends up
    // attached.
    for (auto& item : m_items)
        item->setNavigationBar(nullptr);
    m_items = std::move(items);
    for (auto& item : m_items)
        item->setNavigationBar(this);
    showTopItem();
}

void UINavigationBar::pushNavigationItem(UINavigationItem& item, bool)
{
    item.setNavigationBar(this);
    m_items.push_back(item);
    showTopItem();
}

RefPtr<UINavigationItem> UINavigationBar::popNavigationItem(bool)
{
    if (m_items.size() < 2)
        return nullptr;
    // The stack may hold the last reference, so this one keeps the item alive until it is
    // returned.
    Ref item = m_items.back();
    m_items.pop_back();
    item->setNavigationBar(nullptr);
    showTopItem();
    return item.ptr();
}

UINavigationItem* UINavigationBar::topItem() const
{
    return m_items.empty() ? nullptr : m_items.back().ptr();
}

UINavigationItem* UINavigationBar::backItem() const
{
    return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2].ptr();
}

UIBarButtonItem* UINavigationBar::backButtonItem() const
{
    // The button is kept for reuse once made, so its existence does not mean it is showing; only
    // its view's superview tells.
    if (!m_backButton)
        return nullptr;
    UIView* view = m_backButton->view();
    return view && view->superview() == this ? m_backButton.get() : nullptr;
}

void UINavigationBar::setTintColor(UIColor* color)
{
    m_tintColor = color;
    setNeedsDisplay();
    for (auto& subview : subviews())
        subview->setNeedsDisplay();
}

void UINavigationBar::itemDidChange(UINavigationItem& item)
{
    // The item below matters too, since its title can label the back button. Changes to deeper
    // items need no work: showTopItem() reads them afresh when they come up.
    if (&item == topItem() || &item == backItem())
        showTopItem();
}

void UINavigationBar::removeItemViews()
{
    // The list is emptied before any view is removed, while the exchanged copy keeps the views
    // alive through the loop. A view that has since moved to another parent is left there.
    for (auto& view : std::exchange(m_itemViews, {})) {
        if (view->superview() == this)
            view->removeFromSuperview();
    }
}

void UINavigationBar::showTopItem()
{
    removeItemViews();
    UINavigationItem* top = topItem();
    if (top) {
        UIView* left = top->leftBarButtonItem() ? top->leftBarButtonItem()->view() : nullptr;
        // The item's own left button wins over the back button. The label comes from the item
        // below: the title of its back button item if it has one, else its own title, else the
        // localized "Back". Only the title of that back button item is used here, as a press runs
        // the action set below.
        if (!left && backItem()) {
            UINavigationItem* back = backItem();
            std::string title = back->backBarButtonItem() ? back->backBarButtonItem()->title() : back->title();
            if (!m_backButton) {
                // The bar owns the button and the button owns this action, so a strong reference
                // would form a cycle and keep the bar alive. The RefPtr holds the bar only during
                // the pop.
                WeakPtr<UINavigationBar> weakThis { this };
                m_backButton = makeRef<UIBarButtonItem>(std::string(), UIBarButtonItemStyle::Bordered, [weakThis](UIBarButtonItem&) {
                    if (RefPtr bar = weakThis.get())
                        bar->popNavigationItem(true);
                });
            }
            m_backButton->setTitle(title.empty() ? NSLocalizedString("Back") : title);
            left = m_backButton->view();
            if (auto* button = dynamic_cast<UIBarButtonItemView*>(left))
                button->setPointedLeft(true);
        }
        UIView* right = top->rightBarButtonItem() ? top->rightBarButtonItem()->view() : nullptr;
        for (UIView* view : { left, right }) {
            if (!view)
                continue;
            m_itemViews.push_back(*view);
            addSubview(*view);
        }
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void UINavigationBar::layoutSubviews()
{
    UINavigationItem* top = topItem();
    if (!top)
        return;
    CGRect bounds = this->bounds();
    UIView* right = top->rightBarButtonItem() ? top->rightBarButtonItem()->view() : nullptr;
    for (auto& view : m_itemViews) {
        CGSize size = UIBarButtonItemView::sizeOnBar(view);
        // Anything that is not the right button's view goes to the left end. On a bar 320 wide, a
        // right button 50 wide starts at 320 - 5 - 50 = 265.
        CGFloat x = view.ptr() == right ? bounds.size.width - edgePadding - size.width : edgePadding;
        view->setFrame(CGRectMake(std::round(x), std::round((bounds.size.height - size.height) / 2), size.width, size.height));
    }
}

CGRect UINavigationBar::titleRect() const
{
    UINavigationItem* top = topItem();
    if (!top || top->title().empty())
        return CGRectZero;
    CGRect bounds = this->bounds();
    const UIFont& font = UIBarAppearance::navigationTitleFont();
    CGFloat left = edgePadding;
    CGFloat right = bounds.size.width - edgePadding;
    UIView* rightView = top->rightBarButtonItem() ? top->rightBarButtonItem()->view() : nullptr;
    // Reads the frames layoutSubviews() gave the buttons, so the result is current only after
    // layout.
    for (auto& view : m_itemViews) {
        CGRect frame = view->frame();
        if (view.ptr() == rightView)
            right = std::min(right, CGRectGetMinX(frame) - titleGap);
        else
            left = std::max(left, CGRectGetMaxX(frame) + titleGap);
    }
    CGSize size = sizeWithFont(top->title(), font, std::max<CGFloat>(0, right - left), UILineBreakMode::TailTruncation);
    // Centred on the bar, unless a button is in the way.
    CGFloat x = std::round((bounds.size.width - size.width) / 2);
    // On a bar 320 wide with a left button ending at 65, left is 73 and right is 315. A title 200
    // wide would be centred at 60, so it moves to 73. The inner max() keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow.
    x = std::clamp(x, left, std::max(left, right - size.width));
    return CGRectMake(x, std::round((bounds.size.height - size.height) / 2), size.width, size.height);
}

bool UINavigationBar::showsTextWhole() const
{
    UINavigationItem* top = topItem();
    if (!top || top->title().empty())
        return true;
    // Compares the title's width in practically unlimited room with the width it gets after
    // truncation.
    return sizeWithFont(top->title(), UIBarAppearance::navigationTitleFont(), 1e6f, UILineBreakMode::Clip).width <= titleRect().size.width;
}

void UINavigationBar::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    CGColor tint = UIBarAppearance::tintOfBar(this);
    UIBarAppearance::drawBar(*context, bounds(), tint, UIBarAppearance::Edge::Bottom);
    if (UINavigationItem* top = topItem()) {
        CGRect rect = titleRect();
        // Drawn after the bar so that it lies on top; the negative inset widens the rectangle by
        // one point on each side.
        UIBarAppearance::drawTitle(*context, top->title(), UIBarAppearance::navigationTitleFont(), CGRectInset(rect, -1, 0), UIGradientFill::shade(tint, -0.55f));
    }
}

void UINavigationBar::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UINavigationBar, UIView>()
        .elementName("navigationBar")
        .attribute("tintColor", colorAttribute(&UINavigationBar::setTintColor))
        .children([](UINavigationBar& bar, NSObject& child) -> Result {
            auto* item = dynamic_cast<UINavigationItem*>(&child);
            if (!item)
                return NSFailure { "a navigation bar holds only navigation items" };
            // Children are pushed in file order, so the last one listed becomes the top item.
            bar.pushNavigationItem(*item, false);
            return NSResult<void>::success();
        })
        .registerClass();
}
