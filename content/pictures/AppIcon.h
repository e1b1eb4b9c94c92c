#pragma once

#include <cairo.h>

namespace content {

// The application's icon, a friendly eye on a green rounded square, drawn to fill a
// square of `size` units with its top-left corner at the origin.
void drawAppIcon(cairo_t* cr, double size);

}
