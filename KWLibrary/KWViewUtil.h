#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/UIKit/UIViewController.h"

#include <string>
#include <type_traits>

class UIBarButtonItem;
class UIButton;
class UIImage;
class UINavigationController;
class UIView;

// Conveniences on views, screens and buttons.
namespace KWViewUtil {

// Frame accessors: each setter replaces the named parts of the frame and keeps the rest.
CGPoint frameOrigin(const UIView&);
// The size comes from the view's bounds.
void setFrameOrigin(UIView&, CGPoint);
// The size comes from the view's frame.
void setFrameOrigin(UIView&, CGFloat x, CGFloat y);
CGFloat frameOriginX(const UIView&);
void setFrameOriginX(UIView&, CGFloat);
CGFloat frameOriginY(const UIView&);
void setFrameOriginY(UIView&, CGFloat);
CGSize frameSize(const UIView&);
void setFrameSize(UIView&, CGSize);
void setFrameSize(UIView&, CGFloat width, CGFloat height);
CGFloat frameSizeWidth(const UIView&);
void setFrameSizeWidth(UIView&, CGFloat);
CGFloat frameSizeHeight(const UIView&);
void setFrameSizeHeight(UIView&, CGFloat);

void removeAllSubview(UIView&);

// The lowest `height` points of the view, mirrored top to bottom and fading from opaque at its top
// edge to transparent at its bottom edge: a reflection to show beneath the view. Nothing when no
// bitmap of that size can be made (a view of zero width, a zero height).
RefPtr<UIImage> reflectedImageRepresentationWithHeight(UIView&, unsigned height);

// initWithNibNameUsingClassName: a new screen whose layout is the file named after its run-time
// class, so that a subclass loads its own layout.
template<typename Screen, typename... Arguments>
Ref<Screen> initWithNibNameUsingClassName(Arguments&&... arguments)
{
    static_assert(std::is_base_of_v<UIViewController, Screen>);
    return makeRef<Screen>(UIViewController::NibNamedAfterClass::Yes, std::forward<Arguments>(arguments)...);
}

// A new platform navigation controller with the screen as its root, for the caller to own.
Ref<UINavigationController> createNavigationControllerWrapper(UIViewController&);
// A plain bar button item with the title becomes the back button of the screen's navigation item.
void setupBackBarButtonItemWithTitle(UIViewController&, const std::string& title);
void setBackBarButtonItem(UIViewController&, UIBarButtonItem*);

// The same title for the normal, highlighted, disabled and selected states.
void setTitleForAllState(UIButton&, const std::string& title);

}
