#pragma once

#include "Platform/UIKit/UIView.h"

#include <functional>
#include <vector>

// The moments of a control's touch that can run actions; values as the platform numbers them.
using UIControlEvents = unsigned;
inline constexpr UIControlEvents UIControlEventTouchDown = 1 << 0;
inline constexpr UIControlEvents UIControlEventTouchDownRepeat = 1 << 1;
inline constexpr UIControlEvents UIControlEventTouchDragInside = 1 << 2;
inline constexpr UIControlEvents UIControlEventTouchDragOutside = 1 << 3;
inline constexpr UIControlEvents UIControlEventTouchDragEnter = 1 << 4;
inline constexpr UIControlEvents UIControlEventTouchDragExit = 1 << 5;
inline constexpr UIControlEvents UIControlEventTouchUpInside = 1 << 6;
inline constexpr UIControlEvents UIControlEventTouchUpOutside = 1 << 7;
inline constexpr UIControlEvents UIControlEventTouchCancel = 1 << 8;
inline constexpr UIControlEvents UIControlEventAllTouchEvents = 0x1ff;

using UIControlState = unsigned;
inline constexpr UIControlState UIControlStateNormal = 0;
inline constexpr UIControlState UIControlStateHighlighted = 1 << 0;
inline constexpr UIControlState UIControlStateDisabled = 1 << 1;
inline constexpr UIControlState UIControlStateSelected = 1 << 2;

// A view that turns its touches into actions sent to targets. A touch that began on the control
// is tracked until it ends: the control is highlighted while the finger is inside it, and the
// touch ends "up inside" or "up outside".
class UIControl : public UIView {
public:
    // An action receives the control that sent it.
    using Action = std::function<void(UIControl& sender)>;

    explicit UIControl(const CGRect& frame = CGRectZero);

    // The class's table in the class registry: its layout element and attributes.
    static void registerClass();

    // addTarget:action:forControlEvents: with a member function of the target, taking nothing or
    // the sender. The target is not retained.
    template<typename Target>
    void addTarget(Target* target, void (Target::*action)(), UIControlEvents events)
    {
        addAction(target, [target, action](UIControl&) { (target->*action)(); }, events);
    }
    template<typename Target, typename Sender>
    void addTarget(Target* target, void (Target::*action)(Sender*), UIControlEvents events)
    {
        addAction(target, [target, action](UIControl& sender) { (target->*action)(dynamic_cast<Sender*>(&sender)); }, events);
    }
    // An action named in a layout, or any other callable; `target` identifies it for removal.
    void addAction(const void* target, Action, UIControlEvents);
    // Removes every action of the target for these events (every target when null).
    void removeTarget(const void* target, UIControlEvents);
    // The events that have at least one action.
    UIControlEvents allControlEvents() const;
    // Runs the actions of the events, in the order they were added.
    void sendActionsForControlEvents(UIControlEvents);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool);
    UIControlState state() const;
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    UIView* hitTest(CGPoint, UIEvent*) override;
    void touchesBegan(const UITouchSet&, UIEvent*) override;
    void touchesMoved(const UITouchSet&, UIEvent*) override;
    void touchesEnded(const UITouchSet&, UIEvent*) override;
    void touchesCancelled(const UITouchSet&, UIEvent*) override;

private:
    struct Entry {
        const void* target;
        Action action;
        UIControlEvents events;
    };
    std::vector<Entry> m_actions;
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_tracking { false };
    bool m_touchInside { false };
};
