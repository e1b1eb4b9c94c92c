#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <functional>
#include <optional>
#include <string>

class UIBarButtonItemView;
class UIImage;
class UIView;

enum class UIBarButtonItemStyle {
    // A glyph or a title straight on the bar.
    Plain = 0,
    // In a raised frame of the bar's colour.
    Bordered = 1,
    // Bordered, in the colour of a confirming button.
    Done = 2,
};

// The system's own items, numbered as the platform numbers them.
enum class UIBarButtonSystemItem {
    // Shares the width a toolbar has left with the other flexible spaces.
    FlexibleSpace = 5,
    // As wide as the item's width.
    FixedSpace = 6,
};

// A button of a toolbar or a navigation bar: a title, a picture or a view of its own, or a space.
// The bar shows it through the item's view; a tap on it sends the item's action.
class UIBarButtonItem : public NSObject {
public:
    using Action = std::function<void(UIBarButtonItem& sender)>;
    // target/action: a member function of the target (not retained), taking nothing or the sender.
    template<typename Target>
    static Action action(Target* target, void (Target::*method)())
    {
        return [target, method](UIBarButtonItem&) { (target->*method)(); };
    }
    template<typename Target, typename Sender>
    static Action action(Target* target, void (Target::*method)(Sender*))
    {
        return [target, method](UIBarButtonItem& sender) { (target->*method)(dynamic_cast<Sender*>(&sender)); };
    }

    // init: a plain item without title or picture.
    UIBarButtonItem();
    // initWithTitle:style:target:action:
    UIBarButtonItem(std::string title, UIBarButtonItemStyle, Action = {});
    // initWithImage:style:target:action:
    UIBarButtonItem(UIImage*, UIBarButtonItemStyle, Action = {});
    // initWithCustomView: the item owns the view and shows it at its own size.
    explicit UIBarButtonItem(UIView& customView);
    // initWithBarButtonSystemItem:target:action:
    explicit UIBarButtonItem(UIBarButtonSystemItem, Action = {});
    ~UIBarButtonItem() override;
    static void registerClass();

    const std::string& title() const { return m_title; }
    void setTitle(std::string);
    UIImage* image() const { return m_image.get(); }
    void setImage(UIImage*);
    UIBarButtonItemStyle style() const { return m_style; }
    void setStyle(UIBarButtonItemStyle);
    UIView* customView() const { return m_customView.get(); }
    std::optional<UIBarButtonSystemItem> systemItem() const { return m_systemItem; }
    bool isSpace() const { return m_systemItem.has_value(); }
    // The width of a fixed space (and of a button, when above 0).
    CGFloat width() const { return m_width; }
    void setWidth(CGFloat);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool);
    // What the script driver and assistive tools call the button; its title when empty.
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string);

    void setAction(Action action) { m_action = std::move(action); }
    bool hasAction() const { return static_cast<bool>(m_action); }
    void sendAction();

    // Where a layout file puts the item in a navigation item: "left", "right" or "back".
    const std::string& layoutPlacement() const { return m_layoutPlacement; }
    void setLayoutPlacement(std::string placement) { m_layoutPlacement = std::move(placement); }

    // The view that shows the item on a bar: the custom view, or a button drawn in the bar's
    // style; none for a space.
    UIView* view();

private:
    void changed();

    std::string m_title;
    RefPtr<UIImage> m_image;
    UIBarButtonItemStyle m_style { UIBarButtonItemStyle::Plain };
    RefPtr<UIView> m_customView;
    RefPtr<UIBarButtonItemView> m_buttonView;
    std::optional<UIBarButtonSystemItem> m_systemItem;
    CGFloat m_width { 0 };
    bool m_enabled { true };
    std::string m_accessibilityLabel;
    std::string m_layoutPlacement;
    Action m_action;
};
