#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

// Small drawing vocabulary shared by the illusion pictures. Every picture is drawn
// in points on a canvas of kPictureWidth x kPictureHeight, origin top-left.
namespace content::illusions {

inline constexpr double kPictureWidth = 300;
inline constexpr double kPictureHeight = 400;

struct Point {
    double x { 0 };
    double y { 0 };
};

// Colours are written 0xRRGGBB, as the pictures are designed in sRGB hex.
void setColor(cairo_t*, std::uint32_t rgb, double alpha = 1.0);
void addColorStop(cairo_pattern_t*, double offset, std::uint32_t rgb, double alpha = 1.0);

// Fills the whole clip, so a picture shown through a larger window keeps its ground.
void paintBackground(cairo_t*, std::uint32_t rgb);
void fillRect(cairo_t*, double x, double y, double width, double height, std::uint32_t rgb);
void fillCircle(cairo_t*, Point centre, double radius, std::uint32_t rgb);
void strokeCircle(cairo_t*, Point centre, double radius, double lineWidth, std::uint32_t rgb);
void strokeLine(cairo_t*, Point from, Point to, double lineWidth, std::uint32_t rgb);
void addPolygon(cairo_t*, std::initializer_list<Point>);
void fillPolygon(cairo_t*, std::initializer_list<Point>, std::uint32_t rgb);
// Fills the polygon, then outlines it over the fill.
void fillAndOutlinePolygon(cairo_t*, std::initializer_list<Point>, std::uint32_t fillRgb, double lineWidth, std::uint32_t outlineRgb);
// Adds the part of the ring between the two radii that runs clockwise from one angle to the other.
void addRingSector(cairo_t*, Point centre, double inner, double outer, double fromDegrees, double toDegrees);
// Adds full-length horizontal and vertical lines across the picture, the first at `first`
// from the top and left edges, then every `spacing`.
void addGridLines(cairo_t*, double first, double spacing);
// Centres a line of text on a point, in the bundled sans-serif face.
void showCentredText(cairo_t*, const char* text, Point centre, double size, bool bold, std::uint32_t rgb);

double radians(double degrees);
Point polar(Point centre, double radius, double degrees);

}
