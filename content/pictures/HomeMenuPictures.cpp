#include "content/pictures/HomeMenuPictures.h"

#include "content/Canvas.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Pictograms.h"
#include "content/pictures/Shapes.h"

#include <string>

namespace content {

namespace {

constexpr double entrySize = 100;

using Pictogram = void (*)(cairo_t*);

// An entry: a rounded tile resting on a darker lip, the pictogram on it. Lit, the tile
// sinks onto its lip and glows in the bar green.
PngBytes drawEntry(Pictogram pictogram, bool lit)
{
    Canvas canvas(entrySize, entrySize);
    cairo_t* cr = canvas.cr();
    const double inset = 3;
    const double size = entrySize - 2 * inset;
    const double radius = 22;
    const double sink = lit ? 2 : 0;
    fillRoundedRectangle(cr, inset, inset + 3, size, size - 3, radius, lit ? palette::deepGreen : palette::mintGreen);
    fillRoundedRectangle(cr, inset, inset + sink, size, size - 3, radius, lit ? palette::mintGreen : palette::white);
    if (lit) {
        cairo_new_path(cr);
        appendRoundedRectangle(cr, inset + 1.5, inset + sink + 1.5, size - 3, size - 6, radius - 1.5);
        cairo_set_line_width(cr, 3);
        setColour(cr, palette::barGreen);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // The pictogram's 100-unit box, fitted inside the tile's face.
    const double face = size - 3;
    cairo_translate(cr, inset + face * 0.07 + 1.5, inset + sink + face * 0.05);
    cairo_scale(cr, face * 0.86 / 100, face * 0.86 / 100);
    pictogram(cr);
    cairo_restore(cr);
    return canvas.png();
}

// The About entry: a small round badge with an "i".
PngBytes drawAboutEntry()
{
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // White, so that it reads on the green title band as well as on the pale field.
    fillCircle(cr, 16, 17, 14, palette::deepGreen, 0.35);
    fillCircle(cr, 16, 16, 14, palette::white);
    fillCircle(cr, 16, 9.5, 2.4, palette::barGreen);
    fillRoundedRectangle(cr, 14, 13.5, 4, 11, 2, palette::barGreen);
    return canvas.png();
}

PngBytes drawHomeBackground()
{
    Canvas canvas(320, 460);
    cairo_t* cr = canvas.cr();
    setColour(cr, palette::paleGreen);
    cairo_paint(cr);

    // A green band across the top for the title, with a soft wave for its lower edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 320, 0);
    cairo_line_to(cr, 320, 58);
    cairo_curve_to(cr, 250, 74, 190, 52, 120, 62);
    cairo_curve_to(cr, 70, 69, 30, 70, 0, 62);
    cairo_close_path(cr);
    setColour(cr, palette::barGreen);
    cairo_fill(cr);
    fillCircle(cr, 290, 8, 34, palette::white, 0.08);
    fillCircle(cr, 24, 52, 18, palette::white, 0.07);
    fillCircle(cr, 214, 30, 10, palette::white, 0.09);

    // Gentle hills along the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 420);
    cairo_curve_to(cr, 80, 396, 150, 404, 210, 420);
    cairo_curve_to(cr, 250, 431, 290, 428, 320, 414);
    cairo_line_to(cr, 320, 460);
    cairo_line_to(cr, 0, 460);
    cairo_close_path(cr);
    setColour(cr, palette::mintGreen);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 444);
    cairo_curve_to(cr, 60, 430, 120, 432, 170, 442);
    cairo_curve_to(cr, 230, 454, 280, 440, 320, 436);
    cairo_line_to(cr, 320, 460);
    cairo_line_to(cr, 0, 460);
    cairo_close_path(cr);
    setColour(cr, palette::leafGreen, 0.55);
    cairo_fill(cr);

    return canvas.png();
}

}

void drawHomeMenuPictures(std::vector<BundlePicture>& pictures)
{
    pictures.push_back({ "home_background.png", drawHomeBackground() });
    pictures.push_back({ "home_about.png", drawAboutEntry() });
    const struct {
        const char* name;
        Pictogram pictogram;
    } entries[] = {
        { "home_eye_chart", drawEyeChartPictogram },
        { "home_color_plates", drawColourPlatePictogram },
        { "home_color_ordering", drawColourOrderingPictogram },
        { "home_illusions", drawIllusionPictogram },
    };
    for (const auto& entry : entries) {
        pictures.push_back({ std::string(entry.name) + ".png", drawEntry(entry.pictogram, false) });
        pictures.push_back({ std::string(entry.name) + "_lit.png", drawEntry(entry.pictogram, true) });
    }
}

}
