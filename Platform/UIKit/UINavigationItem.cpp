/*
 * Holds the title and bar buttons that a navigation bar shows for one screen. The setters store
 * the value and pass through changed(), which tells the bar the item is on, if there is one; the
 * bar then decides whether its display is affected. Layout files fill an item through the same
 * setters.
 */
#include "Platform/UIKit/UINavigationItem.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UINavigationBar.h"

UINavigationItem::UINavigationItem(std::string title)
    : m_title(std::move(title))
{
}

void UINavigationItem::setTitle(std::string title)
{
    // An unchanged title stops here and spares the bar rebuilding its buttons.
    if (title == m_title)
        return;
    m_title = std::move(title);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItem* item)
{
    m_leftBarButtonItem = item;
    changed();
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItem* item)
{
    m_rightBarButtonItem = item;
    changed();
}

void UINavigationItem::setBackBarButtonItem(UIBarButtonItem* item)
{
    m_backBarButtonItem = item;
    changed();
}

void UINavigationItem::changed()
{
    // Without a bar nothing needs telling: the bar reads the item's current values when it is
    // shown.
    if (m_navigationBar)
        m_navigationBar->itemDidChange(*this);
}

void UINavigationItem::registerClass()
{
    using Result = NSResult<void>;
    UIClassDescription<UINavigationItem>()
        .elementName("navigationItem")
        .attribute("title", [](UINavigationItem& item, const std::string& value, UILayoutContext& context) -> Result {
            item.setTitle(context.localizedText(value));
            return NSResult<void>::success();
        })
        // A button goes where its placement says: left unless told right or back.
        .children([](UINavigationItem& item, NSObject& child) -> Result {
            auto* button = dynamic_cast<UIBarButtonItem*>(&child);
            if (!button)
                return NSFailure { "a navigation item holds only bar button items" };
            const std::string& placement = button->layoutPlacement();
            // A placement other than "right" or "back" counts as left, here and in the assignment
            // below, so the two must stay in step. A second button without a placement is refused
            // rather than replacing the first.
            UIBarButtonItem* taken = placement == "right" ? item.rightBarButtonItem() : placement == "back" ? item.backBarButtonItem() : item.leftBarButtonItem();
            if (taken)
                return NSFailure { "a navigation item holds one bar button item on each side" };
            if (placement == "right")
                item.setRightBarButtonItem(button);
            else if (placement == "back")
                item.setBackBarButtonItem(button);
            else
                item.setLeftBarButtonItem(button);
            return NSResult<void>::success();
        })
        .registerClass();
}
