#include "Classes/ColorIQErrorPlotView.h"

#include "KWLibrary/KWClassRegistration.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIGraphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

static KWClassRegistration<ColorIQErrorPlotView> registration;

namespace {

using namespace vision::arrangement;

// The largest block error is 14 (a block between its two farthest neighbours); the scale ends
// there so that one misplaced block never leaves the picture.
constexpr double largestError = 14;
constexpr double scaleSteps[] = { 4, 8, 12 };
// The inner circle of no error, as a share of the plot's radius: room for the shaded normal range
// and the axis to show inside it.
constexpr CGFloat noErrorShare = 0.3f;
// The board's colours sit round the outside in dots of this radius.
constexpr CGFloat colourDotRadius = 4;

const CGColor ink { 0.13f, 0.15f, 0.13f, 1 };
const CGColor scaleInk { 0.62f, 0.68f, 0.58f, 1 };
const CGColor normalRangeFill { 0.76f, 0.86f, 0.68f, 1 };
const CGColor errorFill { 0.93f, 0.70f, 0.62f, 1 };
const CGColor axisInk { 0.75f, 0.18f, 0.12f, 1 };

}

void ColorIQErrorPlotView::registerClass()
{
    UIClassDescription<ColorIQErrorPlotView, UIView>().registerClass();
}

void ColorIQErrorPlotView::setAnalysis(const ArrangementAnalysis& analysis)
{
    m_analysis = analysis;
    m_picture = nullptr;
    setNeedsDisplay();
}

CGPoint ColorIQErrorPlotView::plotCenter() const
{
    CGRect bounds = this->bounds();
    return CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds));
}

CGFloat ColorIQErrorPlotView::radiusForError(double error) const
{
    CGRect bounds = this->bounds();
    CGFloat outer = std::min(bounds.size.width, bounds.size.height) / 2 - 2 * colourDotRadius - 2;
    CGFloat inner = outer * noErrorShare;
    double share = std::clamp(error, 0.0, largestError) / largestError;
    return inner + static_cast<CGFloat>(share) * (outer - inner);
}

CGPoint ColorIQErrorPlotView::pointAtRadius(double hue, CGFloat radius) const
{
    double angle = hue * std::numbers::pi / 180;
    CGPoint middle = plotCenter();
    // Screen y grows downwards; hue angles grow anticlockwise, towards +b* at the top.
    return CGPointMake(middle.x + radius * static_cast<CGFloat>(std::cos(angle)), middle.y - radius * static_cast<CGFloat>(std::sin(angle)));
}

CGPoint ColorIQErrorPlotView::pointForError(double hue, double error) const
{
    return pointAtRadius(hue, radiusForError(error));
}

void ColorIQErrorPlotView::addCircle(CGContext& context, CGPoint middle, CGFloat radius)
{
    context.addEllipseInRect(CGRectMake(middle.x - radius, middle.y - radius, 2 * radius, 2 * radius));
}

void ColorIQErrorPlotView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    // The kept picture is drawn only where it lands on whole pixels unscaled, where it is copied
    // pixel for pixel; elsewhere (a transition turning the screen) the plot is drawn afresh.
    CGAffineTransform device = context->getCTM();
    CGFloat scale = context->scale();
    auto onPixels = [](CGFloat value) { return std::fabs(value - std::round(value)) < 1e-3f; };
    if (device.a != scale || device.d != scale || device.b != 0 || device.c != 0 || !onPixels(device.tx) || !onPixels(device.ty)) {
        drawPlot(*context);
        return;
    }
    CGSize size = bounds().size;
    if (!m_picture || m_pictureScale != scale || m_pictureSize.width != size.width || m_pictureSize.height != size.height) {
        m_picture = nullptr;
        RefPtr offscreen = CGContext::createForDisplay(size, scale);
        if (!offscreen) {
            drawPlot(*context);
            return;
        }
        drawPlot(*offscreen);
        m_picture = CGBitmapContextCreateImage(*offscreen).ptr();
        m_pictureSize = size;
        m_pictureScale = scale;
    }
    context->saveGState();
    // Pictures keep their first row at the top in top-down view coordinates.
    context->translateCTM(0, size.height);
    context->scaleCTM(1, -1);
    context->drawImage(CGRectMake(0, 0, size.width, size.height), *m_picture);
    context->restoreGState();
}

