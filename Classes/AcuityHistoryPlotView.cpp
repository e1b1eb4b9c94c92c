/*
 * Turns dated test results into two lists of points and draws them as a chart with a labelled
 * scale and a colour key. setResults filters, sorts and splits the results by eye, stores their
 * times relative to the earliest one and the whole span in m_span, then asks for a redraw.
 * drawRect later reads that state through position, the one mapping from time and logMAR to view
 * coordinates, so scale lines, curves and dots stay aligned.
 */
#include "Classes/AcuityHistoryPlotView.h"

#include "KWLibrary/KWClassRegistration.h"
#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/UIKit/UIClassRegistry.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIGraphics.h"
#include "Platform/UIKit/UIStringDrawing.h"

#include <algorithm>
#include <ctime>

static KWClassRegistration<AcuityHistoryPlotView> registration;

namespace {

// The ends of the vertical scale; position draws a value beyond them on the nearer edge.
constexpr double worstShown = 1.1;
constexpr double bestShown = -0.3;
constexpr double referralLogMAR = 0.3;
// Room for the scale's labels on the left and the key at the bottom.
constexpr CGFloat left = 44;
constexpr CGFloat right = 12;
constexpr CGFloat top = 8;
constexpr CGFloat bottom = 28;
constexpr CGFloat dotRadius = 3;

const CGColor ink { 0.13f, 0.15f, 0.13f, 1 };
const CGColor scaleInk { 0.62f, 0.68f, 0.58f, 1 };
const CGColor referralInk { 0.85f, 0.45f, 0.30f, 1 };
const CGColor rightEyeInk { 0.25f, 0.38f, 0.09f, 1 };
const CGColor leftEyeInk { 0.16f, 0.36f, 0.70f, 1 };

// Seconds since 1970 of "2026-12-21T16:45:03Z"; nothing for anything else.
std::optional<double> secondsOf(const std::string& iso)
{
    std::tm parts {};
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &parts.tm_year, &parts.tm_mon, &parts.tm_mday, &parts.tm_hour, &parts.tm_min,
            &parts.tm_sec) != 6)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm then
    // reads the parts as UTC, which keeps the device's time zone out of the result.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    return static_cast<double>(timegm(&parts));
}

}

void AcuityHistoryPlotView::registerClass()
{
    UIClassDescription<AcuityHistoryPlotView, UIView>().registerClass();
}

void AcuityHistoryPlotView::setResults(const std::vector<TestResult>& results)
{
    m_right.clear();
    m_left.clear();
    // The pointers refer into `results` and are used within this call alone; the stored points
    // hold copied numbers.
    std::vector<std::pair<double, const TestResult*>> dated;
    for (const TestResult& result : results) {
        std::optional<double> seconds = secondsOf(result.date);
        // Filtering comes before the first time and the span are taken, so a result that is not
        // drawn cannot stretch the time axis.
        if (result.logMAR && seconds)
            dated.emplace_back(*seconds, &result);
    }
    // Results of the same second keep the order they were given in.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double first = dated.empty() ? 0 : dated.front().first;
    m_span = dated.empty() ? 0 : dated.back().first - first;
    // Both eyes subtract the same `first`, which puts their lines on one time axis. An eye other
    // than "left" is filed under the right.
    for (const auto& [seconds, result] : dated)
        (result->eye == "left" ? m_left : m_right).push_back({ seconds - first, *result->logMAR });
    setNeedsDisplay();
}

CGPoint AcuityHistoryPlotView::position(const Point& point) const
{
    CGRect bounds = this->bounds();
    CGFloat width = bounds.size.width - left - right;
    CGFloat height = bounds.size.height - top - bottom;
    // A single moment sits in the middle.
    double share = m_span > 0 ? point.time / m_span : 0.5;
    double logMAR = std::clamp(point.logMAR, bestShown, worstShown);
    // The share of the height below the top edge: logMAR 0.4 gives (0.4 + 0.3) / 1.4 = 0.5,
    // halfway down, and 1.1 gives 1, the bottom of the plot.
    double down = (logMAR - bestShown) / (worstShown - bestShown);
    return CGPointMake(left + static_cast<CGFloat>(share) * width, top + static_cast<CGFloat>(down) * height);
}

void AcuityHistoryPlotView::drawEye(CGContext& context, const std::vector<Point>& points, const CGColor& colour) const
{
    if (points.empty())
        return;
    context.setStrokeColor(colour);
    context.setFillColor(colour);
    context.setLineWidth(2);
    context.beginPath();
    // The loop adds this first point again, which gives a segment of no length. A lone result is
    // therefore seen by its dot.
    context.moveToPoint(position(points.front()));
    for (const Point& point : points)
        context.addLineToPoint(position(point));
    context.strokePath();
    for (const Point& point : points) {
        CGPoint at = position(point);
        context.beginPath();
        context.addEllipseInRect(CGRectMake(at.x - dotRadius, at.y - dotRadius, 2 * dotRadius, 2 * dotRadius));
        context.fillPath();
    }
}

void AcuityHistoryPlotView::drawRect(const CGRect&)
{
    CGContext* context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    Ref font = UIFont::systemFontOfSize(10);
    CGRect bounds = this->bounds();
    context->setLineWidth(1);
    for (double logMAR : { 1.0, 0.6, 0.3, 0.0 }) {
        // The scale lines need the height alone, so the time passed is arbitrary.
        CGFloat y = position({ 0, logMAR }).y;
        // Comparing doubles exactly works here because the list and referralLogMAR hold the same
        // literal, 0.3; change both together.
        context->setStrokeColor(logMAR == referralLogMAR ? referralInk : scaleInk);
        context->beginPath();
        context->moveToPoint(CGPointMake(left, y));
        context->addLineToPoint(CGPointMake(bounds.size.width - right, y));
        context->strokePath();
        context->setFillColor(ink);
        drawInRect(NSString::localizedStringWithFormat("%.1f", logMAR), *context, CGRectMake(0, y - 7, left - 6, 14), font, UILineBreakMode::TailTruncation, UITextAlignment::Right, 1);
    }
    // The left eye comes second and covers the right where the two coincide.
    drawEye(*context, m_right, rightEyeInk);
    drawEye(*context, m_left, leftEyeInk);
    // The key's row is 14 high and starts 16 above the view's bottom, inside the 28 that position
    // keeps free there.
    CGFloat keyY = bounds.size.height - 16;
    context->setFillColor(rightEyeInk);
    drawInRect(NSLocalizedString("Right eye"), *context, CGRectMake(left, keyY, 90, 14), font, UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
    context->setFillColor(leftEyeInk);
    drawInRect(NSLocalizedString("Left eye"), *context, CGRectMake(left + 90, keyY, 90, 14), font, UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
    context->setFillColor(referralInk);
    drawInRect("20/40", *context, CGRectMake(left + 180, keyY, 60, 14), font, UILineBreakMode::TailTruncation, UITextAlignment::Left, 1);
}
