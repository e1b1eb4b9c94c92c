/*
 * Turns a drawing function into a finished canvas, for full pictures and icons alike. The
 * transform centres the wanted region and scales it to fit, so the drawing function works in
 * picture points without knowing its output size. A null result means the drawing failed, and the
 * caller must test for it.
 */
#include "content/illusions/IllusionRenderer.h"

#include "content/illusions/IllusionDrawing.h"

#include <algorithm>
#include <numbers>

namespace content::illusions {

static std::unique_ptr<Canvas> renderInto(double width, double height, int scale, DrawFunction draw, const IconRegion& region)
{
    auto canvas = std::make_unique<Canvas>(width, height, scale);
    cairo_t* cr = canvas->cr();
    double shownWidth = region.turned ? region.height : region.width;
    double shownHeight = region.turned ? region.width : region.height;
    // The smaller ratio wins, so none of the region is cut off: a turned region of 220 by 374
    // counts as 374 by 220 and gives min(75/374, 44/220) = 0.2.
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
    // Cairo keeps the first error it meets, so one check here covers the drawing calls above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(canvas->surface());
    return canvas;
}

std::unique_ptr<Canvas> renderPicture(DrawFunction draw, int scale)
{
    return renderInto(kPictureWidth, kPictureHeight, scale, draw, { 0, 0, kPictureWidth, kPictureHeight });
}

std::unique_ptr<Canvas> renderIcon(const IllusionEntry& entry, int scale)
{
    return renderInto(kIconWidth, kIconHeight, scale, entry.drawIcon ? entry.drawIcon : entry.draw, entry.iconRegion);
}

}
