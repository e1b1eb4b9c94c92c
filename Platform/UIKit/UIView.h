#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/QuartzCore/CALayer.h"
#include "Platform/UIKit/UIResponder.h"
#include "Platform/UIKit/UIViewAnimation.h"

#include <optional>
#include <string>
#include <vector>

class UIColor;
class UITouch;
class UIViewController;
class UIWindow;

// Which of a view's margins and sizes take up a change of its superview's size. Along each axis
// the change is shared among the flexible parts in proportion to their sizes (evenly when they
// are all empty); a view with none pinned stays where it is.
using UIViewAutoresizing = unsigned;
inline constexpr UIViewAutoresizing UIViewAutoresizingNone = 0;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleLeftMargin = 1 << 0;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleWidth = 1 << 1;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleRightMargin = 1 << 2;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleTopMargin = 1 << 3;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleHeight = 1 << 4;
inline constexpr UIViewAutoresizing UIViewAutoresizingFlexibleBottomMargin = 1 << 5;

// What a screen reader is told a view is, besides its kind (a button, a text).
using UIAccessibilityTraits = unsigned;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitNone = 0;
// The title of a screen or of a part of it.
inline constexpr UIAccessibilityTraits UIAccessibilityTraitHeader = 1 << 0;

// A rectangle of the screen with its own drawing, its subviews and its touches. Geometry and
// presentation live in the view's layer; the view is the layer's delegate and draws in drawRect.
class UIView : public UIResponder, protected CALayerDelegate {
public:
    // initWithFrame:
    explicit UIView(const CGRect& frame = CGRectZero);
    ~UIView() override;

    // The class's table in the class registry: its layout element and attributes.
    static void registerClass();

    // Animation blocks (UIViewAnimation.cpp): 0.2 s, ease-in-ease-out, unless set.
    static void beginAnimations(const std::string& animationID = {}, void* context = nullptr);
    static void setAnimationDelegate(NSObject*);
    static void setAnimationDidStopSelector(UIViewAnimationDidStopSelector);
    static void setAnimationDuration(double);
    static void setAnimationCurve(UIViewAnimationCurve);
    static void setAnimationTransition(UIViewAnimationTransition, UIView*, bool cache);
    static void commitAnimations();

    CALayer& layer() const { return m_layer; }