void ColorIQErrorPlotView::drawPlot(CGContext& context) const
{
    // The errors' area first, so that the normal range covers the part of it inside the inner
    // circle; the line round the errors goes on top of both.
    if (m_analysis)
        fillErrors(context, *m_analysis);
    drawNormalRange(context);
    drawScale(context);
    if (m_analysis) {
        strokeErrors(context, *m_analysis);
        drawConfusionAxis(context, *m_analysis);
    }
    drawColourRing(context);
}

void ColorIQErrorPlotView::drawScale(CGContext& context) const
{
    CGPoint middle = plotCenter();
    context.setStrokeColor(scaleInk);
    context.setLineWidth(0.5f);
    for (double error : scaleSteps) {
        context.beginPath();
        addCircle(context, middle, radiusForError(error));
        context.strokePath();
    }
    context.setLineWidth(1);
    context.beginPath();
    addCircle(context, middle, radiusForError(largestError));
    context.strokePath();
    context.setStrokeColor(ink);
    context.beginPath();
    addCircle(context, middle, radiusForError(0));
    context.strokePath();
}

// A block's error is at most the arrangement's total, so no block of a normal arrangement goes
// beyond the normal total error score.
void ColorIQErrorPlotView::drawNormalRange(CGContext& context) const
{
    context.setFillColor(normalRangeFill);
    context.beginPath();
    addCircle(context, plotCenter(), radiusForError(boardAxisBoundaries().normalErrorScore));
    context.fillPath();
}

// One closed line round the circle through every colour of the board in its order, the fixed ends
// (which are not scored) on the inner circle.
void ColorIQErrorPlotView::addErrorLine(CGContext& context, const ArrangementAnalysis& analysis) const
{
    context.beginPath();
    for (int row = 0; row < rowCount; ++row) {
        for (int colourIndex = 0; colourIndex < lastColourIndex; ++colourIndex) {
            bool movable = colourIndex >= firstMovableSlot;
            double error = movable ? analysis.blockErrors[static_cast<std::size_t>(row)][static_cast<std::size_t>(colourIndex - 1)] : 0;
            CGPoint point = pointForError(boardColourHue(row, colourIndex), error);
            if (row == 0 && colourIndex == 0)
                context.moveToPoint(point);
            else
                context.addLineToPoint(point);
        }
    }
    context.closePath();
}

void ColorIQErrorPlotView::fillErrors(CGContext& context, const ArrangementAnalysis& analysis) const
{
    addErrorLine(context, analysis);
    context.setFillColor(errorFill);
    context.fillPath();
}

void ColorIQErrorPlotView::strokeErrors(CGContext& context, const ArrangementAnalysis& analysis) const
{
    addErrorLine(context, analysis);
    context.setStrokeColor(ink);
    context.setLineWidth(1.5f);
    context.strokePath();
}

void ColorIQErrorPlotView::drawConfusionAxis(CGContext& context, const ArrangementAnalysis& analysis) const
{
    if (analysis.confusionAxis == ConfusionAxis::None)
        return;
    context.setStrokeColor(axisInk);
    context.setLineWidth(1.5f);
    context.beginPath();
    context.moveToPoint(pointForError(analysis.polarAxis.angle, largestError));
    context.addLineToPoint(pointForError(analysis.polarAxis.angle + 180, largestError));
    context.strokePath();
}

// The board's own colours round the rim, so that a bulge of the line shows which colours it was.
void ColorIQErrorPlotView::drawColourRing(CGContext& context) const
{
    CGFloat rim = radiusForError(largestError) + colourDotRadius + 2;
    for (int row = 0; row < rowCount; ++row) {
        for (int colourIndex = 0; colourIndex < lastColourIndex; ++colourIndex) {
            BoardColour colour = boardColour(row, colourIndex);
            context.setFillColor(CGColor { colour.red, colour.green, colour.blue, 1 });
            context.beginPath();
            addCircle(context, pointAtRadius(boardColourHue(row, colourIndex), rim), colourDotRadius);
            context.fillPath();
        }
    }
}
