/*
 * Implements the view tree on top of a matching tree of layers. The layer holds the geometry and
 * the look, while the view holds its subviews, superview, resizing mask and layout flag. Changes
 * to the tree go through insertSubviewAt or detachFromSuperview, which keep both trees in step,
 * and windowChangedFrom then tells the moved subtree about a new window. Layout is deferred:
 * setNeedsLayout marks a view and notifies its window, and layoutIfNeeded walks down from a view
 * and lays out the marked ones.
 */
#include "Platform/UIKit/UIView.h"

#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"

#include <algorithm>

namespace {

constexpr CGFloat minimumHitAlpha = 0.01f;

}

UIView::UIView(const CGRect& frame)
    : m_layer(CALayer::layer())
{
    m_layer->setDelegate(this);
    m_layer->setFrame(frame);
}

UIView::~UIView()
{
    // Subviews that outlive this view leave its layer too, which an animation may still hold.
    for (auto& subview : m_subviews) {
        subview->m_superview = nullptr;
        subview->m_layer->removeFromSuperlayer();
    }
    // The layer may outlast the view, so it must not keep the view as its delegate.
    m_layer->setDelegate(nullptr);
}

void UIView::setFrame(const CGRect& frame)
{
    // The old size has to be read before the layer changes, since the subviews are resized by the
    // difference.
    CGSize oldSize = bounds().size;
    m_layer->setFrame(frame);
    resizeSubviews(oldSize);
}

// A change of origin alone shifts what is shown without resizing subviews or asking for layout,
// because resizeSubviews compares sizes only.
void UIView::setBounds(const CGRect& bounds)
{
    CGSize oldSize = this->bounds().size;
    m_layer->setBounds(bounds);
    resizeSubviews(oldSize);
}

void UIView::setCenter(CGPoint center)
{
    m_layer->setPosition(center);
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    m_layer->setAffineTransform(transform);
}

void UIView::setAlpha(CGFloat alpha)
{
    m_layer->setOpacity(alpha);
}

void UIView::setHidden(bool hidden)
{
    m_layer->setHidden(hidden);
}

void UIView::setBackgroundColor(UIColor* color)
{
    m_backgroundColor = color;
    m_layer->setBackgroundColor(color ? std::optional<CGColor>(color->cgColor()) : std::nullopt);
}

void UIView::setClipsToBounds(bool clips)
{
    m_layer->setMasksToBounds(clips);
}

namespace {

// One axis: the leading margin, the size and the trailing margin, of which the flexible ones
// share the change.
void autoresizeAxis(CGFloat& origin, CGFloat& size, CGFloat oldExtent, CGFloat change, bool leading, bool flexibleSize, bool trailing)
{
    // Taken before anything changes, so moving the origin does not affect the share computed for
    // the size. With origin 10 and size 80 in an extent of 100, the trailing margin is 10.
    CGFloat parts[3] = { origin, size, oldExtent - origin - size };
    bool flexible[3] = { leading, flexibleSize, trailing };
    CGFloat total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            total += std::max<CGFloat>(0, parts[i]);
            ++count;
        }
    }
    // With nothing flexible the origin and size stay, and the trailing margin takes up the change.
    if (!count)
        return;
    // Shares are in proportion to the parts. For 10, 80, 10 and a change of 50, two flexible
    // margins get 25 each and keep the view centred; a flexible size alone takes all 50 and
    // becomes 130. When the flexible parts are all zero they split the change evenly, so an empty
    // view in an empty parent can still grow. The trailing share is never stored, as it is what
    // remains.
    auto share = [&](int i) { return total > 0 ? change * std::max<CGFloat>(0, parts[i]) / total : change / static_cast<CGFloat>(count); };
    if (leading)
        origin += share(0);
    if (flexibleSize)
        size = std::max<CGFloat>(0, size + share(1));
}

}

CGRect UIView::autoresizedFrame(const CGRect& frame, UIViewAutoresizing mask, CGSize oldSuperviewSize, CGSize newSuperviewSize)
{
    CGRect result = frame;
    autoresizeAxis(result.origin.x, result.size.width, oldSuperviewSize.width, newSuperviewSize.width - oldSuperviewSize.width,
        mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth, mask & UIViewAutoresizingFlexibleRightMargin);
    autoresizeAxis(result.origin.y, result.size.height, oldSuperviewSize.height, newSuperviewSize.height - oldSuperviewSize.height,
        mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight, mask & UIViewAutoresizingFlexibleBottomMargin);
    return result;
}

