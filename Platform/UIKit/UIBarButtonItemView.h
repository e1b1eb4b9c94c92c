#pragma once

#include "Platform/UIKit/UIControl.h"

class UIBarButtonItem;

// Shows a bar button item that has no view of its own, in the look of the bar it is on, and sends
// the item's action when tapped.
class UIBarButtonItemView : public UIControl {
public:
    explicit UIBarButtonItemView(UIBarButtonItem&);

    UIBarButtonItem* item() const { return m_item; }
    void itemWentAway() { m_item = nullptr; }
    void itemDidChange();

    // A navigation bar's back button points to the left.
    bool isPointedLeft() const { return m_pointedLeft; }
    void setPointedLeft(bool);

    // The size the item takes on a bar.
    CGSize preferredSize() const;
    // The size an item's view takes on a bar: a bar button's preferred size, a custom view's own.
    static CGSize sizeOnBar(UIView&);

    void drawRect(const CGRect&) override;

private:
    void sendItemAction();

    UIBarButtonItem* m_item;
    bool m_pointedLeft { false };
};
