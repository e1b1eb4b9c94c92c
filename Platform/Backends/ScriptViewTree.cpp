/*
 * Describes a view and everything below it as nested JSON objects. describe writes the fields
 * common to all views, then tries the view against the UIKit classes it knows and adds what each
 * one shows, and last calls itself for the subviews. Navigation bars and toolbars also list their
 * items through describeItems. Hidden views are described too, with their hidden field set.
 */
#include "Platform/Backends/ScriptViewTree.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIScrollView.h"
#include "Platform/UIKit/UITableViewSectionHeader.h"
#include "Platform/UIKit/UIToolbar.h"
#include "Platform/UIKit/UIView.h"

namespace {

// A null target stands for the window's coordinates, so that nodes at different depths can be
// compared with each other and with the points of touches.
CGRect windowFrameOf(const UIView& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

// Null tells a reader that there is no text, where "" would look like a text.
ScriptJSON::Value textOrNull(const std::string& text)
{
    if (text.empty())
        return nullptr;
    return text;
}

ScriptJSON::Value imageName(const UIImage* image)
{
    if (!image)
        return nullptr;
    return image->resourceName();
}

// A bar's item: what it is, what it shows and where (nothing for a space, which shows nothing).
ScriptJSON::Value describeItem(UIBarButtonItem& item)
{
    ScriptJSON::Value node = ScriptJSON::Value::object();
    auto systemItem = item.systemItem();
    // The order decides: a space is named as one before the custom view is looked at, and what is
    // left is a button.
    node["kind"] = systemItem == UIBarButtonSystemItem::FlexibleSpace ? "flexibleSpace"
        : systemItem == UIBarButtonSystemItem::FixedSpace            ? "fixedSpace"
        : item.customView()                                           ? "custom"
                                                                      : "button";
    node["title"] = textOrNull(item.title());
    node["label"] = textOrNull(item.accessibilityLabel());
    node["image"] = imageName(item.image());
    node["enabled"] = item.isEnabled();
    // A space is not asked for its view. An item whose view is not in a window gets null, as it
    // has no place there to report.
    UIView* view = item.isSpace() ? nullptr : item.view();
    node["windowFrame"] = view && view->window() ? ScriptJSON::rect(windowFrameOf(*view)) : ScriptJSON::Value(nullptr);
    return node;
}

ScriptJSON::Value describeItems(const std::vector<UIBarButtonItem*>& items)
{
    ScriptJSON::Value nodes = ScriptJSON::Value::array();
    for (UIBarButtonItem* item : items) {
        // Missing items are left out, so a bar without a right item gives a shorter list and not a
        // null entry.
        if (item)
            nodes.push_back(describeItem(*item));
    }
    return nodes;
}

} // namespace

ScriptJSON::Value ScriptViewTree::describe(const UIView& view)
{
    ScriptJSON::Value node = ScriptJSON::Value::object();
    node["class"] = view.className();
    node["frame"] = ScriptJSON::rect(view.frame());
    node["windowFrame"] = ScriptJSON::rect(windowFrameOf(view));
    node["alpha"] = ScriptJSON::number(view.alpha());
    node["hidden"] = view.isHidden();
    node["interactive"] = view.isUserInteractionEnabled();
    // Only when it happens, so that a layout's author can look for it.
    if (!view.showsTextWhole())
        node["cut"] = true;
    // The class tests from here on are separate and not one else-if chain, so a view that matches
    // several classes gets the fields of each. A field written twice keeps its first place and
    // takes the later value.
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        node["text"] = label->text();
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        node["title"] = textOrNull(button->currentTitle());
        node["image"] = imageName(button->currentImage());
    }
    if (auto* itemView = dynamic_cast<const UIBarButtonItemView*>(&view); itemView && itemView->item()) {
        node["title"] = textOrNull(itemView->item()->title());
        node["image"] = imageName(itemView->item()->image());
    }
    if (auto* bar = dynamic_cast<const UINavigationBar*>(&view)) {
        UINavigationItem* top = bar->topItem();
        node["title"] = top ? textOrNull(top->title()) : ScriptJSON::Value(nullptr);
        // The top item's own left button takes the place of the back button; with neither,
        // describeItems drops the null.
        UIBarButtonItem* left = top ? top->leftBarButtonItem() : nullptr;
        node["items"] = describeItems({ left ? left : bar->backButtonItem(), top ? top->rightBarButtonItem() : nullptr });
    }
    if (auto* toolbar = dynamic_cast<const UIToolbar*>(&view)) {
        std::vector<UIBarButtonItem*> items;
        for (auto& item : toolbar->items())
            items.push_back(item.ptr());
        node["items"] = describeItems(items);
    }
    if (auto* header = dynamic_cast<const UITableViewSectionHeader*>(&view))
        node["title"] = header->title();
    // The item's label comes before the view's own. With both empty the field is left out, unlike
    // in describeItem, which writes null.
    if (auto* itemView = dynamic_cast<const UIBarButtonItemView*>(&view); itemView && itemView->item() && !itemView->item()->accessibilityLabel().empty())
        node["label"] = itemView->item()->accessibilityLabel();
    else if (!view.accessibilityLabel().empty())
        node["label"] = view.accessibilityLabel();
    if (auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        node["image"] = imageName(imageView->image());
        node["highlighted"] = imageView->isHighlighted();
    }
    if (auto* scrollView = dynamic_cast<const UIScrollView*>(&view)) {
        node["contentOffset"] = ScriptJSON::Value::array({ ScriptJSON::number(scrollView->contentOffset().x), ScriptJSON::number(scrollView->contentOffset().y) });
        node["contentSize"] = ScriptJSON::Value::array({ ScriptJSON::number(scrollView->contentSize().width), ScriptJSON::number(scrollView->contentSize().height) });
    }
    ScriptJSON::Value subviews = ScriptJSON::Value::array();
    for (auto& subview : view.subviews())
        subviews.push_back(describe(subview));
    // Written last, so that a node's own fields are read before the nested ones.
    node["subviews"] = std::move(subviews);
    return node;
}
