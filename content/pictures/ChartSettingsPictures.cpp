/*
 * Composes one drawing, chart_viewing_distance.png, from an eye on the left, a phone on the right
 * and a measure between them. drawViewingDistance places the parts by fixed coordinates, and the
 * helpers draw around the positions they are given. The dotted sight line is the exception:
 * drawMeasure keeps it at a height of 40, which has to agree with the height passed for the eye.
 */
#include "content/pictures/ChartSettingsPictures.h"

#include "content/Canvas.h"
#include "content/SloanLetters.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shapes.h"

namespace content {

namespace {

constexpr double width = 280;
constexpr double height = 110;

void drawEyeInProfile(cairo_t* cr, double x, double y)
{
    // An eye seen from the side, looking right: the lid's curve, the iris and the pupil.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, y - 22);
    cairo_curve_to(cr, x + 14, y - 18, x + 26, y - 6, x + 28, y);
    cairo_curve_to(cr, x + 26, y + 6, x + 14, y + 18, x - 4, y + 22);
    strokeRound(cr, 4.5, palette::deepGreen);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 24, y - 9);
    cairo_curve_to(cr, x + 18, y - 4, x + 18, y + 4, x + 24, y + 9);
    cairo_curve_to(cr, x + 29, y + 4, x + 29, y - 4, x + 24, y - 9);
    setColour(cr, palette::teal);
    cairo_fill(cr);
    fillCircle(cr, x + 25.5, y, 3, palette::ink);
    // Lashes.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The roots follow the lid's upper curve: the last one, at (x + 18, y - 11.8), sits almost
        // exactly on the curve's midpoint.
        double lx = x + 4 + i * 7;
        double ly = y - 19 + i * 3.6;
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, lx + 2, ly - 6);
        strokeRound(cr, 2.2, palette::deepGreen);
    }
}

void drawPhone(cairo_t* cr, double x, double y)
{
    fillRoundedRectangle(cr, x, y + 2, 40, 72, 8, palette::deepGreen);
    fillRoundedRectangle(cr, x, y, 40, 72, 8, palette::ink);
    fillRoundedRectangle(cr, x + 4, y + 8, 32, 54, 2.5, palette::white);
    fillCircle(cr, x + 20, y + 67, 2.4, mix(palette::ink, palette::white, 0.3));
    // The chart on its screen.
    setColour(cr, palette::ink);
    // Each row is centred on or close to x + 20, the middle of the screen: D and K at size 6 run
    // from x + 11.5 to x + 28.5.
    fillSloanLetter(cr, 'H', x + 15, y + 13, 10);
    fillSloanLetter(cr, 'D', x + 11.5, y + 28, 6);
    fillSloanLetter(cr, 'K', x + 22.5, y + 28, 6);
    const char third[] = "ZOR";
    for (int i = 0; i < 3; ++i)
        fillSloanLetter(cr, third[i], x + 10.5 + i * 7.5, y + 39, 4);
    const char fourth[] = "NCVS";
    for (int i = 0; i < 4; ++i)
        fillSloanLetter(cr, fourth[i], x + 10.5 + i * 5.2, y + 48, 3);
}

void drawMeasure(cairo_t* cr, double from, double to, double y)
{
    // A dimension line with arrowheads and a tick every tenth of the way.
    cairo_new_path(cr);
    // Stopping 4 units short keeps the line's ends inside the arrowheads, so they do not blunt the
    // tips.
    cairo_move_to(cr, from + 4, y);
    cairo_line_to(cr, to - 4, y);
    strokeRound(cr, 2.5, palette::barGreen);
    for (int i = 1; i < 10; ++i) {
        double tx = from + (to - from) * i / 10;
        cairo_new_path(cr);
        cairo_move_to(cr, tx, y - (i == 5 ? 6 : 3.5));
        cairo_line_to(cr, tx, y + (i == 5 ? 6 : 3.5));
        strokeRound(cr, 1.6, palette::barGreen, 0.8);
    }
    cairo_new_path(cr);
    appendPolygon(cr, { { from, y }, { from + 9, y - 5 }, { from + 9, y + 5 } });
    appendPolygon(cr, { { to, y }, { to - 9, y - 5 }, { to - 9, y + 5 } });
    setColour(cr, palette::barGreen);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // Dotted sight line from the eye to the screen.
    cairo_new_path(cr);
    cairo_move_to(cr, from + 4, 40);
    cairo_line_to(cr, to - 4, 40);
    // A dash of 0.1 every 6.1 units is hardly more than its two caps, so round caps turn it into a
    // dot. The pattern stays on the context until it is cleared, hence the reset after the stroke.
    const double dots[] = { 0.1, 6 };
    cairo_set_dash(cr, dots, 2, 0);
    strokeRound(cr, 2.2, palette::leafGreen);
    cairo_set_dash(cr, nullptr, 0, 0);
}

PngBytes drawViewingDistance()
{
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    fillRoundedRectangle(cr, 0, 0, width, height, 18, palette::paleGreen);
    // The eye's front reaches x = 50 and the phone starts at 222, so the measure from 52 to 218
    // fits the gap; move one and the others must follow.
    drawEyeInProfile(cr, 22, 40);
    drawPhone(cr, 222, 8);
    drawMeasure(cr, 52, 218, 92);
    return canvas.png();
}

}

void drawChartSettingsPictures(std::vector<BundlePicture>& pictures)
{
    pictures.push_back({ "chart_viewing_distance.png", drawViewingDistance() });
}

}
