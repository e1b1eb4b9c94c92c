#include "Platform/UIKit/UIView.h"

#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIGraphics.h"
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
    m_layer->setDelegate(nullptr);
}

void UIView::setFrame(const CGRect& frame)
{
    CGSize oldSize = bounds().size;
    m_layer->setFrame(frame);
    resizeSubviews(oldSize);
}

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

void UIView::resizeSubviews(CGSize oldSize)
{
    CGSize newSize = bounds().size;
    if (newSize == oldSize)
        return;
    setNeedsLayout();
    if (!m_autoresizesSubviews)
        return;
    CGFloat dw = newSize.width - oldSize.width;
    CGFloat dh = newSize.height - oldSize.height;
    for (auto& subview : m_subviews) {
        UIViewAutoresizing mask = subview->m_autoresizingMask;
        if (!(mask & (UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight)))
            continue;
        CGRect frame = subview->frame();
        if (mask & UIViewAutoresizingFlexibleWidth)
            frame.size.width = std::max<CGFloat>(0, frame.size.width + dw);
        if (mask & UIViewAutoresizingFlexibleHeight)
            frame.size.height = std::max<CGFloat>(0, frame.size.height + dh);
        subview->setFrame(frame);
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
    return dynamic_cast<UIWindow*>(&rootView());
}

bool UIView::isDescendantOfView(const UIView* ancestor) const
{
    for (const UIView* view = this; view; view = view->m_superview) {
        if (view == ancestor)
            return true;
    }
    return false;
}

void UIView::addSubview(UIView& view)
{
    insertSubviewAt(view, m_subviews.size() - (view.m_superview == this ? 1 : 0));
}

void UIView::insertSubview(UIView& view, size_t index)
{
    insertSubviewAt(view, index);
}

void UIView::insertSubviewAboveSubview(UIView& view, UIView& sibling)
{
    Ref protectedView { view };
    if (auto index = indexOfSiblingFor(view, sibling))
        insertSubviewAt(view, *index + 1);
}

void UIView::insertSubviewBelowSubview(UIView& view, UIView& sibling)
{
    Ref protectedView { view };
    if (auto index = indexOfSiblingFor(view, sibling))
        insertSubviewAt(view, *index);
}

std::optional<size_t> UIView::indexOfSiblingFor(UIView& view, UIView& sibling)
{
    if (&view == &sibling || sibling.m_superview != this)
        return std::nullopt;
    if (view.m_superview == this)
        view.removeFromSuperview();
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
    if (&view == this || isDescendantOfView(&view))
        return;
    Ref protectedView { view };
    if (view.m_superview == this) {
        std::erase(m_subviews, protectedView);
    } else if (view.m_superview)
        view.removeFromSuperview();
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), protectedView);
    view.m_superview = this;
    // The layers keep the same order as the views.
    m_layer->insertSublayer(view.layer(), index);
    setNeedsLayout();
}

void UIView::removeFromSuperview()
{
    UIView* superview = m_superview;
    if (!superview)
        return;
    Ref protectedThis { *this };
    m_layer->removeFromSuperlayer();
    std::erase(superview->m_subviews, protectedThis);
    m_superview = nullptr;
    superview->setNeedsLayout();
}

void UIView::drawRect(const CGRect&)
{
}

void UIView::drawLayer(CALayer&, CGContext& context, const CGRect& dirtyRect)
{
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
        m_needsLayout = false;
        layoutSubviews();
    }
    std::vector<Ref<UIView>> subviews = m_subviews;
    for (auto& subview : subviews)
        subview->layoutSubtreeIfNeeded();
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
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
    if (isHidden() || !m_userInteractionEnabled || alpha() < minimumHitAlpha)
        return nullptr;
    if (!pointInside(point, event))
        return nullptr;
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
    return CGRectContainsPoint(bounds(), point);
}

UIResponder* UIView::nextResponder() const
{
    if (m_viewController)
        return m_viewController;
    return m_superview;
}

void UIView::registerClass()
{
    using namespace UILayoutValues;
    using Result = std::optional<std::string>;
    UIClassDescription<UIView>()
        .elementName("view")
        .children([](UIView& view, NSObject& child) -> Result {
            auto* subview = dynamic_cast<UIView*>(&child);
            if (!subview)
                return "a view holds only views";
            view.addSubview(*subview);
            return std::nullopt;
        })
        .attribute("frame", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            auto frame = rect(value);
            if (!frame)
                return malformed(value, "x y width height");
            view.setFrame(*frame);
            return std::nullopt;
        })
        .attribute("backgroundColor", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            RefPtr colour = color(value);
            if (!colour)
                return malformed(value, colorSyntax);
            view.setBackgroundColor(colour.get());
            return std::nullopt;
        })
        .attribute("alpha", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            auto alpha = number(value);
            if (!alpha || *alpha < 0 || *alpha > 1)
                return malformed(value, "a number from 0 to 1");
            view.setAlpha(*alpha);
            return std::nullopt;
        })
        .attribute("hidden", booleanAttribute(&UIView::setHidden))
        .attribute("clipsToBounds", booleanAttribute(&UIView::setClipsToBounds))
        .attribute("userInteractionEnabled", booleanAttribute(&UIView::setUserInteractionEnabled))
        .attribute("autoresizingMask", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            UIViewAutoresizing mask = UIViewAutoresizingNone;
            for (const auto& word : words(value)) {
                if (word == "flexibleWidth")
                    mask |= UIViewAutoresizingFlexibleWidth;
                else if (word == "flexibleHeight")
                    mask |= UIViewAutoresizingFlexibleHeight;
                else
                    return malformed(value, "flexibleWidth and/or flexibleHeight");
            }
            view.setAutoresizingMask(mask);
            return std::nullopt;
        })
        .attribute("accessibilityLabel", [](UIView& view, const std::string& value, UILayoutContext&) -> Result {
            view.setAccessibilityLabel(value);
            return std::nullopt;
        })
        .registerClass();
}
