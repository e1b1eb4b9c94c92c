#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"

#include <cstdint>
#include <string>

class CGContext;
class UIWindow;

// The bar above the application frame: the time of day in the middle and a battery on the right.
// It redraws itself when the minute changes. Where the device shows its own status bar over the
// strip (a phone's browser), it draws nothing: the backend that shows the screen there fills the
// strip with the colours of the screen's top edge, as a see-through bar shows what lies beneath.
class UIStatusBar {
public:
    UIStatusBar() = default;
    UIStatusBar(const UIStatusBar&) = delete;
    UIStatusBar& operator=(const UIStatusBar&) = delete;
    ~UIStatusBar();

    static CGRect frame();
    // "9:41 AM": the local time of an absolute time.
    static std::string timeText(double absoluteTime);

    void start(UIWindow&);
    void draw(CGContext&, const CGRect& dirty) const;

private:
    void scheduleMinuteChange();

    UIWindow* m_window { nullptr };
    std::uint64_t m_minuteChange { 0 };
};
