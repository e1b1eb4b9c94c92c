#pragma once

#include "Platform/UIKit/UIView.h"

#include <vector>

class UIBarButtonItem;
class UIColor;
class UINavigationItem;

// The bar along the top of a screen: the top item's title centred in bold white, its left and
// right buttons at the ends, and a back button to the item below when there is no left button.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat edgePadding = 5;

    explicit UINavigationBar(const CGRect& frame = CGRectZero);
    ~UINavigationBar() override;
    static void registerClass();

    const std::vector<Ref<UINavigationItem>>& items() const { return m_items; }
    void setItems(std::vector<Ref<UINavigationItem>>);
    void pushNavigationItem(UINavigationItem&, bool animated);
    // Nothing when the top item is the only one.
    RefPtr<UINavigationItem> popNavigationItem(bool animated);
    UINavigationItem* topItem() const;
    // The item below the top one.
    UINavigationItem* backItem() const;

    UIColor* tintColor() const { return m_tintColor.get(); }
    void setTintColor(UIColor*);

    // Where the title is drawn, in the bar's coordinates (empty without a title).
    CGRect titleRect() const;
    // The back button on screen, if any.
    UIBarButtonItem* backButtonItem() const;

    // A navigation item's title or buttons changed.
    void itemDidChange(UINavigationItem&);

    void layoutSubviews() override;
    void drawRect(const CGRect&) override;
    // The title fits between the bar's buttons.
    bool showsTextWhole() const override;

private:
    void showTopItem();
    void removeItemViews();

    std::vector<Ref<UINavigationItem>> m_items;
    RefPtr<UIColor> m_tintColor;
    RefPtr<UIBarButtonItem> m_backButton;
    std::vector<Ref<UIView>> m_itemViews;
};
