#pragma once

#include "content/ContentRows.h"

#include <cairo.h>

namespace content {

// Encodes an ARGB32 or RGB24 image surface drawn at `scale` pixels per point.
// The PNG records that density in its pHYs chunk (scale 2 = 5669 pixels per metre,
// 144 dpi), which is how a picture tells its size in points when it is loaded.
PngBytes encodePng(cairo_surface_t* surface, int scale = 2);

}
