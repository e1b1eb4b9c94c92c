#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

#include <optional>

// The phone's screen: 320 x 480 points, portrait, with a 20-point status bar at the top.
class UIScreen : public NSObject {
public:
    static constexpr CGFloat statusBarHeight = 20;
    static constexpr CGFloat defaultScale = 2;

    static UIScreen& mainScreen();

    CGRect bounds() const { return CGRectMake(0, 0, 320, 480); }
    // The screen less the status bar.
    CGRect applicationFrame() const { return CGRectMake(0, statusBarHeight, 320, 480 - statusBarHeight); }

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
    CGFloat m_scale { defaultScale };
    CGFloat m_nativeScale { defaultScale };
    std::optional<CGFloat> m_pixelsPerInch;
};
