#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <string>

class CALayer;
class CGContext;
class UIWindow;

// The bar above the application frame: the time of day in the middle and a battery on the right.
// It redraws itself when the minute changes. Where the device shows its own status bar over the
// strip, it draws neither: the strip continues the colours of the screen's top edge instead, as
// a see-through bar shows what lies beneath it.
class UIStatusBar {
public:
    UIStatusBar() = default;
    UIStatusBar(const UIStatusBar&) = delete;
    UIStatusBar& operator=(const UIStatusBar&) = delete;
    ~UIStatusBar();

    static CGRect frame();
    // The strip of the screen whose colours the bar continues when the device draws its own.
    static CGRect topEdge();
    // "9:41 AM": the local time of an absolute time.
    static std::string timeText(double absoluteTime);

    void start(UIWindow&);
    // `windowLayer` draws the screen's top edge when the bar continues it.
    void draw(CGContext&, const CGRect& dirty, CALayer& windowLayer) const;

private:
    void drawClockAndBattery(CGContext&) const;
    void continueTopEdge(CGContext&, CALayer& windowLayer) const;

    void scheduleMinuteChange();

    UIWindow* m_window { nullptr };
    std::uint64_t m_minuteChange { 0 };
};
