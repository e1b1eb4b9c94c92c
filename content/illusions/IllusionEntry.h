#pragma once

#include "ContentSchema/ContentSchema.h"

#include <cairo.h>

// One illusion of the gallery: how to draw it and what the page says about it.
namespace content::illusions {

// The kinds of the illusion gallery are the content database's.
using IllusionKind = ContentSchema::VisionIllusionKind;

// The part of the picture, in picture points, that the index list's icon shows.
// It is scaled to fit the icon and centred; the picture around it fills the rest.
// A tall figure is turned a quarter turn anticlockwise to suit the wide icon.
struct IconRegion {
    double x { 0 };
    double y { 0 };
    double width { 0 };
    double height { 0 };
    bool turned { false };
};

using DrawFunction = void (*)(cairo_t*);

struct IllusionEntry {
    IllusionKind kind { IllusionKind::Other };
    const char* title { "" };
    const char* description { "" };
    DrawFunction draw { nullptr };
    IconRegion iconRegion;
    // Draws the icon's scene instead of the picture, where the picture's layout suits no wide icon.
    DrawFunction drawIcon { nullptr };
};

}
