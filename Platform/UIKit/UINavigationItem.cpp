#include "Platform/UIKit/UINavigationItem.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UINavigationBar.h"

UINavigationItem::UINavigationItem(std::string title)
    : m_title(std::move(title))
{
}

void UINavigationItem::setTitle(std::string title)
{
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
    if (m_navigationBar)
        m_navigationBar->itemDidChange(*this);
}