void UIView::resizeSubviews(CGSize oldSize)
{
    CGSize newSize = bounds().size;
    // A mere move ends here and disturbs no subview.
    if (newSize == oldSize)
        return;
    setNeedsLayout();
    if (!m_autoresizesSubviews)
        return;
    for (auto& subview : m_subviews) {
        if (subview->m_autoresizingMask == UIViewAutoresizingNone)
            continue;
        CGRect frame = subview->frame();
        CGRect resized = autoresizedFrame(frame, subview->m_autoresizingMask, oldSize, newSize);
        // setFrame resizes the subview's own subviews in turn, so the change travels down the tree
        // as far as sizes keep changing.
        if (resized != frame)
            subview->setFrame(resized);
    }
}

UIView& UIView::rootView() const
{
    const UIView* view = this;
    while (view->m_superview)
        view = view->m_superview;
    return const_cast<UIView&>(*view);
}

UIWindow* UIView::window() const
{
    // Null when the topmost view is not a window, that is, while the tree is not on one. A window
    // at the root finds itself.
    return dynamic_cast<UIWindow*>(&rootView());
}

bool UIView::isDescendantOfView(const UIView* ancestor) const
{
    // A view counts as its own descendant. A null ancestor gives false, as the walk stops before
    // comparing null.
    for (const UIView* view = this; view; view = view->m_superview) {
        if (view == ancestor)
            return true;
    }
    return false;
}

void UIView::addSubview(UIView& view)
{
    // The index counts the list without the view, which is taken out first if it is already here.
    // With A, B, C, adding A again uses index 2 and gives B, C, A.
    insertSubviewAt(view, m_subviews.size() - (view.m_superview == this ? 1 : 0));
}

void UIView::insertSubview(UIView& view, size_t index)
{
    insertSubviewAt(view, index);
}

void UIView::insertSubviewAboveSubview(UIView& view, UIView& sibling)
{
    Ref protectedView { view };
    // Read before indexOfSiblingFor detaches the view. Afterwards the view would seem to come from
    // no window, and a move within one window would be announced as a change.
    UIWindow* oldWindow = view.window();
    if (auto index = indexOfSiblingFor(view, sibling))
        insertSubviewAt(view, *index + 1, oldWindow);
}

void UIView::insertSubviewBelowSubview(UIView& view, UIView& sibling)
{
    Ref protectedView { view };
    UIWindow* oldWindow = view.window();
    if (auto index = indexOfSiblingFor(view, sibling))
        insertSubviewAt(view, *index, oldWindow);
}

std::optional<size_t> UIView::indexOfSiblingFor(UIView& view, UIView& sibling)
{
    // These cases are refused before anything is detached, so the view stays where it was.
    if (&view == &sibling || sibling.m_superview != this)
        return std::nullopt;
    // The view leaves first so that the sibling's index is right for the insertion. To put A above
    // B in A, B, C, the list becomes B, C with B at 0, and inserting at 1 gives B, A, C.
    if (view.m_superview == this)
        view.detachFromSuperview();
    auto position = std::find(m_subviews.begin(), m_subviews.end(), Ref { sibling });
    return static_cast<size_t>(position - m_subviews.begin());
}

void UIView::bringSubviewToFront(UIView& view)
{
    if (view.m_superview == this)
        addSubview(view);
}

void UIView::insertSubviewAt(UIView& view, size_t index)
{
    insertSubviewAt(view, index, view.window());
}

void UIView::insertSubviewAt(UIView& view, size_t index, const UIWindow* oldWindow)
{
    // Inserting a view into itself or into one of its descendants would make a loop, and walks up
    // the superviews would not end.
    if (&view == this || isDescendantOfView(&view))
        return;
    // Removal below may drop the last other reference to the view, so one is held until it is in
    // its new list.
    Ref protectedView { view };
    if (view.m_superview == this) {
        std::erase(m_subviews, protectedView);
    } else if (view.m_superview)
        view.detachFromSuperview();
    // An index past the end means the front.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), protectedView);
    view.m_superview = this;
    // The layers keep the same order as the views.
    m_layer->insertSublayer(view.layer(), index);
    setNeedsLayout();
    // Comes last, when views and layers are in place, because didMoveToWindow can run code that
    // looks at the tree or changes it.
    view.windowChangedFrom(oldWindow);
}

