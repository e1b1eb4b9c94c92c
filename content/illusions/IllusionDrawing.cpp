/*
 * Wraps cairo calls into the small steps the illusion pictures are made of. The add functions for
 * shapes only extend the current path and leave filling or stroking to the caller, while the fill
 * and stroke functions also set the colour and use up the path. They therefore expect an empty
 * path on entry, since anything pending would be painted too.
 */
#include "content/illusions/IllusionDrawing.h"

#include <cmath>
#include <numbers>

namespace content::illusions {

// Picks one byte of the colour and scales it to 0 to 1: for 0xF5A623 a shift of 16 gives 0xF5, or
// 245 / 255, about 0.96.
static double channel(std::uint32_t rgb, int shift)
{
    return ((rgb >> shift) & 0xFF) / 255.0;
}

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void addColorStop(cairo_pattern_t* pattern, double offset, std::uint32_t rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(pattern, offset, channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), alpha);
}

void paintBackground(cairo_t* cr, std::uint32_t rgb)
{
    setColor(cr, rgb);
    cairo_paint(cr);
}

void fillRect(cairo_t* cr, double x, double y, double width, double height, std::uint32_t rgb)
{
    cairo_rectangle(cr, x, y, width, height);
    setColor(cr, rgb);
    cairo_fill(cr);
}

void fillCircle(cairo_t* cr, Point centre, double radius, std::uint32_t rgb)
{
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    setColor(cr, rgb);
    cairo_fill(cr);
}

void strokeCircle(cairo_t* cr, Point centre, double radius, double lineWidth, std::uint32_t rgb)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, rgb);
    cairo_stroke(cr);
}

void strokeLine(cairo_t* cr, Point from, Point to, double lineWidth, std::uint32_t rgb)
{
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, rgb);
    cairo_stroke(cr);
}

void addPolygon(cairo_t* cr, std::initializer_list<Point> points)
{
    bool first = true;
    for (auto point : points) {
        if (first)
            cairo_move_to(cr, point.x, point.y);
        else
            cairo_line_to(cr, point.x, point.y);
        first = false;
    }
    cairo_close_path(cr);
}

void fillPolygon(cairo_t* cr, std::initializer_list<Point> points, std::uint32_t rgb)
{
    addPolygon(cr, points);
    setColor(cr, rgb);
    cairo_fill(cr);
}

void fillAndOutlinePolygon(cairo_t* cr, std::initializer_list<Point> points, std::uint32_t fillRgb, double lineWidth, std::uint32_t outlineRgb)
{
    addPolygon(cr, points);
    setColor(cr, fillRgb);
    // Keeps the path for the outline, half of whose width then covers the rim of the fill.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lineWidth);
    setColor(cr, outlineRgb);
    cairo_stroke(cr);
}

void addRingSector(cairo_t* cr, Point centre, double inner, double outer, double fromDegrees, double toDegrees)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, outer, radians(fromDegrees), radians(toDegrees));
    // Runs back along the inner radius, so cairo joins the two arcs with a straight edge and
    // closing the path adds the other.
    cairo_arc_negative(cr, centre.x, centre.y, inner, radians(toDegrees), radians(fromDegrees));
    cairo_close_path(cr);
}

void addGridLines(cairo_t* cr, double first, double spacing)
{
    for (double at = first; at < kPictureHeight; at += spacing) {
        cairo_move_to(cr, 0, at);
        cairo_line_to(cr, kPictureWidth, at);
        // One loop serves both directions, and the vertical lines stop early because the picture
        // is narrower than high. From 6 in steps of 12 it adds 33 horizontal and 25 vertical
        // lines.
        if (at < kPictureWidth) {
            cairo_move_to(cr, at, 0);
            cairo_line_to(cr, at, kPictureHeight);
        }
    }
}

void showCentredText(cairo_t* cr, const char* text, Point centre, double size, bool bold, std::uint32_t rgb)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Centres the ink box, not the advance width or baseline; subtracting the bearings makes up
    // for the ink starting away from the text origin.
    cairo_move_to(cr, centre.x - extents.width / 2 - extents.x_bearing, centre.y - extents.height / 2 - extents.y_bearing);
    setColor(cr, rgb);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// As y grows downwards, 90 degrees points down: radius 100 around (150, 200) gives (150, 300).
Point polar(Point centre, double radius, double degrees)
{
    return { centre.x + radius * std::cos(radians(degrees)), centre.y + radius * std::sin(radians(degrees)) };
}

}
