#include "content/SloanLetters.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace content {

namespace {

using Point = std::pair<double, double>;

constexpr double pi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

void polygon(cairo_t* cr, std::initializer_list<Point> points)
{
    cairo_new_sub_path(cr);
    for (const Point& point : points)
        cairo_line_to(cr, point.first, point.second);
    cairo_close_path(cr);
}

void box(cairo_t* cr, double x0, double x1, double y0, double y1)
{
    polygon(cr, { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } });
}

// O and C share their arcs piece for piece, so that the two letters differ only by C's gap.
const double outerGapAngle = std::asin(0.5 / 2.5);
const double innerGapAngle = std::asin(0.5 / 1.5);

void ringWithoutGap(cairo_t* cr)
{
    cairo_arc(cr, 2.5, 2.5, 2.5, outerGapAngle, 2 * pi - outerGapAngle);
}

void counterWithoutGap(cairo_t* cr)
{
    cairo_arc_negative(cr, 2.5, 2.5, 1.5, 2 * pi - innerGapAngle, innerGapAngle);
}

// The bowl of D and R: a half circle about (cx, cy) joined to the left edge, its counter
// one stroke width inside.
void bowl(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, cy - radius);
    cairo_line_to(cr, cx, cy - radius);
    cairo_arc(cr, cx, cy, radius, -pi / 2, pi / 2);
    cairo_line_to(cr, 0, cy + radius);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 1, cy - radius + 1);
    cairo_line_to(cr, 1, cy + radius - 1);
    cairo_line_to(cr, cx, cy + radius - 1);
    cairo_arc_negative(cr, cx, cy, radius - 1, pi / 2, -pi / 2);
    cairo_close_path(cr);
}

// An arc of the ellipse with centre (cx, cy) and semi-axes (a, b), without scaling the
// whole path: only the points added are transformed.
void ellipseArc(cairo_t* cr, double cx, double cy, double a, double b, double from, double to, bool clockwise)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, a, b);
    if (clockwise)
        cairo_arc(cr, 0, 0, 1, radians(from), radians(to));
    else
        cairo_arc_negative(cr, 0, 0, 1, radians(from), radians(to));
    cairo_restore(cr);
}

void appendInUnits(cairo_t* cr, char letter)
{
    switch (letter) {
    case 'H':
        box(cr, 0, 1, 0, 5);
        box(cr, 4, 5, 0, 5);
        box(cr, 1, 4, 2, 3);
        break;
    case 'N':
        box(cr, 0, 1, 0, 5);
        box(cr, 4, 5, 0, 5);
        polygon(cr, { { 0, 0 }, { 1.25, 0 }, { 5, 5 }, { 3.75, 5 } });
        break;
    case 'Z':
        box(cr, 0, 5, 0, 1);
        box(cr, 0, 5, 4, 5);
        polygon(cr, { { 3.75, 0 }, { 5, 0 }, { 1.25, 5 }, { 0, 5 } });
        break;
    case 'V': {
        const double inset = std::sqrt(29.0) / 5.0;
        // The inner corner lies where the two inner edges, parallel to the outer ones, meet.
        const double notch = (2.5 - inset) * 5.0 / 2.0;
        polygon(cr, { { 0, 0 }, { inset, 0 }, { 2.5, notch }, { 5 - inset, 0 }, { 5, 0 }, { 3, 5 }, { 2, 5 } });
        break;
    }
    case 'K': {
        const double offset = std::sqrt(2.0);
        box(cr, 0, 1, 0, 5);
        polygon(cr, { { 5 - offset, 0 }, { 5, 0 }, { 1, 4 }, { 1, 4 - offset } });
        const double branch = (5 - offset) / 2.0;
        polygon(cr, { { 2.5, 2.5 }, { 5, 5 }, { 5 - offset, 5 }, { branch, 5 - branch } });
        break;
    }
    case 'O':
        cairo_new_sub_path(cr);
        ringWithoutGap(cr);
        cairo_arc(cr, 2.5, 2.5, 2.5, 2 * pi - outerGapAngle, 2 * pi + outerGapAngle);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        counterWithoutGap(cr);
        cairo_arc_negative(cr, 2.5, 2.5, 1.5, innerGapAngle, -innerGapAngle);
        cairo_close_path(cr);
        break;
    case 'C':
        // One contour: the outer arc, across the cut at y = 2, the inner arc back, and the cut at y = 3.
        cairo_new_sub_path(cr);
        ringWithoutGap(cr);
        cairo_line_to(cr, 2.5 + 1.5 * std::cos(innerGapAngle), 2.0);
        counterWithoutGap(cr);
        cairo_close_path(cr);
        break;
    case 'D':
        bowl(cr, 2.5, 2.5, 2.5);
        break;
    case 'R':
        box(cr, 0, 1, 0, 5);
        bowl(cr, 3.5, 1.5, 1.5);
        polygon(cr, { { 1.875, 2.5 }, { 3.125, 2.5 }, { 5, 5 }, { 3.75, 5 } });
        break;
    case 'S':
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 5, 1.5);
        ellipseArc(cr, 2.5, 1.5, 2.5, 1.5, 0, -270, false);
        ellipseArc(cr, 2.5, 3.5, 1.5, 0.5, -90, 180, true);
        cairo_line_to(cr, 0, 3.5);
        ellipseArc(cr, 2.5, 3.5, 2.5, 1.5, 180, -90, false);
        ellipseArc(cr, 2.5, 1.5, 1.5, 0.5, 90, 360, true);
        cairo_close_path(cr);
        break;
    default:
        break;
    }
}

}

bool isSloanLetter(char letter)
{
    return sloanLetters.find(letter) != std::string_view::npos;
}

void appendSloanLetter(cairo_t* cr, char letter, double x, double y, double height)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, height / 5.0, height / 5.0);
    appendInUnits(cr, letter);
    // The path keeps device coordinates, so restoring leaves the letter where it was drawn.
    cairo_restore(cr);
}

void fillSloanLetter(cairo_t* cr, char letter, double x, double y, double height)
{
    cairo_new_path(cr);
    appendSloanLetter(cr, letter, x, y, height);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

}
