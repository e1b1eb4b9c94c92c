#pragma once

#include <cairo.h>

namespace content {

// The small drawings that stand for each part of the application, drawn in a
// 100 x 100 unit box with the origin at its top-left corner. Scale the context to fit.
void drawEyeChartPictogram(cairo_t* cr);
void drawColourPlatePictogram(cairo_t* cr);
void drawColourOrderingPictogram(cairo_t* cr);
void drawIllusionPictogram(cairo_t* cr);

}
