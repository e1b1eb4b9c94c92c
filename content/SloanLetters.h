#pragma once

#include "VisionScience/acuity/LetterAcuityTest.h"

#include <cairo.h>

#include <string_view>

namespace content {

// The ten letters of the acuity charts, each a square of 5 x 5 stroke units
// with strokes one unit (a fifth of the height) wide, as acuity::SloanLetterOutline draws them.
constexpr std::string_view sloanLetters = acuity::sloanLetterSet;

bool isSloanLetter(char letter);

// Adds the outline of `letter` to the current path of `cr`, with the letter cell's
// top-left corner at (x, y) and the given height in user units. Letters that are not
// Sloan letters add nothing.
void appendSloanLetter(cairo_t* cr, char letter, double x, double y, double height);

// Fills `letter` in the current source colour.
void fillSloanLetter(cairo_t* cr, char letter, double x, double y, double height);

}
