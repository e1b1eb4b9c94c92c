#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"

// The phone's screen: 320 x 480 points, portrait, with a 20-point status bar at the top.
class UIScreen : public NSObject {
public:
    static constexpr CGFloat statusBarHeight = 20;

    static UIScreen& mainScreen();

    CGRect bounds() const { return CGRectMake(0, 0, 320, 480); }
    // The screen less the status bar.
    CGRect applicationFrame() const { return CGRectMake(0, statusBarHeight, 320, 480 - statusBarHeight); }
};
