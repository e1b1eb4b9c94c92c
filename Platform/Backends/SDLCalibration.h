#pragma once

#include "Platform/Foundation/NSResult.h"

#include <iosfwd>
#include <optional>
#include <string>

// The on-screen ruler: a window with a rectangle of a bank card's proportions that the person
// widens or narrows (arrow keys, with Shift in steps of ten pixels, or by dragging its right
// edge) until a real card held against the screen covers it exactly. Enter accepts and prints
// the display's density as the --ppi option that gives the window its true size.
class SDLCalibration {
public:
    // The accepted density; nothing when the person closed the window or pressed Escape; the
    // reason when no window can be opened.
    static NSResult<std::optional<float>> run(std::optional<float> startingPPI);
    // The window title that tells the person what to do and the density measured so far.
    static std::string title(int cardWidthInPixels);
};
