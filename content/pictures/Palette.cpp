/*
 * Hands a colour to cairo as the current source and blends two colours channel by channel; neither
 * step clamps its values.
 */
#include "content/pictures/Palette.h"

namespace content {

void setColour(cairo_t* cr, Rgb colour, double alpha)
{
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

Rgb mix(Rgb from, Rgb to, double amount)
{
    return { from.red + (to.red - from.red) * amount, from.green + (to.green - from.green) * amount,
        from.blue + (to.blue - from.blue) * amount };
}

}
