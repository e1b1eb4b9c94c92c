/*
 * Holds what a bar button shows and does, and passes changes on to the view that shows it. The
 * setters for visible properties end in changed(), which reaches a button view only after view()
 * has made one. The item holds a counted reference to that view while the view points back with a
 * plain pointer, so the destructor has to cut the link. A tap comes back from the view through
 * sendAction(), and registerClass() maps layout file attributes onto the same setters.
 */
#include "Platform/UIKit/UIBarButtonItem.h"

#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UIView.h"

UIBarButtonItem::UIBarButtonItem() = default;

UIBarButtonItem::UIBarButtonItem(std::string title, UIBarButtonItemStyle style, Action action)
    : m_title(std::move(title))
    , m_style(style)
    , m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(UIImage* image, UIBarButtonItemStyle style, Action action)
    : m_image(image)
    , m_style(style)
    , m_action(std::move(action))
{
}

UIBarButtonItem::UIBarButtonItem(UIView& customView)
    : m_customView(&customView)
{
}

UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem item, Action action)
    : m_systemItem(item)
    , m_action(std::move(action))
{
}

UIBarButtonItem::~UIBarButtonItem()
{
    // The view can outlive the item when something else still holds it. Its back pointer is
    // cleared first, so whatever runs during the removal already finds no item.
    if (m_buttonView) {
        m_buttonView->itemWentAway();
        m_buttonView->removeFromSuperview();
    }
}

void UIBarButtonItem::setTitle(std::string title)
{
    if (title == m_title)
        return;
    m_title = std::move(title);
    changed();
}

void UIBarButtonItem::setImage(UIImage* image)
{
    // Pictures are compared by identity, so a different object with the same pixels still counts
    // as a change.
    if (image == m_image.get())
        return;
    m_image = image;
    changed();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void UIBarButtonItem::setWidth(CGFloat width)
{
    // A negative width becomes 0, which for a button means its natural size.
    m_width = std::max<CGFloat>(0, width);
    changed();
    // changed() does not reach a custom view, so its bar is asked for a new layout here.
    if (m_customView && m_customView->superview())
        m_customView->superview()->setNeedsLayout();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed();
}

void UIBarButtonItem::setAccessibilityLabel(std::string label)
{
    m_accessibilityLabel = std::move(label);
    // An empty label is not passed on, which leaves a custom view's own label in place.
    if (m_customView && !m_accessibilityLabel.empty())
        m_customView->setAccessibilityLabel(m_accessibilityLabel);
    changed();
}

void UIBarButtonItem::changed()
{
    if (m_buttonView)
        m_buttonView->itemDidChange();
}

void UIBarButtonItem::sendAction()
{
    if (!m_action || !m_enabled)
        return;
    // The action may release the last reference to this item, or replace m_action through
    // setAction(). The extra reference and the copy keep both the item and the running function
    // alive until the call returns.
    Ref protectedThis { *this };
    Action action = m_action;
    action(*this);
}

UIView* UIBarButtonItem::view()
{
    // A custom view wins, a space has no view, and otherwise the button view is made on first
    // request and then reused, so repeated calls give the same view.
    if (m_customView)
        return m_customView.get();
    if (m_systemItem)
        return nullptr;
    if (!m_buttonView)
        m_buttonView = makeRef<UIBarButtonItemView>(*this);
    return m_buttonView.get();
}

void UIBarButtonItem::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    UIClassDescription<UIBarButtonItem>()
        .elementName("barButtonItem")
        .attribute("title", [](UIBarButtonItem& item, const std::string& value, UILayoutContext& context) -> Result {
            item.setTitle(context.localizedText(value));
            return NSResult<void>::success();
        })
        .attribute("image", [](UIBarButtonItem& item, const std::string& value, UILayoutContext& context) -> Result {
            RefPtr image = context.image(value);
            // A missing picture is reported as a failure and the item keeps the image it had.
            if (!image)
                return NSFailure { "no picture named '" + value + "'" };
            item.setImage(image.get());
            return NSResult<void>::success();
        })
        .attribute("style", [](UIBarButtonItem& item, const std::string& value, UILayoutContext&) -> Result {
            if (value == "plain")
                item.setStyle(UIBarButtonItemStyle::Plain);
            else if (value == "bordered")
                item.setStyle(UIBarButtonItemStyle::Bordered);
            else if (value == "done")
                item.setStyle(UIBarButtonItemStyle::Done);
            else
                return malformed(value, "plain, bordered or done");
            return NSResult<void>::success();
        })
        .attribute("systemItem", [](UIBarButtonItem& item, const std::string& value, UILayoutContext&) -> Result {
            // Written directly to the member, as there is no setter: the kind of space is
            // otherwise fixed by the constructor.
            if (value == "flexibleSpace")
                item.m_systemItem = UIBarButtonSystemItem::FlexibleSpace;
            else if (value == "fixedSpace")
                item.m_systemItem = UIBarButtonSystemItem::FixedSpace;
            else
                return malformed(value, "flexibleSpace or fixedSpace");
            return NSResult<void>::success();
        })
        .attribute("width", [](UIBarButtonItem& item, const std::string& value, UILayoutContext&) -> Result {
            auto width = number(value);
            // setWidth() would turn a negative width into 0 without a word; here it is refused so
            // that the mistake in the layout is reported.
            if (!width || *width < 0)
                return malformed(value, "a width of 0 or more");
            item.setWidth(*width);
            return NSResult<void>::success();
        })
        .attribute("enabled", booleanAttribute(&UIBarButtonItem::setEnabled))
        .attribute("accessibilityLabel", [](UIBarButtonItem& item, const std::string& value, UILayoutContext& context) -> Result {
            item.setAccessibilityLabel(context.localizedText(value));
            return NSResult<void>::success();
        })
        .attribute("placement", [](UIBarButtonItem& item, const std::string& value, UILayoutContext&) -> Result {
            // The placement is only checked and stored here; nothing in the item acts on it.
            if (value != "left" && value != "right" && value != "back")
                return malformed(value, "left, right or back");
            item.setLayoutPlacement(value);
            return NSResult<void>::success();
        })
        .attribute("action", [](UIBarButtonItem& item, const std::string& value, UILayoutContext& context) -> Result {
            // The name is resolved while the layout is being read, so an unknown action fails then
            // and not at the first tap. The handler keeps its own copy of the result.
            auto action = context.action(value);
            if (!action)
                return NSFailure { "unknown action '" + value + "' of " + context.owner().className() };
            item.setAction([action](UIBarButtonItem& sender) { action(&sender); });
            return NSResult<void>::success();
        })
        .children([](UIBarButtonItem& item, NSObject& child) -> Result {
            auto* view = dynamic_cast<UIView*>(&child);
            if (!view)
                return NSFailure { "a bar button item holds only its custom view" };
            // Refuses a second child as well as a child of a space, since view() could show only
            // one of them.
            if (item.m_customView || item.m_systemItem)
                return NSFailure { "a bar button item holds one custom view, and a space none" };
            item.m_customView = view;
            // Covers a label set before the child arrived; one set later reaches the view through
            // setAccessibilityLabel().
            if (!item.m_accessibilityLabel.empty())
                view->setAccessibilityLabel(item.m_accessibilityLabel);
            return NSResult<void>::success();
        })
        .registerClass();
}
