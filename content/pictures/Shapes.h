#pragma once

#include "content/pictures/Palette.h"

#include <cairo.h>

#include <initializer_list>
#include <utility>

namespace content {

constexpr double pi = 3.14159265358979323846;

// Adds a rectangle with corners rounded by `radius` to the path, clockwise.
void appendRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius);

void fillRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius, Rgb colour,
    double alpha = 1);

void fillCircle(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1);

void appendPolygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// Strokes the current path with round caps and joins.
void strokeRound(cairo_t* cr, double width, Rgb colour, double alpha = 1);

}
