#pragma once

#include <cairo.h>

#include <string_view>

namespace content {

// The ten letters of the acuity charts, each a square of 5 x 5 stroke units
// with strokes one unit (a fifth of the height) wide.
constexpr std::string_view sloanLetters = "CDHKNORSVZ";

bool isSloanLetter(char letter);

// Adds the outline of `letter` to the current path of `cr`, with the letter cell's
// top-left corner at (x, y) and the given height in user units. Solid pieces run
// clockwise and counters anticlockwise, so one fill with the winding rule draws
// the letter without seams. Letters that are not Sloan letters add nothing.
void appendSloanLetter(cairo_t* cr, char letter, double x, double y, double height);

// Fills `letter` in the current source colour.
void fillSloanLetter(cairo_t* cr, char letter, double x, double y, double height);

}
