/*
 * Reads and changes single parts of a view's frame, and offers small helpers for subviews, back
 * buttons and button titles. Most setters go through changeFrame, which alters a copy of the frame
 * and writes it back in one call. The overloads taking separate numbers and those taking a struct
 * can differ in where the untouched part comes from.
 */
#include "KWLibrary/KWViewUtil.h"

#include "Platform/UIKit/UIBarButtonItem.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UINavigationController.h"
#include "Platform/UIKit/UINavigationItem.h"
#include "Platform/UIKit/UIView.h"

#include <vector>

namespace KWViewUtil {

namespace {

// The frame is a value, so changing it does nothing to the view until setFrame. Setting x to 30 on
// a frame at (10, 20) of 100 by 50 writes back (30, 20) with the same size.
template<typename Change>
void changeFrame(UIView& view, Change&& change)
{
    CGRect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}

CGPoint frameOrigin(const UIView& view)
{
    return view.frame().origin;
}

void setFrameOrigin(UIView& view, CGPoint origin)
{
    // Bounds and frame sizes differ once the view is transformed. At a scale of 2, bounds 100 wide
    // give a frame 200 wide: this overload writes a width of 100, the one below keeps 200.
    view.setFrame(CGRect { origin, view.bounds().size });
}

void setFrameOrigin(UIView& view, CGFloat x, CGFloat y)
{
    changeFrame(view, [&](CGRect& frame) { frame.origin = CGPointMake(x, y); });
}

CGFloat frameOriginX(const UIView& view)
{
    return view.frame().origin.x;
}

void setFrameOriginX(UIView& view, CGFloat x)
{
    changeFrame(view, [&](CGRect& frame) { frame.origin.x = x; });
}

CGFloat frameOriginY(const UIView& view)
{
    return view.frame().origin.y;
}

void setFrameOriginY(UIView& view, CGFloat y)
{
    changeFrame(view, [&](CGRect& frame) { frame.origin.y = y; });
}

CGSize frameSize(const UIView& view)
{
    return view.frame().size;
}

void setFrameSize(UIView& view, CGSize size)
{
    changeFrame(view, [&](CGRect& frame) { frame.size = size; });
}

void setFrameSize(UIView& view, CGFloat width, CGFloat height)
{
    setFrameSize(view, CGSizeMake(width, height));
}

CGFloat frameSizeWidth(const UIView& view)
{
    return view.frame().size.width;
}

void setFrameSizeWidth(UIView& view, CGFloat width)
{
    changeFrame(view, [&](CGRect& frame) { frame.size.width = width; });
}

CGFloat frameSizeHeight(const UIView& view)
{
    return view.frame().size.height;
}

void setFrameSizeHeight(UIView& view, CGFloat height)
{
    changeFrame(view, [&](CGRect& frame) { frame.size.height = height; });
}

void removeAllSubview(UIView& view)
{
    // Removing changes the list being walked; walk a copy.
    std::vector<Ref<UIView>> subviews = view.subviews();
    // The copy also holds a reference to each subview, so none is destroyed in the middle of its
    // own removal.
    for (auto& subview : subviews)
        subview->removeFromSuperview();
}

Ref<UINavigationController> createNavigationControllerWrapper(UIViewController& screen)
{
    return makeRef<UINavigationController>(screen);
}

void setupBackBarButtonItemWithTitle(UIViewController& screen, const std::string& title)
{
    Ref item = makeRef<UIBarButtonItem>();
    item->setTitle(title);
    // UIKit shows this item while another screen is pushed above this one, not while this screen
    // itself is on top.
    setBackBarButtonItem(screen, item.ptr());
}

void setBackBarButtonItem(UIViewController& screen, UIBarButtonItem* item)
{
    screen.navigationItem().setBackBarButtonItem(item);
}

void setTitleForAllState(UIButton& button, const std::string& title)
{
    // A title is set per state, so each is named. Combinations, such as selected and highlighted
    // together, are not set here.
    for (UIControlState state : { UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected })
        button.setTitle(title, state);
}

}
