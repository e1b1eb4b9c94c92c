#include "content/illusions/IllusionRenderer.h"

#include "content/illusions/IllusionDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::illusions {

static SurfacePtr renderInto(double width, double height, int scale, DrawFunction draw, const IconRegion& region)
{
    SurfacePtr surface { cairo_image_surface_create(CAIRO_FORMAT_RGB24,
        static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale))) };
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    double shownWidth = region.turned ? region.height : region.width;
    double shownHeight = region.turned ? region.width : region.height;
    double fit = std::min(width / shownWidth, height / shownHeight);
    cairo_translate(cr, width / 2, height / 2);
    cairo_scale(cr, fit, fit);
    if (region.turned)
        cairo_rotate(cr, -std::numbers::pi / 2);
    cairo_translate(cr, -(region.x + region.width / 2), -(region.y + region.height / 2));
    // White first, so the corners of an icon that look past the picture stay clean.
    paintBackground(cr, 0xFFFFFF);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    draw(cr);
    bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!drawn)
        return nullptr;
    cairo_surface_flush(surface.get());
    return surface;
}

SurfacePtr renderPicture(DrawFunction draw, int scale)
{
    return renderInto(kPictureWidth, kPictureHeight, scale, draw, { 0, 0, kPictureWidth, kPictureHeight });
}

SurfacePtr renderIcon(const IllusionEntry& entry, int scale)
{
    return renderInto(kIconWidth, kIconHeight, scale, entry.draw, entry.iconRegion);
}

}
