#pragma once

#include "Platform/UIKit/UIView.h"

#include <vector>

class UIBarButtonItem;
class UIColor;

// A bar of buttons along the bottom of a screen. Its items stand left to right; flexible spaces
// share the width the others leave, fixed spaces and custom views keep their own width.
class UIToolbar : public UIView {
public:
    static constexpr CGFloat edgePadding = 6;
    static constexpr CGFloat itemGap = 8;

    explicit UIToolbar(const CGRect& frame = CGRectZero);
    ~UIToolbar() override;
    static void registerClass();

    const std::vector<Ref<UIBarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<Ref<UIBarButtonItem>>);
    UIColor* tintColor() const { return m_tintColor.get(); }
    void setTintColor(UIColor*);

    void layoutSubviews() override;
    void drawRect(const CGRect&) override;

private:
    std::vector<Ref<UIBarButtonItem>> m_items;
    RefPtr<UIColor> m_tintColor;
};