    // In the superview's coordinates: the bounding box of the transformed bounds.
    CGRect frame() const { return m_layer->frame(); }
    virtual void setFrame(const CGRect&);
    // Its origin is the point of the view's own coordinates shown at its top left (a scroll offset).
    CGRect bounds() const { return m_layer->bounds(); }
    virtual void setBounds(const CGRect&);
    CGPoint center() const { return m_layer->position(); }
    void setCenter(CGPoint);
    // Applied about the centre.
    CGAffineTransform transform() const { return m_layer->affineTransform(); }
    void setTransform(const CGAffineTransform&);
    CGFloat alpha() const { return m_layer->opacity(); }
    void setAlpha(CGFloat);
    bool isHidden() const { return m_layer->isHidden(); }
    void setHidden(bool);
    UIColor* backgroundColor() const { return m_backgroundColor.get(); }
    void setBackgroundColor(UIColor*);
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    UIViewAutoresizing autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(UIViewAutoresizing mask) { m_autoresizingMask = mask; }
    // Where a view of that frame and mask goes when its superview's bounds change size.
    static CGRect autoresizedFrame(const CGRect& frame, UIViewAutoresizing, CGSize oldSuperviewSize, CGSize newSuperviewSize);
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool autoresizes) { m_autoresizesSubviews = autoresizes; }
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { m_accessibilityLabel = std::move(label); }
    UIAccessibilityTraits accessibilityTraits() const { return m_accessibilityTraits; }
    void setAccessibilityTraits(UIAccessibilityTraits traits) { m_accessibilityTraits = traits; }
    // Hides the view and its subviews from screen readers while they stay on the screen (what
    // would give a test's answer away).
    bool accessibilityElementsHidden() const { return m_accessibilityElementsHidden; }
    void setAccessibilityElementsHidden(bool hidden) { m_accessibilityElementsHidden = hidden; }

    UIView* superview() const { return m_superview; }
    // Back to front.
    const std::vector<Ref<UIView>>& subviews() const { return m_subviews; }
    UIWindow* window() const;
    bool isDescendantOfView(const UIView*) const;

    // Puts `view` in front of the other subviews, taking it from wherever it was.
    void addSubview(UIView&);
    // insertSubview:atIndex:, insertSubview:aboveSubview:, insertSubview:belowSubview:
    void insertSubview(UIView&, size_t index);
    void insertSubviewAboveSubview(UIView&, UIView& sibling);
    void insertSubviewBelowSubview(UIView&, UIView& sibling);
    void bringSubviewToFront(UIView&);
    void removeFromSuperview();

    // Draws the view's own content in its bounds; `rect` is the part that needs it. Draw into
    // UIGraphicsGetCurrentContext().
    virtual void drawRect(const CGRect& rect);
    // Whether the text the view draws is shown whole: not shortened with an ellipsis nor cut at
    // its edges. Views that draw no text show it whole.
    virtual bool showsTextWhole() const { return true; }
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect&);

    // Places the subviews; runs before the next drawing after setNeedsLayout.
    virtual void layoutSubviews() { }
    void setNeedsLayout();
    void layoutIfNeeded();

    // A null view means the window (the root of the view's tree).
    CGPoint convertPointToView(CGPoint, const UIView*) const;
    CGPoint convertPointFromView(CGPoint, const UIView*) const;
    CGRect convertRectToView(const CGRect&, const UIView*) const;
    CGRect convertRectFromView(const CGRect&, const UIView*) const;

    // The front-most descendant (or this view) under `point` (in this view's coordinates) that
    // takes touches: hidden views, views without user interaction and views with alpha below 0.01
    // are skipped with their subviews.
    virtual UIView* hitTest(CGPoint, UIEvent*);
    virtual bool pointInside(CGPoint, UIEvent*);

    // Asked for every change of a touch that belongs to a descendant, nearest ancestor first:
    // a view that answers yes takes the touch over. The descendant hears touchesCancelled and
    // this view receives the touch from then on, starting with the change that was asked about.
    virtual bool takesOverTouch(UITouch&, UIEvent*) { return false; }

    UIResponder* nextResponder() const override;
    UIViewController* viewControllerOfRootView() const { return m_viewController; }

protected:
    void drawLayer(CALayer&, CGContext&, const CGRect& dirtyRect) override;
    // After the view, or one of its ancestors, joined a window or left it: window() tells which.
    // A view moved between superviews of one window hears nothing.
    virtual void didMoveToWindow() { }

private:
    friend class UIViewController;
    void insertSubviewAt(UIView&, size_t index);
    // `oldWindow`: where the view was before it was taken out to be put back.
    void insertSubviewAt(UIView&, size_t index, const UIWindow* oldWindow);
    // Takes the view out of the tree without telling it; the caller tells of a change of window.
    void detachFromSuperview();
    void windowChangedFrom(const UIWindow* oldWindow);
    // Where `sibling` is among the subviews once `view` has left them; nothing when `view` cannot
    // go beside it.
    std::optional<size_t> indexOfSiblingFor(UIView&, UIView& sibling);
    void resizeSubviews(CGSize oldSize);
    void layoutSubtreeIfNeeded();
    void viewTreeNeedsLayout();
    UIView& rootView() const;

    Ref<CALayer> m_layer;
    UIView* m_superview { nullptr };
    std::vector<Ref<UIView>> m_subviews;
    UIViewController* m_viewController { nullptr };
    RefPtr<UIColor> m_backgroundColor;
    std::string m_accessibilityLabel;
    UIAccessibilityTraits m_accessibilityTraits { UIAccessibilityTraitNone };
    UIViewAutoresizing m_autoresizingMask { UIViewAutoresizingNone };
    bool m_autoresizesSubviews { true };
    bool m_userInteractionEnabled { true };
    bool m_accessibilityElementsHidden { false };
    bool m_needsLayout { true };
};
