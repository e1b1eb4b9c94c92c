#pragma once

#include "VisionScience/acuity/OptotypeDisplay.h"

#include <cairo.h>

#include <string_view>

namespace content {

// Sloan letters that stand on the device-pixel grid, for pictures drawn at a whole number of
// pixels per point: each letter's cell starts on a whole pixel and is as high as the display
// draws that size (acuity::OptotypeDisplay::drawnPixels), so that a 20/20 letter at one pixel per
// point is exactly 5 pixels high with 1-pixel strokes.

// Fills `letter` in the current source colour with its cell's top-left corner at (left, top) and
// `height`, all in device pixels, whatever the context's transformation. Strokes thinner than two
// pixels are filled a second time without anti-aliasing, so that every pixel whose centre lies in
// the letter is full black and only its outer edge stays anti-aliased.
void fillSharpSloanLetter(cairo_t* cr, char letter, double left, double top, double height);

// A row of letters one letter width apart, centred on (centreX, centreY) in the context's user
// units (points), `heightPoints` high as `display` draws that size.
void drawSharpLetterRow(cairo_t* cr, std::string_view letters, double centreX, double centreY, double heightPoints,
    const acuity::OptotypeDisplay& display);

}
