/*
 * Draws one of two pictures, chosen by a highlighted flag, and can be set up from layout files.
 * The setters ask for a redraw only when the visible picture may change, and drawRect makes the
 * choice anew each time. Layout attributes give picture names, which the layout context resolves
 * before the same setters are called.
 */
#include "Platform/UIKit/UIImageView.h"

#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIImage.h"
#include "Platform/UIKit/UILayoutContext.h"
#include "Platform/UIKit/UILayoutValues.h"

UIImageView::UIImageView(const CGRect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
}

void UIImageView::setImage(UIImage* image)
{
    if (m_image == image)
        return;
    m_image = image;
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(UIImage* image)
{
    if (m_highlightedImage == image)
        return;
    m_highlightedImage = image;
    // The highlighted picture shows only in the highlighted state, so otherwise a redraw would
    // bring nothing new.
    if (m_highlighted)
        setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    // Without a highlighted picture both states draw the same one.
    if (m_highlightedImage)
        setNeedsDisplay();
}

void UIImageView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    UIImage* shown = m_highlighted && m_highlightedImage ? m_highlightedImage.get() : m_image.get();
    if (context && shown)
        shown->drawInRect(*context, bounds());
}

namespace {

template<typename Set>
auto pictureAttribute(Set set)
{
    return [set](UIImageView& view, const std::string& value, UILayoutContext& context) -> NSResult<void> {
        RefPtr image = context.image(value);
        // An unknown name is reported as a failure and leaves the view's picture as it was.
        if (!image)
            return NSFailure { "no picture named '" + value + "'" };
        (view.*set)(image.get());
        return NSResult<void>::success();
    };
}

}

void UIImageView::registerClass()
{
    UIClassDescription<UIImageView, UIView>()
        .elementName("imageView")
        .attribute("image", pictureAttribute(&UIImageView::setImage))
        .attribute("highlightedImage", pictureAttribute(&UIImageView::setHighlightedImage))
        .attribute("highlighted", UILayoutValues::booleanAttribute(&UIImageView::setHighlighted))
        .registerClass();
}
