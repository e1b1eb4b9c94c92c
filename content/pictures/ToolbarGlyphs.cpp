/*
 * Draws the white toolbar glyphs and appends each to the caller's list as a named PNG. A table
 * pairs every name with its draw function, and drawToolbarGlyphs goes through it in order, giving
 * each glyph a new Canvas. The draw functions work in the same box of 24 units and either fill an
 * outline, thickened by fillRounded, or stroke lines with strokeRound.
 */
#include "content/pictures/ToolbarGlyphs.h"

#include "content/Canvas.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shapes.h"

#include <cmath>

namespace content {

namespace {

constexpr double glyphSize = 24;

// Every glyph draws in a 24-unit box, in white, with round ends and joins.
void fillRounded(cairo_t* cr, double roundness)
{
    setColour(cr, palette::white);
    cairo_set_line_width(cr, roundness);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Keeps the path, so that the stroke can follow the same outline. The stroke adds half of
    // `roundness` on each side: the play triangle's left edge moves from 7.5 to 6.25.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void drawPlay(cairo_t* cr)
{
    // appendPolygon adds to whatever path exists, so the path is cleared first.
    cairo_new_path(cr);
    appendPolygon(cr, { { 7.5, 5 }, { 19, 12 }, { 7.5, 19 } });
    fillRounded(cr, 2.5);
}

void drawPause(cairo_t* cr)
{
    fillRoundedRectangle(cr, 6, 4.5, 4.5, 15, 1.6, palette::white);
    fillRoundedRectangle(cr, 13.5, 4.5, 4.5, 15, 1.6, palette::white);
}

void drawHome(cairo_t* cr)
{
    cairo_new_path(cr);
    appendPolygon(cr, { { 12, 3.5 }, { 21, 11.5 }, { 18.5, 11.5 }, { 18.5, 20 }, { 14.2, 20 }, { 14.2, 14.5 },
                          { 9.8, 14.5 }, { 9.8, 20 }, { 5.5, 20 }, { 5.5, 11.5 }, { 3, 11.5 } });
    fillRounded(cr, 1.5);
}

void drawList(cairo_t* cr)
{
    for (int i = 0; i < 3; ++i) {
        // The rows lie at 6.5, 12 and 17.5, centred in the box.
        const double y = 6.5 + i * 5.5;
        fillCircle(cr, 5.5, y, 1.9, palette::white);
        cairo_new_path(cr);
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 20, y);
        strokeRound(cr, 2.6, palette::white);
    }
}

void drawChevron(cairo_t* cr, double direction)
{
    cairo_new_path(cr);
    // With direction 1 the tip is at x = 15.5 and the ends at 8.5; with -1 they change places.
    cairo_move_to(cr, 12 - direction * 3.5, 5);
    cairo_line_to(cr, 12 + direction * 3.5, 12);
    cairo_line_to(cr, 12 - direction * 3.5, 19);
    strokeRound(cr, 3.2, palette::white);
}

void drawPrevious(cairo_t* cr)
{
    drawChevron(cr, -1);
}

void drawNext(cairo_t* cr)
{
    drawChevron(cr, 1);
}

void drawBack(cairo_t* cr)
{
    // A curved arrow turning back to the left.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 8.5);
    cairo_line_to(cr, 14, 8.5);
    cairo_curve_to(cr, 18.5, 8.5, 20.5, 11.5, 20.5, 14);
    cairo_curve_to(cr, 20.5, 17, 18, 19.5, 14.5, 19.5);
    cairo_line_to(cr, 10, 19.5);
    strokeRound(cr, 2.8, palette::white);
    cairo_new_path(cr);
    // The head's base at x = 10 covers the start of the shaft at 9, so no round end shows.
    appendPolygon(cr, { { 3.5, 8.5 }, { 10, 3.5 }, { 10, 13.5 } });
    fillRounded(cr, 1.8);
}

void drawSettings(cairo_t* cr)
{
    // A gear of eight teeth around a hole.
    cairo_new_path(cr);
    const int teeth = 8;
    const double period = 2 * pi / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double centre = i * period;
        // The tooth takes 18 of its 45 degrees and the valley below 14.4. cairo_arc draws a line
        // from the current point to its start, and these lines form the sloping flanks.
        cairo_arc(cr, 12, 12, 10, centre - 0.2 * period, centre + 0.2 * period);
        cairo_arc(cr, 12, 12, 7.2, centre + 0.34 * period, centre + 0.66 * period);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Runs against the direction of the teeth, so under the winding rule the counts cancel to zero
    // inside and the hole stays open.
    cairo_arc_negative(cr, 12, 12, 3.2, 2 * pi, 0);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(cr, palette::white);
    cairo_fill(cr);
}

}

void drawToolbarGlyphs(std::vector<BundlePicture>& pictures)
{
    const struct {
        const char* name;
        void (*draw)(cairo_t*);
    } glyphs[] = {
        { "btn_play.png", drawPlay },
        { "btn_pause.png", drawPause },
        { "btn_home.png", drawHome },
        { "btn_list.png", drawList },
        { "btn_previous.png", drawPrevious },
        { "btn_next.png", drawNext },
        { "btn_back.png", drawBack },
        { "btn_settings.png", drawSettings },
    };
    for (const auto& glyph : glyphs) {
        Canvas canvas(glyphSize, glyphSize);
        glyph.draw(canvas.cr());
        pictures.push_back({ glyph.name, canvas.png() });
    }
}

}
