#include "content/SnellenChart.h"

#include "content/Canvas.h"
#include "content/SloanLetters.h"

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
    cairo_new_path(cr);
}

}

PngBytes drawSnellenChart()
{
    Canvas canvas(snellenChartWidth, snellenChartHeight);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    int number = 1;
    for (const SnellenChartLine& line : snellenChartLines) {
        const double height = line.denominator / 4.0;
        const auto count = static_cast<double>(line.letters.size());
        // Letters one letter width apart, the run centred on the letter axis.
        const double left = snellenChartLetterAxis - (2 * count - 1) * height / 2;
        const double top = canvas.snap(line.centreY - height / 2);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (std::size_t i = 0; i < line.letters.size(); ++i)
            fillSloanLetter(cr, line.letters[i], canvas.snap(left + 2 * height * static_cast<double>(i)), top, height);
        drawLineNumber(cr, number++, line.centreY);
    }
    return canvas.png();
}

}
