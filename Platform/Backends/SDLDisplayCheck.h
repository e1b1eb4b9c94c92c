#pragma once

#include "Platform/Foundation/NSResult.h"

// Whether a window can be shown to a person. Left to itself SDL falls back, when no display
// answers, to a driver that draws nowhere, and the program would run unseen until killed.
class SDLDisplayCheck {
public:
    // Unless SDL_VIDEODRIVER names a driver, limits SDL to the drivers of the displays that
    // DISPLAY and WAYLAND_DISPLAY name; fails with why none of them can be reached.
    static NSResult<void> findDisplay();
};
