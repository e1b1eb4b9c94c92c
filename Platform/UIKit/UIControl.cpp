/*
 * Turns a view's touches into control events and runs the actions registered for them. A touch
 * sets the tracking, inside and highlighted flags first and sends its events last, so actions see
 * the control's new state. The flags also combine into the state that selects a control's
 * appearance. Layout files reach the same action list through the attributes registered at the
 * end.
 */
#include "Platform/UIKit/UIControl.h"

#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UITouchSet.h"

UIControl::UIControl(const CGRect& frame)
    : UIView(frame)
{
}

// An empty action or an empty event mask is ignored. Entries are not merged, so adding the same
// action twice runs it twice.
void UIControl::addAction(const void* target, Action action, UIControlEvents events)
{
    if (!action || !events)
        return;
    m_actions.push_back({ target, std::move(action), events });
}

void UIControl::removeTarget(const void* target, UIControlEvents events)
{
    for (auto& entry : m_actions) {
        // Only the given bits are cleared: an entry for touch down and touch up inside (0x41) that
        // loses touch up inside (0x40) stays for touch down (0x01).
        if (!target || entry.target == target)
            entry.events &= ~events;
    }
    std::erase_if(m_actions, [](const Entry& entry) { return !entry.events; });
}

UIControlEvents UIControl::allControlEvents() const
{
    UIControlEvents events = 0;
    for (const auto& entry : m_actions)
        events |= entry.events;
    return events;
}

void UIControl::sendActionsForControlEvents(UIControlEvents events)
{
    // An action may drop the last outside reference to this control; this one keeps it alive until
    // the loop ends.
    Ref protectedThis { *this };
    // An action may add or remove actions; run the ones there were when the event happened.
    std::vector<Action> actions;
    for (const auto& entry : m_actions) {
        // One shared bit is enough, and an entry that matches several of the sent events still
        // runs once per call.
        if (entry.events & events)
            actions.push_back(entry.action);
    }
    for (auto& action : actions)
        action(*this);
}

void UIControl::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

// The flags are independent bits, so a selected control under a finger reports 1 | 4 = 5, and
// normal is the absence of all three.
UIControlState UIControl::state() const
{
    UIControlState state = UIControlStateNormal;
    if (m_highlighted)
        state |= UIControlStateHighlighted;
    if (!m_enabled)
        state |= UIControlStateDisabled;
    if (m_selected)
        state |= UIControlStateSelected;
    return state;
}

UIView* UIControl::hitTest(CGPoint point, UIEvent* event)
{
    // A disabled control takes no touches; they go to what lies beneath it.
    if (!m_enabled)
        return nullptr;
    return UIView::hitTest(point, event);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent*)
{
    UITouch* touch = touches.anyObject();
    // While one touch is tracked, further touches that begin are ignored and send no second touch
    // down.
    if (!touch || m_tracking)
        return;
    Ref protectedThis { *this };
    m_tracking = true;
    m_touchInside = true;
    setHighlighted(true);
    UIControlEvents events = UIControlEventTouchDown;
    // A double tap's second touch sends both bits in one call (0x1 | 0x2 = 0x3), so an action
    // registered for both runs once.
    if (touch->tapCount() > 1)
        events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    if (!touch || !m_tracking)
        return;
    Ref protectedThis { *this };
    bool inside = pointInside(touch->locationInView(this), event);
    // Stores the new position and returns the old one, so that crossing the edge can be told from
    // staying on one side.
    bool wasInside = std::exchange(m_touchInside, inside);
    setHighlighted(inside);
    UIControlEvents events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // Enter and exit come in addition to the drag event: the move that leaves the control sends
    // 0x8 | 0x20 = 0x28, and the next one outside sends only 0x8.
    if (inside != wasInside)
        events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    UITouch* touch = touches.anyObject();
    if (!touch || !m_tracking)
        return;
    Ref protectedThis { *this };
    // Tested afresh at the touch's final location, since m_touchInside only tells where the last
    // move was.
    bool inside = pointInside(touch->locationInView(this), event);
    // Tracking ends before the actions run, so an action finds the control at rest and ready for a
    // new touch.
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet&, UIEvent*)
{
    // Without a tracked touch there is nothing to cancel, so a cancel that follows a normal end
    // sends no event.
    if (!m_tracking)
        return;
    Ref protectedThis { *this };
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

void UIControl::registerClass()
{
    using namespace UILayoutValues;
    // Each name becomes a layout attribute whose value lists the actions to run for that event.
    static constexpr std::pair<const char*, UIControlEvents> events[] = {
        { "touchDown", UIControlEventTouchDown },
        { "touchDownRepeat", UIControlEventTouchDownRepeat },
        { "touchDragInside", UIControlEventTouchDragInside },
        { "touchDragOutside", UIControlEventTouchDragOutside },
        { "touchDragEnter", UIControlEventTouchDragEnter },
        { "touchDragExit", UIControlEventTouchDragExit },
        { "touchUpInside", UIControlEventTouchUpInside },
        { "touchUpOutside", UIControlEventTouchUpOutside },
        { "touchCancel", UIControlEventTouchCancel },
    };
    UIClassDescription<UIControl, UIView> description;
    description.attribute("enabled", booleanAttribute(&UIControl::setEnabled))
        .attribute("selected", booleanAttribute(&UIControl::setSelected));
    for (const auto& [name, event] : events) {
        UIControlEvents controlEvents = event;
        description.attribute(name, [controlEvents](UIControl& control, const std::string& value, UILayoutContext& context) -> NSResult<void> {
            auto actionNames = words(value);
            if (actionNames.empty())
                return malformed(value, "the names of one or more actions");
            // Names are resolved against the layout's owner in the order written, which is also
            // the order in which they will run. An unknown name stops the loop with a failure,
            // after the names before it have been added.
            for (const auto& actionName : actionNames) {
                auto action = context.action(actionName);
                if (!action)
                    return NSFailure { "unknown action '" + actionName + "' of " + context.owner().className() };
                // The owner's address identifies the action, so removeTarget with that owner also
                // removes actions that came from a layout.
                control.addAction(&context.owner(), [action](UIControl& sender) { action(&sender); }, controlEvents);
            }
            return NSResult<void>::success();
        });
    }
    // Must come last, because it moves the finished table out of the description.
    description.registerClass();
}