void UIView::removeFromSuperview()
{
    if (!m_superview)
        return;
    Ref protectedThis { *this };
    // The window must be noted while the view is still attached, for the comparison after
    // detaching.
    UIWindow* oldWindow = window();
    detachFromSuperview();
    windowChangedFrom(oldWindow);
}

// Needs a superview; the callers check for one. It tells nobody about the window, so that a caller
// moving the view can announce the change once, when the move is complete.
void UIView::detachFromSuperview()
{
    UIView* superview = m_superview;
    Ref protectedThis { *this };
    m_layer->removeFromSuperlayer();
    std::erase(superview->m_subviews, protectedThis);
    m_superview = nullptr;
    superview->setNeedsLayout();
}

void UIView::windowChangedFrom(const UIWindow* oldWindow)
{
    // Subviews share their root's window, so if it is unchanged here the whole subtree can be
    // skipped.
    if (window() == oldWindow)
        return;
    Ref protectedThis { *this };
    didMoveToWindow();
    // A copy: a view told may rearrange its subviews.
    std::vector<Ref<UIView>> subviews = m_subviews;
    for (auto& subview : subviews)
        subview->windowChangedFrom(oldWindow);
}

void UIView::drawRect(const CGRect&)
{
}

void UIView::drawLayer(CALayer&, CGContext& context, const CGRect& dirtyRect)
{
    // drawRect takes no context and finds it through UIGraphicsGetCurrentContext, so it must be
    // pushed for the call and popped after it.
    UIGraphicsPushContext(context);
    drawRect(dirtyRect);
    UIGraphicsPopContext();
}

void UIView::setNeedsDisplay()
{
    m_layer->setNeedsDisplay();
}

void UIView::setNeedsDisplayInRect(const CGRect& rect)
{
    m_layer->setNeedsDisplayInRect(rect);
}

void UIView::setNeedsLayout()
{
    // The flag is kept even when there is no window to tell. Adding the view to a parent on a
    // window marks that parent, and the layout walk then reaches the waiting flag.
    m_needsLayout = true;
    viewTreeNeedsLayout();
}

void UIView::viewTreeNeedsLayout()
{
    if (UIWindow* window = this->window())
        window->viewTreeNeedsLayout();
}

void UIView::layoutIfNeeded()
{
    Ref protectedThis { *this };
    layoutSubtreeIfNeeded();
}

