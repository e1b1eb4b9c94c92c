#include "Platform/UIKit/UIBarButtonItem.h"

#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIImage.h"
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
    m_width = std::max<CGFloat>(0, width);
    changed();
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
    Ref protectedThis { *this };
    Action action = m_action;
    action(*this);
}

UIView* UIBarButtonItem::view()
{
    if (m_customView)
        return m_customView.get();
    if (m_systemItem)
        return nullptr;
    if (!m_buttonView)
        m_buttonView = makeRef<UIBarButtonItemView>(*this);
    return m_buttonView.get();
}
