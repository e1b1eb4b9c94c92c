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

constexpr CGFloat invisibleAlpha = 0.01f;

CGRect windowFrameOf(const UIView& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

bool shows(const UIView& view, const std::string& text)
{
    if (view.accessibilityLabel() == text)
        return true;
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text() == text;
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentTitle() == text;
    if (auto* barButton = dynamic_cast<const UIBarButtonItemView*>(&view))
        return barButton->item() && barButton->item()->title() == text;
    return false;
}

ScriptJSON::Value imageName(const UIImage* image)
{
    if (!image)
        return nullptr;
    return image->resourceName();
}

std::optional<CGPoint> findShowing(const UIView& view, const std::string& text, const CGRect& visible)
{
    if (view.isHidden() || view.alpha() < invisibleAlpha)
        return std::nullopt;
    CGRect frame = windowFrameOf(view);
    CGRect visibleInside = view.clipsToBounds() ? CGRectIntersection(visible, frame) : visible;
    const auto& subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (auto center = findShowing(subview->get(), text, visibleInside))
            return center;
    }
    if (!shows(view, text))
        return std::nullopt;
    CGRect shown = CGRectIntersection(frame, visible);
    if (CGRectIsEmpty(shown))
        return std::nullopt;
    return CGPointMake(CGRectGetMidX(shown), CGRectGetMidY(shown));
}

ScriptJSON::Value optionalText(const std::string& text)
{
    return text.empty() ? ScriptJSON::Value(nullptr) : ScriptJSON::Value(text);
}

// A bar's item: what it is, what it shows and where.
ScriptJSON::Value describeItem(UIBarButtonItem* item)
{
    if (!item)
        return nullptr;
    ScriptJSON::Value node = ScriptJSON::Value::object();
    auto systemItem = item->systemItem();
    node["kind"] = systemItem == UIBarButtonSystemItem::FlexibleSpace ? "flexibleSpace"
        : systemItem == UIBarButtonSystemItem::FixedSpace            ? "fixedSpace"
        : item->customView()                                          ? "custom"
                                                                      : "button";
    node["title"] = optionalText(item->title());
    node["label"] = optionalText(item->accessibilityLabel());
    node["image"] = imageName(item->image());
    node["enabled"] = item->isEnabled();
    UIView* shown = item->view();
    node["windowFrame"] = shown && shown->superview() ? ScriptJSON::rect(windowFrameOf(*shown)) : ScriptJSON::Value(nullptr);
    return node;
}

ScriptJSON::Value describeNavigationItem(UINavigationItem& item)
{
    ScriptJSON::Value node = ScriptJSON::Value::object();
    node["title"] = item.title();
    node["leftBarButtonItem"] = describeItem(item.leftBarButtonItem());
    node["rightBarButtonItem"] = describeItem(item.rightBarButtonItem());
    node["backBarButtonItem"] = describeItem(item.backBarButtonItem());
    return node;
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
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        node["text"] = label->text();
    if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        std::string title = button->currentTitle();
        node["title"] = title.empty() ? ScriptJSON::Value(nullptr) : ScriptJSON::Value(title);
        node["image"] = imageName(button->currentImage());
    }
    if (!view.accessibilityLabel().empty())
        node["label"] = view.accessibilityLabel();
    if (auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        node["image"] = imageName(imageView->image());
        node["highlighted"] = imageView->isHighlighted();
    }
    if (auto* scrollView = dynamic_cast<const UIScrollView*>(&view)) {
        node["contentOffset"] = ScriptJSON::Value::array({ ScriptJSON::number(scrollView->contentOffset().x), ScriptJSON::number(scrollView->contentOffset().y) });
        node["contentSize"] = ScriptJSON::Value::array({ ScriptJSON::number(scrollView->contentSize().width), ScriptJSON::number(scrollView->contentSize().height) });
    }
    if (auto* toolbar = dynamic_cast<const UIToolbar*>(&view)) {
        ScriptJSON::Value items = ScriptJSON::Value::array();
        for (auto& item : toolbar->items())
            items.push_back(describeItem(item.ptr()));
        node["items"] = std::move(items);
    }
    if (auto* navigationBar = dynamic_cast<const UINavigationBar*>(&view)) {
        ScriptJSON::Value items = ScriptJSON::Value::array();
        for (auto& item : navigationBar->items())
            items.push_back(describeNavigationItem(item));
        node["items"] = std::move(items);
        node["backButton"] = describeItem(navigationBar->backButtonItem());
    }
    if (auto* barButton = dynamic_cast<const UIBarButtonItemView*>(&view); barButton && barButton->item()) {
        node["title"] = optionalText(barButton->item()->title());
        node["image"] = imageName(barButton->item()->image());
    }
    if (auto* header = dynamic_cast<const UITableViewSectionHeader*>(&view))
        node["title"] = header->title();
    ScriptJSON::Value subviews = ScriptJSON::Value::array();
    for (auto& subview : view.subviews())
        subviews.push_back(describe(subview));
    node["subviews"] = std::move(subviews);
    return node;
}

std::optional<CGPoint> ScriptViewTree::centerOfViewShowing(const UIView& root, const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    return findShowing(root, text, windowFrameOf(root));
}
