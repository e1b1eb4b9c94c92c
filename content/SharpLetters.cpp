#include "content/SharpLetters.h"

#include "content/SloanLetters.h"

#include <cmath>

namespace content {

namespace {

constexpr double thinStrokePixels = 2;

}

void fillSharpSloanLetter(cairo_t* cr, char letter, double left, double top, double height)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    fillSloanLetter(cr, letter, left, top, height);
    // An anti-aliased stroke of one or one and a half pixels may fall across two pixels and leave
    // both grey; the second pass makes the pixels it mostly covers black.
    if (height / 5 < thinStrokePixels) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        fillSloanLetter(cr, letter, left, top, height);
    }
    cairo_restore(cr);
}

void drawSharpLetterRow(cairo_t* cr, std::string_view letters, double centreX, double centreY, double heightPoints,
    const acuity::OptotypeDisplay& display)
{
    double deviceX = centreX;
    double deviceY = centreY;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    const double height = display.drawnPixels(heightPoints);
    const auto count = static_cast<double>(letters.size());
    const double left = deviceX - (2 * count - 1) * height / 2;
    const double top = std::round(deviceY - height / 2);
    for (std::size_t i = 0; i < letters.size(); ++i)
        fillSharpSloanLetter(cr, letters[i], std::round(left + 2 * height * static_cast<double>(i)), top, height);
}

}
