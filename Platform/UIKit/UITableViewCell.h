#pragma once

#include "Platform/CoreGraphics/CGColor.h"
#include "Platform/UIKit/UIView.h"

#include <string>

enum class UITableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator = 1,
};

// One row of a table: a white row with a thin line at its bottom, the content view where the
// row's own views go, and the accessory on the right. Selected or highlighted, the row turns blue.
class UITableViewCell : public UIView {
public:
    static constexpr CGFloat separatorHeight = 1;
    static constexpr CGColor separatorColor { 0.878f, 0.878f, 0.878f, 1 };
    // The width the disclosure indicator takes from the right of the row.
    static constexpr CGFloat disclosureWidth = 30;

    // initWithFrame:reuseIdentifier:
    UITableViewCell(const CGRect& frame, std::string reuseIdentifier);

    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    // The row above the separator, left of the accessory.
    UIView& contentView() const { return m_contentView; }

    UITableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);

    void layoutSubviews() override;
    void drawRect(const CGRect&) override;

private:
    void drawDisclosureIndicator(CGContext&, bool lit) const;

    std::string m_reuseIdentifier;
    Ref<UIView> m_contentView;
    UITableViewCellAccessoryType m_accessoryType { UITableViewCellAccessoryType::None };
    bool m_selected { false };
    bool m_highlighted { false };
};
