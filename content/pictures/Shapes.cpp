/*
 * Builds and paints the basic cairo shapes. The append functions only add a closed outline to the
 * current path, so several can be combined before painting. The fill functions discard any earlier
 * path and start their own, while strokeRound paints the path its caller has built; painting
 * leaves the path empty.
 */
#include "content/pictures/Shapes.h"

#include <algorithm>
#include <cmath>

namespace content {

void appendRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    // Limits the radius so that opposite corners cannot overlap: a 4.5 by 15 bar asked for radius
    // 9 gets 2.25.
    radius = std::min({ radius, width / 2, height / 2 });
    // Without a new subpath, cairo would join the previous point to the first arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void fillRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius, Rgb colour,
    double alpha)
{
    cairo_new_path(cr);
    appendRoundedRectangle(cr, x, y, width, height, radius);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
    setColour(cr, colour, alpha);
    cairo_fill(cr);
}

void appendPolygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    cairo_new_sub_path(cr);
    for (const auto& point : points)
        cairo_line_to(cr, point.first, point.second);
    cairo_close_path(cr);
}

void strokeRound(cairo_t* cr, double width, Rgb colour, double alpha)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour, alpha);
    cairo_stroke(cr);
}

}
