/*
 * Draws the About screen's pictures and appends them as named PNGs to the caller's list, the
 * application icon first. Each promotion icon pairs a tile colour with a glyph function from one
 * table. The glyphs work in a 100-unit square and drawPromotionIcon scales the canvas to fit it,
 * so a glyph does not depend on the final size. It is called last, over the finished tile.
 */
#include "content/pictures/AboutPictures.h"

#include "content/Canvas.h"
#include "content/pictures/AppIcon.h"
#include "content/pictures/Palette.h"
#include "content/pictures/Shapes.h"

#include <cmath>
#include <string>

namespace content {

namespace {

// Each glyph draws in white on a 100-unit tile.
void drawHearingGlyph(cairo_t* cr)
{
    fillCircle(cr, 32, 50, 9, palette::white);
    // The arcs share the disc's centre; their radii grow from 20 to 34 and 48 while the opacity
    // falls from 1 to 0.78 and 0.56, so the waves fade as they spread.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, 32, 50, 20 + i * 14, -0.85, 0.85);
        strokeRound(cr, 7, palette::white, 1 - 0.22 * i);
    }
}

void drawMagnifierGlyph(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 57, 57);
    cairo_line_to(cr, 76, 76);
    strokeRound(cr, 12, palette::white);
    cairo_new_path(cr);
    cairo_arc(cr, 43, 43, 21, 0, 2 * pi);
    strokeRound(cr, 8, palette::white);
    fillCircle(cr, 43, 43, 15, palette::white, 0.3);
}

void drawNightGlyph(cairo_t* cr)
{
    // A crescent: a disc with a smaller disc taken out of its upper right.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 46, 54, 27, 0, 2 * pi);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 100, 100);
    cairo_new_sub_path(cr);
    // This circle winds against the square, so under the winding rule the two cancel inside it and
    // leave a hole. The clip limits the rest to the moon's disc.
    cairo_arc_negative(cr, 62, 40, 22, 2 * pi, 0);
    setColour(cr, palette::white);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // The star lies wholly outside the moon's disc, so the clip has to be lifted before it is
    // drawn.
    cairo_restore(cr);
    // A four-pointed star.
    cairo_new_path(cr);
    const double sx = 72;
    const double sy = 28;
    for (int i = 0; i < 8; ++i) {
        // Points come every 45 degrees, starting straight up with the long radius: the first is
        // (72, 17).
        double angle = i * pi / 4 - pi / 2;
        double r = i % 2 ? 3.5 : 11;
        cairo_line_to(cr, sx + r * std::cos(angle), sy + r * std::sin(angle));
    }
    cairo_close_path(cr);
    setColour(cr, palette::white);
    cairo_fill(cr);
}

void drawClockGlyph(cairo_t* cr)
{
    fillCircle(cr, 50, 52, 30, palette::white);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 52);
    cairo_line_to(cr, 50, 34);
    cairo_move_to(cr, 50, 52);
    cairo_line_to(cr, 63, 60);
    strokeRound(cr, 6, palette::coral);
    fillCircle(cr, 50, 52, 4.5, palette::coral);
    // The two bells on top, for an alarm.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, 50 + side * 24, 26, 9, side < 0 ? pi : 1.5 * pi, side < 0 ? 1.5 * pi : 2 * pi);
        strokeRound(cr, 6, palette::white);
    }
}

void drawPaletteGlyph(cairo_t* cr)
{
    // A painter's palette: a round board with a thumb hole and three dabs of colour.
    cairo_new_path(cr);
    cairo_arc(cr, 50, 50, 31, 0, 2 * pi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 62, 66, 7, 2 * pi, 0);
    setColour(cr, palette::white);
    cairo_fill(cr);
    fillCircle(cr, 36, 40, 7, palette::coral);
    fillCircle(cr, 54, 32, 7, palette::sun);
    fillCircle(cr, 36, 60, 7, palette::sky);
    fillCircle(cr, 70, 46, 7, palette::leafGreen);
}

using Glyph = void (*)(cairo_t*);

PngBytes drawPromotionIcon(Rgb colour, Glyph glyph)
{
    const double size = 57;
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, size / 100, size / 100);
    fillRoundedRectangle(cr, 0, 0, 100, 100, 22.5, colour);
    // At the tile's foot the hill's circle is about 120 units wide, so it is clipped to the tile's
    // own outline. The restore drops the clip but keeps the scale, which was set before the save.
    cairo_save(cr);
    cairo_new_path(cr);
    appendRoundedRectangle(cr, 0, 0, 100, 100, 22.5);
    cairo_clip(cr);
    fillCircle(cr, 50, 150, 78, mix(colour, palette::white, 0.18));
    cairo_restore(cr);
    glyph(cr);
    return canvas.png();
}

}

void drawAboutPictures(std::vector<BundlePicture>& pictures)
{
    {
        Canvas canvas(72, 72);
        drawAppIcon(canvas.cr(), 72);
        pictures.push_back({ "about_app_icon.png", canvas.png() });
    }
    const struct {
        Rgb colour;
        Glyph glyph;
    } promotions[] = {
        { palette::orange, drawHearingGlyph },
        { palette::sky, drawMagnifierGlyph },
        { palette::plum, drawNightGlyph },
        { palette::coral, drawClockGlyph },
        { palette::teal, drawPaletteGlyph },
    };
    // The table's order decides the file names: the hearing glyph becomes about_promotion_1.png,
    // and an entry inserted before others renumbers them.
    int number = 1;
    for (const auto& promotion : promotions)
        pictures.push_back({ "about_promotion_" + std::to_string(number++) + ".png", drawPromotionIcon(promotion.colour, promotion.glyph) });
}

}
