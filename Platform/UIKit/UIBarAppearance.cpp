/*
 * Paints bars, bordered buttons and titles straight into the caller's context. The drawing
 * functions keep nothing between calls: the caller first asks for the tint of the bar a view sits
 * on, then passes that colour in, and lighter and darker shades are derived from it. Only the two
 * fonts are kept, made on first use and shared from then on.
 */
#include "Platform/UIKit/UIBarAppearance.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIColor.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGradientFill.h"
#include "Platform/UIKit/UINavigationBar.h"
#include "Platform/UIKit/UIStringDrawing.h"
#include "Platform/UIKit/UIToolbar.h"

#include <cmath>

namespace {

constexpr CGFloat buttonCornerRadius = 5;
constexpr CGColor doneBlue { 0.2f, 0.4f, 0.8f, 1 };

}

CGColor UIBarAppearance::defaultTint()
{
    return { 0.427f, 0.518f, 0.635f, 1 };
}

CGColor UIBarAppearance::tintOfBar(const UIView* view)
{
    // A null view fails both casts and gets the default tint, so a button can be drawn before it
    // is on a bar.
    const UIColor* tint = nullptr;
    if (auto* toolbar = dynamic_cast<const UIToolbar*>(view))
        tint = toolbar->tintColor();
    else if (auto* navigationBar = dynamic_cast<const UINavigationBar*>(view))
        tint = navigationBar->tintColor();
    return tint ? tint->cgColor() : defaultTint();
}

void UIBarAppearance::drawBar(CGContext& context, const CGRect& rect, const CGColor& tint, Edge contentEdge)
{
    // The tint's alpha is dropped, so a translucent tint still gives an opaque bar.
    CGColor opaque { tint.red, tint.green, tint.blue, 1 };
    // Two stops share position 0.5, which makes a hard step in the middle: the upper half fades
    // from light to less light, the lower half starts at the plain tint.
    UIGradientFill::fillVertically(context, rect,
        { { 0, UIGradientFill::shade(opaque, 0.38f) }, { 0.5f, UIGradientFill::shade(opaque, 0.12f) }, { 0.5f, opaque }, { 1, UIGradientFill::shade(opaque, -0.06f) } });
    // A bright line along the top, and a dark one where the bar meets the content.
    context.setFillColor(UIGradientFill::shade(opaque, 0.55f));
    // With the content edge on top, the dark line takes the first row and the bright one moves
    // below it: a bar at y 436 has dark at 436 and bright at 437. With the edge at the bottom, a
    // bar at y 0 and 44 high has bright at 0 and dark at 43.
    context.fillRect(CGRectMake(rect.origin.x, rect.origin.y + (contentEdge == Edge::Top ? 1 : 0), rect.size.width, 1));
    context.setFillColor(UIGradientFill::shade(opaque, -0.45f));
    CGFloat lineY = contentEdge == Edge::Top ? CGRectGetMinY(rect) : CGRectGetMaxY(rect) - 1;
    context.fillRect(CGRectMake(rect.origin.x, lineY, rect.size.width, 1));
}

void UIBarAppearance::drawBorderedButton(CGContext& context, const CGRect& rect, const CGColor& tint, bool pressed, bool done, bool pointedLeft)
{
    // A done button ignores the bar's tint; pressing darkens whichever base was chosen.
    CGColor base = done ? doneBlue : UIGradientFill::shade(CGColor { tint.red, tint.green, tint.blue, 1 }, -0.18f);
    if (pressed)
        base = UIGradientFill::shade(base, -0.3f);
    // Only builds the path, starting a new one on each call, so the same outline serves the edge,
    // the clip and the stroke.
    auto shape = [&](const CGRect& frame) {
        context.beginPath();
        if (!pointedLeft) {
            context.addRoundedRect(frame, buttonCornerRadius);
            return;
        }
        CGFloat r = buttonCornerRadius;
        // The arrow's tip is at the left edge at half height, and the straight body starts 8
        // points further in.
        CGFloat left = CGRectGetMinX(frame) + backArrowWidth;
        CGFloat right = CGRectGetMaxX(frame);
        CGFloat top = CGRectGetMinY(frame);
        CGFloat bottom = CGRectGetMaxY(frame);
        context.moveToPoint(CGPointMake(CGRectGetMinX(frame), CGRectGetMidY(frame)));
        context.addLineToPoint(CGPointMake(left, top));
        context.addLineToPoint(CGPointMake(right - r, top));
        context.addCurveToPoint(CGPointMake(right, top), CGPointMake(right, top), CGPointMake(right, top + r));
        context.addLineToPoint(CGPointMake(right, bottom - r));
        context.addCurveToPoint(CGPointMake(right, bottom), CGPointMake(right, bottom), CGPointMake(right - r, bottom));
        context.addLineToPoint(CGPointMake(left, bottom));
        context.closePath();
    };
    // A light edge below the frame makes it stand out of the bar.
    shape(CGRectOffset(rect, 0, 1));
    context.setFillColor(CGColor { 1, 1, 1, 0.25f });
    context.fillPath();
    // The clip must end before the border is stroked, hence the saved state around the gradient
    // alone.
    context.saveGState();
    shape(rect);
    context.clip();
    UIGradientFill::fillVertically(context, rect,
        { { 0, UIGradientFill::shade(base, 0.35f) }, { 0.5f, UIGradientFill::shade(base, 0.1f) }, { 0.5f, base }, { 1, UIGradientFill::shade(base, 0.05f) } });
    context.restoreGState();
    // Half a point of inset keeps the one-point stroke inside the rectangle: around x 0.5 it
    // covers 0 to 1.
    shape(CGRectInset(rect, 0.5f, 0.5f));
    context.setStrokeColor(UIGradientFill::shade(base, -0.5f));
    context.setLineWidth(1);
    context.strokePath();
}

void UIBarAppearance::drawTitle(CGContext& context, const std::string& text, const UIFont& font, const CGRect& rect, const CGColor& shadow)
{
    if (text.empty() || rect.size.width <= 0)
        return;
    CGSize size = sizeWithFont(text, font, rect.size.width, UILineBreakMode::TailTruncation);
    // Only y is rounded, to keep the text on whole points: 15 high in a 30 high rectangle gives
    // 7.5, so 8.
    CGRect line = CGRectMake(rect.origin.x, std::round(rect.origin.y + (rect.size.height - size.height) / 2), rect.size.width, size.height);
    context.setFillColor(shadow);
    drawInRect(text, context, CGRectOffset(line, 0, -1), font, UILineBreakMode::TailTruncation, UITextAlignment::Center, 1);
    context.setFillColor(CGColor { 1, 1, 1, 1 });
    drawInRect(text, context, line, font, UILineBreakMode::TailTruncation, UITextAlignment::Center, 1);
}

const UIFont& UIBarAppearance::buttonFont()
{
    // The reference is leaked on purpose of lifetime: the font is never destroyed, so the returned
    // reference stays valid until the process ends.
    static UIFont& font = UIFont::boldSystemFontOfSize(12).leakRef();
    return font;
}

const UIFont& UIBarAppearance::navigationTitleFont()
{
    static UIFont& font = UIFont::boldSystemFontOfSize(20).leakRef();
    return font;
}
