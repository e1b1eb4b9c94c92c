#pragma once

#include "content/ContentRows.h"

#include <cairo.h>

namespace content {

enum class PngColours {
    // A picture of at most 256 colours (alpha counted) is written as a palette; the others as
    // straight RGB or RGBA.
    PaletteWhereItFits,
    Truecolour,
};

enum class PngDeflate {
    // The smallest file deflate finds, for the pictures the bundle ships.
    Smallest,
    // A quick and larger one, where only the pixels and the file's layout matter.
    Quick,
};

// Encodes an ARGB32 or RGB24 image surface drawn at `scale` pixels per point.
// The PNG records that density in its pHYs chunk (scale 2 = 5669 pixels per metre,
// 144 dpi), which is how a picture tells its size in points when it is loaded.
// Either choice of colours decodes to the same pixels.
PngBytes encodePng(cairo_surface_t* surface, int scale = 2, PngColours colours = PngColours::PaletteWhereItFits,
    PngDeflate deflate = PngDeflate::Smallest);

}
