/*
 * Draws images and offscreen canvases upright in top-down layer coordinates, turning the y axis
 * over within the target rectangle and restoring the caller's state afterwards.
 */
#include "Platform/QuartzCore/CATransitionDrawing.h"

#include "Platform/CoreGraphics/CGContext.h"

CGAffineTransform CATransitionDrawing::makeAffine(double a, double b, double c, double d, double tx, double ty)
{
    return { static_cast<CGFloat>(a), static_cast<CGFloat>(b), static_cast<CGFloat>(c), static_cast<CGFloat>(d), static_cast<CGFloat>(tx),
        static_cast<CGFloat>(ty) };
}

void CATransitionDrawing::drawPicture(CGContext& context, const CGImage& image, const CGRect& rect)
{
    context.saveGState();
    // Pictures keep their first row at the top of the rectangle in top-down layer coordinates.
    context.translateCTM(0, 2 * rect.origin.y + rect.size.height);
    // Together the two steps send y to 2 * origin.y + height - y: with origin 10 and height 100,
    // 10 and 110 swap, so the rectangle still covers itself.
    context.scaleCTM(1, -1);
    context.drawImage(rect, image);
    context.restoreGState();
}

void CATransitionDrawing::drawCanvas(CGContext& context, CGContext& canvas, const CGRect& rect)
{
    context.saveGState();
    context.translateCTM(0, 2 * rect.origin.y + rect.size.height);
    context.scaleCTM(1, -1);
    context.drawContentsOf(rect, canvas);
    context.restoreGState();
}
