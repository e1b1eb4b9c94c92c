#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The on-screen ruler: a window with a rectangle of a bank card's proportions that the person
// widens or narrows (arrow keys, with Shift in steps of ten pixels, or by dragging its right
// edge) until a real card held against the screen covers it exactly. Enter accepts and prints
// the display's density as the --ppi option that gives the window its true size.
class SDLCalibration {
public:
    // The accepted density; nothing when the person closed the window or pressed Escape, or,
    // with the reason in `error`, when no window can be opened.
    static std::optional<float> run(std::optional<float> startingPPI, std::string& error);
    // The window title that tells the person what to do and the density measured so far.
    static std::string title(int cardWidthInPixels);
};