void UIView::layoutSubtreeIfNeeded()
{
    if (m_needsLayout) {
        // Cleared before the call, so that a request made during layoutSubviews is kept for a
        // later pass and not wiped out.
        m_needsLayout = false;
        layoutSubviews();
    }
    // Copied after layoutSubviews, so subviews added there are included and the list may change
    // during the walk. The parent goes first because the frames it sets can mark its subviews. The
    // walk also goes below unmarked views, since marking a view does not mark its ancestors.
    std::vector<Ref<UIView>> subviews = m_subviews;
    for (auto& subview : subviews)
        subview->layoutSubtreeIfNeeded();
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    // Conversions go up to the root and down again through the inverse. For unscaled views at 10,
    // 20 and 50, 20 in the root, the point 5, 5 of the first is 15, 25 in the root and -35, 5 in
    // the second.
    CGPoint inRoot = CGPointApplyAffineTransform(point, m_layer->transformToRoot());
    if (!view)
        return inRoot;
    return CGPointApplyAffineTransform(inRoot, CGAffineTransformInvert(view->layer().transformToRoot()));
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const
{
    CGPoint inRoot = view ? CGPointApplyAffineTransform(point, view->layer().transformToRoot()) : point;
    return CGPointApplyAffineTransform(inRoot, CGAffineTransformInvert(m_layer->transformToRoot()));
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const
{
    CGRect inRoot = CGRectApplyAffineTransform(rect, m_layer->transformToRoot());
    if (!view)
        return inRoot;
    return CGRectApplyAffineTransform(inRoot, CGAffineTransformInvert(view->layer().transformToRoot()));
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const
{
    CGRect inRoot = view ? CGRectApplyAffineTransform(rect, view->layer().transformToRoot()) : rect;
    return CGRectApplyAffineTransform(inRoot, CGAffineTransformInvert(m_layer->transformToRoot()));
}

UIView* UIView::hitTest(CGPoint point, UIEvent* event)
{
    // Each of these rules out the subviews too, as they are not asked.
    if (isHidden() || !m_userInteractionEnabled || alpha() < minimumHitAlpha)
        return nullptr;
    // A part of a subview that sticks out of this view cannot be hit, even when it is not clipped
    // and can be seen.
    if (!pointInside(point, event))
        return nullptr;
    // Later subviews lie in front, so they are asked first. One that declines lets the point
    // through to those behind it.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        UIView& subview = *it;
        CGPoint inSubview = CGPointApplyAffineTransform(point, CGAffineTransformInvert(subview.layer().transformToSuperlayer()));
        if (UIView* hit = subview.hitTest(inSubview, event))
            return hit;
    }
    return this;
}

bool UIView::pointInside(CGPoint point, UIEvent*)
{
    // The point is in the view's own coordinates, so it is tested against the bounds, whose origin
    // need not be zero.
    return CGRectContainsPoint(bounds(), point);
}

UIResponder* UIView::nextResponder() const
{
    // The controller comes between its view and the superview, so it hears of an event before the
    // views further out.
    if (m_viewController)
        return m_viewController;
    return m_superview;
}

void UIView::registerClass()
{
    using namespace UILayoutValues;
    using Result = NSResult<void>;
    // Each handler parses its value first and calls the setter only on success, so a malformed
    // value is reported and leaves the view as it was.
    UIClassDescription<UIView>()
        .elementName("view")
        .children([](UIView& view, NSObject& child) -> Result {
            auto* subview = dynamic_cast<UIView*>(&child);
            if (!subview)
                return NSFailure { "a view holds only views" };
            view.addSubview(*subview);
            return NSResult<void>::success();
        })
        .attribute("frame", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            auto frame = rect(value);
            if (!frame)
                return malformed(value, "x y width height");
            view.setFrame(*frame);
            return NSResult<void>::success();
        })
        .attribute("backgroundColor", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            RefPtr colour = color(value);
            if (!colour)
                return malformed(value, colorSyntax);
            view.setBackgroundColor(colour.get());
            return NSResult<void>::success();
        })
        .attribute("alpha", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            auto alpha = number(value);
            if (!alpha || *alpha < 0 || *alpha > 1)
                return malformed(value, "a number from 0 to 1");
            view.setAlpha(*alpha);
            return NSResult<void>::success();
        })
        .attribute("hidden", booleanAttribute(&UIView::setHidden))
        .attribute("clipsToBounds", booleanAttribute(&UIView::setClipsToBounds))
        .attribute("userInteractionEnabled", booleanAttribute(&UIView::setUserInteractionEnabled))
        .attribute("autoresizingMask", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            static constexpr std::pair<std::string_view, UIViewAutoresizing> names[] = {
                { "flexibleLeftMargin", UIViewAutoresizingFlexibleLeftMargin },
                { "flexibleWidth", UIViewAutoresizingFlexibleWidth },
                { "flexibleRightMargin", UIViewAutoresizingFlexibleRightMargin },
                { "flexibleTopMargin", UIViewAutoresizingFlexibleTopMargin },
                { "flexibleHeight", UIViewAutoresizingFlexibleHeight },
                { "flexibleBottomMargin", UIViewAutoresizingFlexibleBottomMargin },
            };
            // The words are combined into one mask, and the view gets it only after every word is
            // known. A single unknown word rejects the whole value.
            UIViewAutoresizing mask = UIViewAutoresizingNone;
            for (const auto& word : words(value)) {
                auto known = std::find_if(std::begin(names), std::end(names), [&](const auto& name) { return name.first == word; });
                if (known == std::end(names))
                    return malformed(value, "flexibleLeftMargin, flexibleWidth, flexibleRightMargin, flexibleTopMargin, flexibleHeight, flexibleBottomMargin separated by blanks");
                mask |= known->second;
            }
            view.setAutoresizingMask(mask);
            return NSResult<void>::success();
        })
        .attribute("accessibilityLabel", [](UIView& view, const std::string& value, UILayoutContext& context) -> Result {
            // The text goes through the layout context, so the label is spoken in the localized
            // form.
            view.setAccessibilityLabel(context.localizedText(value));
            return NSResult<void>::success();
        })
        .attribute("accessibilityTraits", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            UIAccessibilityTraits traits = UIAccessibilityTraitNone;
            for (const auto& word : words(value)) {
                if (word != "header")
                    return malformed(value, "header");
                traits |= UIAccessibilityTraitHeader;
            }
            view.setAccessibilityTraits(traits);
            return NSResult<void>::success();
        })
        .attribute("accessibilityElementsHidden", booleanAttribute(&UIView::setAccessibilityElementsHidden))
        .registerClass();
}
