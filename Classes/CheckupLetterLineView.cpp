#include "Classes/CheckupLetterLineView.h"

#include "KWLibrary/KWClassRegistration.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIGraphics.h"
#include "VisionScience/acuity/SloanLetterOutline.h"

#include <algorithm>
#include <cmath>

static KWClassRegistration<CheckupLetterLineView> registration;

namespace {

// Room left at the sides of the screen.
constexpr CGFloat margin = 10;
constexpr CGFloat markGap = 8;
constexpr CGFloat markHeight = 4;
const CGColor markInk { 0.38f, 0.545f, 0.16f, 1 };
const CGColor letterInk { 0, 0, 0, 1 };
// Strokes thinner than this many pixels are filled a second time without smoothing, so that the
// pixels they mostly cover are full black, as on the eye chart.
constexpr double thinStrokePixels = 2;

// A length the display rule made a whole number of pixels stays exactly that many.
double wholeIfNearly(double pixels)
{
    double whole = std::round(pixels);
    return std::abs(pixels - whole) < 1e-3 ? whole : pixels;
}

void appendLetter(CGContext& context, char letter, double left, double top, double height)
{
    const double unit = height / 5;
    auto at = [&](double x, double y) { return CGPointMake(static_cast<CGFloat>(left + x * unit), static_cast<CGFloat>(top + y * unit)); };
    for (const acuity::OutlineStep& step : acuity::SloanLetterOutline::steps(letter)) {
        switch (step.kind) {
        case acuity::OutlineStep::Kind::Move:
            context.moveToPoint(at(step.x, step.y));
            break;
        case acuity::OutlineStep::Kind::Line:
            context.addLineToPoint(at(step.x, step.y));
            break;
        case acuity::OutlineStep::Kind::Curve:
            context.addCurveToPoint(at(step.x1, step.y1), at(step.x2, step.y2), at(step.x, step.y));
            break;
        case acuity::OutlineStep::Kind::Close:
            context.closePath();
            break;
        }
    }
}

// Fills `letter` with its cell's top-left corner at (left, top) and `height`, in device pixels.
void fillSharpLetter(CGContext& context, char letter, double left, double top, double height)
{
    context.beginPath();
    appendLetter(context, letter, left, top, height);
    context.fillPath();
    if (height / 5 < thinStrokePixels) {
        context.saveGState();
        context.setShouldAntialias(false);
        context.beginPath();
        appendLetter(context, letter, left, top, height);
        context.fillPath();
        context.restoreGState();
    }
}

}

void CheckupLetterLineView::registerClass()
{
    UIClassDescription<CheckupLetterLineView, UIView>().registerClass();
}

void CheckupLetterLineView::setLine(std::string letters, double letterPoints, int markedLetter)
{
    m_letters = std::move(letters);
    m_letterPoints = letterPoints;
    m_markedLetter = markedLetter;
    setNeedsDisplay();
}

CGRect CheckupLetterLineView::letterRect(int index) const
{
    CGRect bounds = this->bounds();
    auto count = static_cast<CGFloat>(m_letters.size());
    auto side = static_cast<CGFloat>(m_letterPoints);
    CGFloat gap = side;
    if (count > 1 && count * side + (count - 1) * gap > bounds.size.width - 2 * margin)
        gap = std::max<CGFloat>(0, (bounds.size.width - 2 * margin - count * side) / (count - 1));
    CGFloat width = count * side + (count - 1) * gap;
    CGFloat left = CGRectGetMidX(bounds) - width / 2;
    CGFloat top = CGRectGetMidY(bounds) - side / 2;
    return CGRectMake(left + static_cast<CGFloat>(index) * (side + gap), top, side, side);
}

void CheckupLetterLineView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    // The letters stand on the device-pixel grid: each cell starts on a whole pixel and is as many
    // pixels high as the display rule gave, so that their strokes are sharp at every scale.
    CGAffineTransform toDevice = context->getCTM();
    const double height = wholeIfNearly(m_letterPoints * toDevice.a);
    context->saveGState();
    context->concatCTM(CGAffineTransformInvert(toDevice));
    context->setFillColor(letterInk);
    for (size_t index = 0; index < m_letters.size(); ++index) {
        CGRect cell = letterRect(static_cast<int>(index));
        double left = std::round(cell.origin.x * toDevice.a + toDevice.tx);
        double top = std::round(cell.origin.y * toDevice.d + toDevice.ty);
        fillSharpLetter(*context, m_letters[index], left, top, height);
    }
    context->restoreGState();
    if (m_markedLetter >= 0 && m_markedLetter < static_cast<int>(m_letters.size())) {
        CGRect letter = letterRect(m_markedLetter);
        context->setFillColor(markInk);
        context->fillRect(CGRectMake(letter.origin.x, CGRectGetMaxY(letter) + markGap, letter.size.width, markHeight));
    }
}
