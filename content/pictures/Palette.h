#pragma once

#include <cairo.h>

namespace content {

struct Rgb {
    double red;
    double green;
    double blue;
};

// The application's colours: the green of its bars and a few friendly companions,
// all used flat.
namespace palette {

constexpr Rgb barGreen { 0.38, 0.545, 0.16 };
constexpr Rgb deepGreen { 0.25, 0.38, 0.09 };
constexpr Rgb leafGreen { 0.55, 0.72, 0.28 };
constexpr Rgb mintGreen { 0.80, 0.89, 0.68 };
constexpr Rgb paleGreen { 0.93, 0.96, 0.89 };
constexpr Rgb white { 1, 1, 1 };
constexpr Rgb ink { 0.13, 0.15, 0.13 };
constexpr Rgb mist { 0.86, 0.88, 0.85 };
constexpr Rgb orange { 0.95, 0.58, 0.20 };
constexpr Rgb coral { 0.89, 0.36, 0.30 };
constexpr Rgb sky { 0.26, 0.60, 0.84 };
constexpr Rgb teal { 0.15, 0.55, 0.56 };
constexpr Rgb sun { 0.98, 0.78, 0.22 };
constexpr Rgb plum { 0.55, 0.40, 0.74 };

}

void setColour(cairo_t* cr, Rgb colour, double alpha = 1);

// Mixes two colours, `amount` of the way from `from` to `to`.
Rgb mix(Rgb from, Rgb to, double amount);

}
