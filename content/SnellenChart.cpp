/*
 * Draws the letter chart as a PNG at a given number of pixels per point and names the picture for
 * that scale. drawSnellenChart walks the line table once, placing each row of letters on the pixel
 * grid and then its running number in the margin.
 */
#include "content/SnellenChart.h"

#include "content/Canvas.h"
#include "content/SharpLetters.h"
#include "VisionScience/acuity/OptotypeDisplay.h"

#include <string>

namespace content {

namespace {

void drawLineNumber(cairo_t* cr, int number, double centreY)
{
    const std::string text = std::to_string(number);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Right-aligned in the margin and centred on the line by the digits' ink.
    cairo_move_to(cr, 22 - extents.x_advance, centreY - extents.y_bearing - extents.height / 2);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind; clearing it keeps it out of the next path.
    cairo_new_path(cr);
}

}

std::string snellenChartFileNameForScale(int scale)
{
    std::string name = snellenChartFileName;
    if (scale == snellenChartPlainScale)
        return name;
    return name.insert(name.rfind('.'), "@" + std::to_string(scale) + "x");
}

PngBytes drawSnellenChart(int scale)
{
    Canvas canvas(snellenChartWidth, snellenChartHeight, scale);
    // Only the pixels per point matter for how the letters are drawn.
    const acuity::OptotypeDisplay display(scale, std::nullopt);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    int number = 1;
    for (const SnellenChartLine& line : snellenChartLines) {
        // Set again for each row, because drawLineNumber leaves the source grey.
        cairo_set_source_rgb(cr, 0, 0, 0);
        drawSharpLetterRow(cr, line.letters, snellenChartLetterAxis, line.centreY,
            acuity::OptotypeDisplay::pointsForSnellenDenominator(line.denominator), display);
        drawLineNumber(cr, number++, line.centreY);
    }
    return canvas.png();
}

}
