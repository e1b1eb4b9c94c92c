#include "content/pictures/AppIcon.h"

#include "content/pictures/Palette.h"
#include "content/pictures/Shapes.h"

namespace content {

void drawAppIcon(cairo_t* cr, double size)
{
    cairo_save(cr);
    cairo_scale(cr, size / 100, size / 100);
    fillRoundedRectangle(cr, 0, 0, 100, 100, 22.5, palette::barGreen);
    // A low hill of lighter green, the same shape language as the home screen.
    cairo_save(cr);
    cairo_new_path(cr);
    appendRoundedRectangle(cr, 0, 0, 100, 100, 22.5);
    cairo_clip(cr);
    fillCircle(cr, 50, 150, 78, palette::leafGreen, 0.55);
    fillCircle(cr, 86, 10, 22, palette::white, 0.08);
    cairo_restore(cr);

    // The eye: an almond of white, a teal iris, a dark pupil with a glint.
    const double cy = 47;
    cairo_new_path(cr);
    cairo_move_to(cr, 12, cy);
    cairo_curve_to(cr, 28, 20, 72, 20, 88, cy);
    cairo_curve_to(cr, 72, 74, 28, 74, 12, cy);
    cairo_close_path(cr);
    setColour(cr, palette::deepGreen);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::white);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    fillCircle(cr, 50, cy, 18, palette::teal);
    fillCircle(cr, 50, cy, 12.5, mix(palette::teal, palette::leafGreen, 0.45));
    fillCircle(cr, 50, cy, 8, palette::ink);
    fillCircle(cr, 45, cy - 5, 3.6, palette::white);
    cairo_restore(cr);
    cairo_new_path(cr);

    // Three shrinking bars below the eye, the lines of a chart.
    const double widths[] = { 34, 24, 14 };
    for (int i = 0; i < 3; ++i)
        fillRoundedRectangle(cr, 50 - widths[i] / 2, 74 + i * 7.5, widths[i], 4, 2, palette::white, 0.92 - 0.18 * i);
    cairo_restore(cr);
}

}
