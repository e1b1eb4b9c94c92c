/*
 * Draws a plate with cairo and returns it as a PNG. The drawing is in plate units, which one cairo
 * scale maps to the requested height, and later shapes cover earlier ones: white background, paper
 * disc for dot plates, elements, then marks. All colours but the white background pass through the
 * viewer's colour view.
 */
#include "content/plates/PlateRenderer.h"

#include "content/Canvas.h"
#include "VisionScience/colour/SrgbTransfer.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

namespace content::plates {

namespace {

// The plate's paper, the same inside and outside the figure, and the marks' ink.
const colour::Srgb8 paperColour { 244, 241, 234 };
const colour::Srgb8 markColour { 58, 58, 62 };

void setColour(cairo_t* cr, const colour::LinearRgb& linear, const ColourView& view)
{
    // The view works on linear light, so it has to run before the sRGB encoding; an empty view
    // leaves the colour as it is.
    colour::LinearRgb seen = view ? view(linear) : linear;
    colour::Srgb8 code = colour::srgb8FromLinear(seen);
    cairo_set_source_rgb(cr, code.r / 255.0, code.g / 255.0, code.b / 255.0);
}

void drawRoundedSquare(cairo_t* cr, const PlateElement& e)
{
    // The element's size is half the side: size 10 gives a square 20 wide with corners of radius
    // 1.8.
    double corner = e.size * 0.18;
    double x0 = e.centre.x - e.size;
    double y0 = e.centre.y - e.size;
    double x1 = e.centre.x + e.size;
    double y1 = e.centre.y + e.size;
    double quarter = std::numbers::pi / 2;
    // Without a new sub-path, cairo would join any current point to the first arc with a line. The
    // arcs run clockwise from the top right, and cairo adds the straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - corner, y0 + corner, corner, -quarter, 0);
    cairo_arc(cr, x1 - corner, y1 - corner, corner, 0, quarter);
    cairo_arc(cr, x0 + corner, y1 - corner, corner, quarter, 2 * quarter);
    cairo_arc(cr, x0 + corner, y0 + corner, corner, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void drawMark(cairo_t* cr, const PlateMark& mark)
{
    double h = mark.size / 2;
    cairo_set_line_width(cr, mark.size * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, mark.centre.x - h, mark.centre.y - h);
    cairo_line_to(cr, mark.centre.x + h, mark.centre.y + h);
    cairo_move_to(cr, mark.centre.x - h, mark.centre.y + h);
    cairo_line_to(cr, mark.centre.x + h, mark.centre.y - h);
    cairo_stroke(cr);
}

}

PngBytes renderPlate(const Plate& plate, double pointsHigh, int scale, const ColourView& view)
{
    // A plate 300 units high drawn 150 points high gets a zoom of 0.5.
    double zoom = pointsHigh / plate.height;
    Canvas canvas(plate.width * zoom, pointsHigh, scale);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, zoom, zoom);

    if (plate.shape == ElementShape::Dot) {
        setColour(cr, colour::linearFromSrgb8(paperColour), view);
        cairo_arc(cr, plate.centre.x, plate.centre.y, plate.plateRadius + 4, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    for (const PlateElement& e : plate.elements) {
        setColour(cr, e.colour, view);
        if (plate.shape == ElementShape::Dot)
            cairo_arc(cr, e.centre.x, e.centre.y, e.size, 0, 2 * std::numbers::pi);
        else
            drawRoundedSquare(cr, e);
        // Filling also clears the path, so the next element starts afresh.
        cairo_fill(cr);
    }
    setColour(cr, colour::linearFromSrgb8(markColour), view);
    for (const PlateMark& mark : plate.marks)
        drawMark(cr, mark);
    return canvas.png();
}

}
