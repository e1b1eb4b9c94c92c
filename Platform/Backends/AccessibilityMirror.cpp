/*
 * Describes what a window shows as a flat list of buttons, headings and texts, and writes such a
 * list as JSON. Collector walks the view tree depth first, parents before children, and carries
 * down the rectangle that is still visible. It stops at controls and table cells, which become one
 * element each. Afterwards describe drops the texts that merely repeat the button they lie on.
 */
#include "Platform/Backends/AccessibilityMirror.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITableViewCell.h"
#include "Platform/UIKit/UITableViewSectionHeader.h"
#include "Platform/UIKit/UIView.h"

#include <algorithm>

namespace {

using Element = AccessibilityMirror::Element;
using Role = AccessibilityMirror::Role;

// Views fainter than this are left out together with their subviews.
constexpr CGFloat invisibleAlpha = 0.01f;

CGPoint middle(const CGRect& rect)
{
    return CGPointMake(CGRectGetMidX(rect), CGRectGetMidY(rect));
}

// The accessibility label wins over the visible title. A bar item's view takes both from its item;
// other views use their own label, and a UIButton then falls back on its current title. An empty
// answer makes addButton leave the view out.
std::string buttonLabel(const UIView& view)
{
    if (auto* itemView = dynamic_cast<const UIBarButtonItemView*>(&view)) {
        const UIBarButtonItem* item = itemView->item();
        if (!item)
            return {};
        return item->accessibilityLabel().empty() ? item->title() : item->accessibilityLabel();
    }
    if (!view.accessibilityLabel().empty())
        return view.accessibilityLabel();
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentTitle();
    return {};
}

// The texts of a list row, which a screen reader reads as the row's one label.
void collectTexts(const UIView& view, std::string& texts)
{
    if (view.isHidden() || view.alpha() < invisibleAlpha)
        return;
    // Texts are joined by single spaces in subview order: labels "Plate" and "12" give "Plate 12".
    // Clipping is not looked at, so a row scrolled partly out of sight keeps its whole label.
    if (auto* label = dynamic_cast<const UILabel*>(&view); label && !label->text().empty())
        texts += (texts.empty() ? "" : " ") + label->text();
    for (const auto& subview : view.subviews())
        collectTexts(subview, texts);
}

class Collector {
public:
    std::vector<Element> elements;

    // The visible rectangle and the frames are in window coordinates, so they can be intersected
    // at any depth.
    void visit(const UIView& view, const CGRect& visible)
    {
        if (view.isHidden() || view.alpha() < invisibleAlpha || view.accessibilityElementsHidden())
            return;
        CGRect frame = view.convertRectToView(view.bounds(), nullptr);
        CGRect shown = CGRectIntersection(frame, visible);
        // The walk ends at a button even when it is out of sight; otherwise its inner labels would
        // be listed again as separate texts.
        if (isButton(view)) {
            if (!CGRectIsEmpty(shown))
                addButton(view, shown);
            return;
        }
        if (!CGRectIsEmpty(shown))
            addOwnElement(view, shown);
        // Only a clipping view narrows the area for its subviews. A view that does not clip may
        // itself be out of sight and still have visible subviews, so the walk goes on through it.
        CGRect visibleInside = view.clipsToBounds() ? shown : visible;
        if (view.clipsToBounds() && CGRectIsEmpty(visibleInside))
            return;
        for (const auto& subview : view.subviews())
            visit(subview, visibleInside);
    }

private:
    static bool isButton(const UIView& view)
    {
        return dynamic_cast<const UIControl*>(&view) || dynamic_cast<const UITableViewCell*>(&view);
    }

    void addButton(const UIView& view, const CGRect& shown)
    {
        std::string label;
        if (dynamic_cast<const UITableViewCell*>(&view))
            collectTexts(view, label);
        else
            label = buttonLabel(view);
        // A control that says nothing (a bar's space, a plain picture) is no button to find.
        if (label.empty())
            return;
        auto* control = dynamic_cast<const UIControl*>(&view);
        // Views that are not controls, as a table cell may be, have no enabled state to ask for
        // and count as enabled.
        elements.push_back({ Role::Button, 0, label, shown, !control || control->isEnabled() });
    }

    // Adds at most one element for the view itself: a bar's title is a level 1 heading, a section
    // header's a level 2 heading. The returns end only this step; visit still goes on to the
    // subviews.
    void addOwnElement(const UIView& view, const CGRect& shown)
    {
        if (auto* bar = dynamic_cast<const UINavigationBar*>(&view)) {
            if (UINavigationItem* top = bar->topItem(); top && !top->title().empty())
                elements.push_back({ Role::Heading, 1, top->title(), shown, true });
            return;
        }
        if (auto* header = dynamic_cast<const UITableViewSectionHeader*>(&view)) {
            if (!header->title().empty())
                elements.push_back({ Role::Heading, 2, header->title(), shown, true });
            return;
        }
        auto* label = dynamic_cast<const UILabel*>(&view);
        if (!label || label->text().empty())
            return;
        // The traits are a set of bits, so a label can be a header and have other traits too.
        // Plain text gets level 0, which json does not write.
        bool isTitle = view.accessibilityTraits() & UIAccessibilityTraitHeader;
        elements.push_back({ isTitle ? Role::Heading : Role::Text, isTitle ? 1 : 0, label->text(), shown, true });
    }
};

const char* roleName(Role role)
{
    switch (role) {
    case Role::Button:
        return "button";
    case Role::Heading:
        return "heading";
    case Role::Text:
        break;
    }
    // Text leaves the switch by break, so this line also answers for a value outside the
    // enumeration.
    return "text";
}

} // namespace

std::vector<Element> AccessibilityMirror::describe(const UIView& window)
{
    Collector collector;
    // The walk starts with the window's own area, so whatever lies wholly outside it is left out.
    collector.visit(window, window.convertRectToView(window.bounds(), nullptr));
    // A caption under a button that says what the button says would be read twice.
    std::vector<Element>& elements = collector.elements;
    std::erase_if(elements, [&](const Element& text) {
        // Both the label and the place must match. With a button "Start" at (10, 10) of 100 by 40,
        // a text "Start" whose middle is (60, 30) goes, while one whose middle is (60, 70) stays.
        return text.role == Role::Text && std::any_of(elements.begin(), elements.end(), [&](const Element& button) {
            return button.role == Role::Button && button.label == text.label && CGRectContainsPoint(button.frame, middle(text.frame));
        });
    });
    // The name is a reference into the collector, so without the move the list would be copied.
    return std::move(elements);
}

ScriptJSON::Value AccessibilityMirror::json(const std::vector<Element>& elements)
{
    ScriptJSON::Value list = ScriptJSON::Value::array();
    for (const Element& element : elements) {
        ScriptJSON::Value node = ScriptJSON::Value::object();
        node["role"] = roleName(element.role);
        node["label"] = element.label;
        node["frame"] = ScriptJSON::rect(element.frame);
        node["enabled"] = element.enabled;
        // Readers of the JSON must expect the level to be absent for buttons and texts.
        if (element.role == Role::Heading)
            node["level"] = element.headingLevel;
        list.push_back(std::move(node));
    }
    return list;
}

