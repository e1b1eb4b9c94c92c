#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <optional>

// The phone's screen: 320 points wide, portrait, with a 20-point status bar at the top. It is
// 480 points high unless the place the application runs in gives it a taller one (a phone's
// browser page of another shape, or --height); the layouts are drawn for 480 and stretch.
class UIScreen : public NSObject {
public:
    static constexpr CGFloat width = 320;
    static constexpr CGFloat defaultHeight = 480;
    static constexpr CGFloat statusBarHeight = 20;
    static constexpr CGFloat defaultScale = 2;

    static UIScreen& mainScreen();

    CGRect bounds() const { return CGRectMake(0, 0, width, m_height); }
    // The screen less the status bar.
    CGRect applicationFrame() const { return CGRectMake(0, statusBarHeight, width, m_height - statusBarHeight); }
    // The application frame of the 480-point screen, which every layout file is drawn for.
    static CGSize designedApplicationFrameSize() { return CGSizeMake(width, defaultHeight - statusBarHeight); }

    // Set before the window is made; never below the default height.
    void setHeight(CGFloat);

    // Where the device shows its own status bar (a phone's browser), the application draws no
    // clock or battery: the strip is left to the device and continues the screen's top.
    bool drawsStatusBar() const { return m_drawsStatusBar; }
    void setDrawsStatusBar(bool draws) { m_drawsStatusBar = draws; }

    // Pixels per point of the window's surface: a picture drawn for that scale fits it best.
    CGFloat scale() const { return m_scale; }
    // Device pixels per point as the screen is shown, less than `scale` where the place it runs
    // in shrinks the surface to fit (a browser page narrower than the screen).
    CGFloat nativeScale() const { return m_nativeScale; }
    // Device pixels per inch, when the display's density is known.
    std::optional<CGFloat> pixelsPerInch() const { return m_pixelsPerInch; }

    // Set by the place the application runs in, and by a calibration made in the application.
    void setScale(CGFloat scale, CGFloat nativeScale);
    void setPixelsPerInch(std::optional<CGFloat> pixelsPerInch) { m_pixelsPerInch = pixelsPerInch; }

private:
    CGFloat m_height { defaultHeight };
    bool m_drawsStatusBar { true };
    CGFloat m_scale { defaultScale };
    CGFloat m_nativeScale { defaultScale };
    std::optional<CGFloat> m_pixelsPerInch;
};
