#pragma once

#include "content/illusions/IllusionEntry.h"

#include <cairo.h>

#include <memory>

namespace content::illusions {

// The index list shows icons about 44 points high and 1.7 times as wide.
inline constexpr double kIconWidth = 75;
inline constexpr double kIconHeight = 44;
inline constexpr int kDrawingScale = 2;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Both return an opaque image surface of the size in points times `scale`,
// or nothing when the drawing left Cairo in an error state.
SurfacePtr renderPicture(DrawFunction, int scale = kDrawingScale);
SurfacePtr renderIcon(const IllusionEntry&, int scale = kDrawingScale);

}
