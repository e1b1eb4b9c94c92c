#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/UIKit/UITouch.h"

#include <cstdint>

// Input as the backends hand it to the window, in points of the window.
struct BackendTouch {
    uintptr_t identifier { 0 };
    UITouchPhase phase { UITouchPhase::Began };
    CGPoint point;
};

// How far a wheel turn asks the content under the pointer to move, in points: deltaY above 0
// moves it down (the wheel rolled away from the user, bringing what lies above into view),
// deltaX above 0 moves it right.
struct BackendWheel {
    CGPoint point;
    CGFloat deltaX { 0 };
    CGFloat deltaY { 0 };
};
