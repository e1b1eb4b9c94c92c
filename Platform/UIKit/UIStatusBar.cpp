/*
 * Draws the status strip and keeps its clock current. Starting it stores the window and, where the
 * bar is drawn at all, sets a one-shot call for the next minute; when that fires it marks the
 * strip as needing display and sets the following one. Drawing reads the clock afresh, so no time
 * text is kept between redraws.
 */
#include "Platform/UIKit/UIStatusBar.h"

#include "Platform/CoreGraphics/CGContext.h"
#include "Platform/Foundation/CFAbsoluteTime.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIFont.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIStringDrawing.h"
#include "Platform/UIKit/UIWindow.h"

#include <cmath>
#include <ctime>

UIStatusBar::~UIStatusBar()
{
    // The pending call captures this bar, so it must not outlive it.
    if (m_minuteChange)
        NSRunLoop::mainRunLoop().cancel(m_minuteChange);
}

CGRect UIStatusBar::frame()
{
    CGRect screen = UIScreen::mainScreen().bounds();
    return CGRectMake(0, 0, screen.size.width, UIScreen::statusBarHeight);
}

std::string UIStatusBar::timeText(double absoluteTime)
{
    // Absolute time counts from 2001 and time_t from 1970, hence the added offset.
    std::time_t seconds = static_cast<std::time_t>(std::floor(absoluteTime + kCFAbsoluteTimeIntervalSince1970));
    std::tm local {};
    localtime_r(&seconds, &local);
    // Hours 0 and 12 both read 12: 00:05 gives 12:05 AM, and 13:05 gives 1:05 PM.
    int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour, local.tm_min, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

void UIStatusBar::start(UIWindow& window)
{
    m_window = &window;
    if (UIScreen::mainScreen().drawsStatusBar())
        scheduleMinuteChange();
}

void UIStatusBar::scheduleMinuteChange()
{
    double now = CFAbsoluteTimeGetCurrent();
    double untilNextMinute = 60 - std::fmod(now + kCFAbsoluteTimeIntervalSince1970, 60.0);
    // At 20 seconds past the minute the wait is 40.01 seconds; the extra hundredth lands just
    // after the boundary, so the redraw reads the new minute.
    m_minuteChange = NSRunLoop::mainRunLoop().scheduleAfter(untilNextMinute + 0.01, [this] {
        m_minuteChange = 0;
        m_window->layer().setNeedsDisplayInRect(frame());
        scheduleMinuteChange();
    }, this);
}

void UIStatusBar::draw(CGContext& context, const CGRect& dirty) const
{
    CGRect bar = frame();
    if (!UIScreen::mainScreen().drawsStatusBar() || !CGRectIntersectsRect(bar, dirty))
        return;
    context.saveGState();
    context.clipToRect(bar);
    context.setFillColor(CGColor { 0, 0, 0, 1 });
    context.fillRect(bar);

    Ref font = UIFont::boldSystemFontOfSize(12);
    std::string time = timeText(CFAbsoluteTimeGetCurrent());
    CGSize size = sizeWithFont(time, font, bar.size.width, UILineBreakMode::Clip);
    context.setFillColor(CGColor { 1, 1, 1, 1 });
    drawInRect(time, context, CGRectMake(0, std::round((bar.size.height - size.height) / 2), bar.size.width, size.height), font,
        UILineBreakMode::Clip, UITextAlignment::Center, 1);

    // A full battery: an outlined body with a knob.
    CGRect body = CGRectMake(bar.size.width - 31, 6, 22, 9);
    context.setStrokeColor(CGColor { 1, 1, 1, 1 });
    context.setLineWidth(1);
    // Half a point in, the one-point line lies wholly inside the body; the charge, 2 points in,
    // leaves a one-point gap.
    context.strokeRect(CGRectInset(body, 0.5f, 0.5f));
    context.fillRect(CGRectInset(body, 2, 2));
    context.fillRect(CGRectMake(CGRectGetMaxX(body), 8.5f, 2, 4));
    context.restoreGState();
}
