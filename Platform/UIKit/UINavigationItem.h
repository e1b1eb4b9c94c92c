#pragma once

#include "Platform/Foundation/NSObject.h"

#include <string>

class UIBarButtonItem;
class UINavigationBar;

// What a navigation bar shows for one screen: its title and the buttons on either side; the
// back item is what the bar shows on the screen above to come back here.
class UINavigationItem : public NSObject {
public:
    explicit UINavigationItem(std::string title = {});
    static void registerClass();

    const std::string& title() const { return m_title; }
    void setTitle(std::string);
    UIBarButtonItem* leftBarButtonItem() const { return m_leftBarButtonItem.get(); }
    void setLeftBarButtonItem(UIBarButtonItem*);
    UIBarButtonItem* rightBarButtonItem() const { return m_rightBarButtonItem.get(); }
    void setRightBarButtonItem(UIBarButtonItem*);
    UIBarButtonItem* backBarButtonItem() const { return m_backBarButtonItem.get(); }
    void setBackBarButtonItem(UIBarButtonItem*);

    // The bar that shows the item; set by the bar.
    UINavigationBar* navigationBar() const { return m_navigationBar; }
    void setNavigationBar(UINavigationBar* bar) { m_navigationBar = bar; }

private:
    void changed();

    std::string m_title;
    RefPtr<UIBarButtonItem> m_leftBarButtonItem;
    RefPtr<UIBarButtonItem> m_rightBarButtonItem;
    RefPtr<UIBarButtonItem> m_backBarButtonItem;
    UINavigationBar* m_navigationBar { nullptr };
};
