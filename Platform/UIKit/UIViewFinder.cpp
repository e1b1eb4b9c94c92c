/*
 * Searches a view tree depth first for the view that shows a text and reports it with a point
 * inside its shown part. The search carries down the window area still visible, narrowed at each
 * clipping view, and tries subviews before the view itself.
 */
#include "Platform/UIKit/UIViewFinder.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIBarButtonItemView.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UILabel.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UITableViewSectionHeader.h"
#include "Platform/UIKit/UIView.h"

namespace {

// The alpha below which hit testing passes a view by.
constexpr CGFloat invisibleAlpha = 0.01f;

CGRect windowFrameOf(const UIView& view)
{
    return view.convertRectToView(view.bounds(), nullptr);
}

// Subviews are tried last to first because later ones lie in front. A view that doesn't clip
// leaves the area as it is, so a subview outside its frame can still be found.
std::optional<UIViewFinder::Found> findShowing(const UIView& view, const std::string& text, const CGRect& visible, UIViewFinder::Visibility visibility)
{
    if (visibility == UIViewFinder::Visibility::Visible && (view.isHidden() || view.alpha() < invisibleAlpha))
        return std::nullopt;
    CGRect frame = windowFrameOf(view);
    CGRect visibleInside = view.clipsToBounds() ? CGRectIntersection(visible, frame) : visible;
    const auto& subviews = view.subviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        if (auto found = findShowing(subview->get(), text, visibleInside, visibility))
            return found;
    }
    if (!UIViewFinder::shows(view, text))
        return std::nullopt;
    CGRect shown = CGRectIntersection(frame, visible);
    if (CGRectIsEmpty(shown)) {
        if (visibility == UIViewFinder::Visibility::Visible)
            return std::nullopt;
        // Reached only with EvenIfHidden: nothing of the view shows, so the centre of its whole
        // frame stands in. Otherwise a frame spanning y 0 to 40, clipped to start at 20, gives a
        // centre at y 30.
        shown = frame;
    }
    return UIViewFinder::Found { const_cast<UIView*>(&view), CGPointMake(CGRectGetMidX(shown), CGRectGetMidY(shown)) };
}

} // namespace

bool UIViewFinder::shows(const UIView& view, const std::string& text)
{
    if (view.accessibilityLabel() == text)
        return true;
    if (auto* label = dynamic_cast<const UILabel*>(&view))
        return label->text() == text;
    if (auto* button = dynamic_cast<const UIButton*>(&view))
        return button->currentTitle() == text;
    if (auto* itemView = dynamic_cast<const UIBarButtonItemView*>(&view)) {
        UIBarButtonItem* item = itemView->item();
        return item && (item->title() == text || item->accessibilityLabel() == text);
    }
    if (auto* bar = dynamic_cast<const UINavigationBar*>(&view))
        return bar->topItem() && bar->topItem()->title() == text;
    if (auto* header = dynamic_cast<const UITableViewSectionHeader*>(&view))
        return header->title() == text;
    return false;
}

std::optional<UIViewFinder::Found> UIViewFinder::viewShowing(const UIView& root, const std::string& text, Visibility visibility)
{
    // An empty text would equal the first empty label or title met.
    if (text.empty())
        return std::nullopt;
    return findShowing(root, text, windowFrameOf(root), visibility);
}
