/*
 * Draws the lightness and colour pictures and lists them with their titles and explanations.
 * colorIllusions pairs each text with the function that draws its picture. Each of these functions
 * paints a white ground first and then lays shapes over it, so the order of calls decides what
 * covers what. The shapes to be compared get the same colour values, and only their surroundings
 * differ; a change to one of them must be made to its counterpart too, or the explanation stops
 * being true.
 */
#include "content/illusions/ColorIllusions.h"

#include "content/illusions/IllusionDrawing.h"
#include "content/SeededRandom.h"

#include <cmath>
#include <numbers>

namespace content::illusions {

namespace {

// Level 128 in each channel. drawChubb and drawCornsweet write the same grey as the number 128, so
// a change here has to be carried over to them.
constexpr std::uint32_t kMidGrey = 0x808080;

// The upper half sets two equal squares on a dark and a light ground, each centred on its
// 150-point half, at x 75 and 225. The lower half lays one even bar along the middle of a
// black-to-white ramp.
void drawSimultaneousContrast(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    fillRect(cr, 0, 0, 150, 200, 0x1A1A1A);
    fillRect(cr, 150, 0, 150, 200, 0xE6E6E6);
    fillRect(cr, 45, 70, 60, 60, kMidGrey);
    fillRect(cr, 195, 70, 60, 60, kMidGrey);

    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, kPictureWidth, 0);
    addColorStop(ramp, 0, 0x000000);
    addColorStop(ramp, 1, 0xFFFFFF);
    cairo_rectangle(cr, 0, 200, kPictureWidth, 200);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
    fillRect(cr, 20, 290, 260, 20, kMidGrey);
}

// Forty stripes of 8 points fill y 40 to 360, black on even k and white on odd k. Both sets of
// grey bars are 80 points wide and mirror each other about x 150.
void drawWhite(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // Thin stripes make the effect stronger.
    constexpr double stripe = 8;
    constexpr double top = 40;
    for (int k = 0; k < 40; ++k) {
        bool black = k % 2 == 0;
        double y = top + k * stripe;
        fillRect(cr, 20, y, 260, stripe, black ? 0x000000 : 0xFFFFFF);
        // Leaves the first and last ten stripes bare, so the greys run from y 120 (k = 10) to y
        // 280 (the end of k = 29), ten bars on each side.
        if (k < 10 || k > 29)
            continue;
        // Grey takes the place of the black stripes on the left and of the white ones on the right.
        if (black)
            fillRect(cr, 45, y, 80, stripe, kMidGrey);
        else
            fillRect(cr, 175, y, 80, stripe, kMidGrey);
    }
}

// The board is seen from above at an angle: a board point (u, v), in cells, lies at
// kBoardBack + u * kBoardU + v * kBoardV on the picture.
constexpr Point kBoardBack { 150, 128 };
// A step along u goes right and down, a step along v left and down, so a cell is a diamond 48
// points wide and 28.8 high. The six cells of a side span x 6 to 294, which just fits the
// picture's width of 300.
constexpr Point kBoardU { 24, 14.4 };
constexpr Point kBoardV { -24, 14.4 };
constexpr int kBoardCells = 6;

// Gives a board point in picture points for things that must not be skewed, such as the cylinder
// and the letters. For example, (6, 6) is the front corner at (150, 300.8).
Point onBoard(double u, double v)
{
    return { kBoardBack.x + u * kBoardU.x + v * kBoardV.x, kBoardBack.y + u * kBoardU.y + v * kBoardV.y };
}

// Applies the same mapping as onBoard to the context itself, so that unit squares come out as
// skewed cells. The two must stay in step, or the letters and the cylinder would drift off their
// squares.
void boardTransform(cairo_t* cr)
{
    cairo_matrix_t board;
    cairo_matrix_init(&board, kBoardU.x, kBoardU.y, kBoardV.x, kBoardV.y, kBoardBack.x, kBoardBack.y);
    cairo_transform(cr, &board);
}

// Builds an upright cylinder whose base is centred on `base`: first the side wall with a
// horizontal gradient as its shading, then the lid over the wall's straight top edge.
void drawCylinder(cairo_t* cr, Point base, double radius, double height)
{
    // Equals 14.4 / 24, the board's own foreshortening, so the base and lid look like circles
    // lying on the board. With radius 25 the ellipse reaches 15 points up and down.
    constexpr double squash = 0.6;
    cairo_pattern_t* body = cairo_pattern_create_linear(base.x - radius, 0, base.x + radius, 0);
    addColorStop(body, 0, 0x1F5C2A);
    addColorStop(body, 0.62, 0x7CCB72);
    addColorStop(body, 0.8, 0x9EDC92);
    addColorStop(body, 1, 0x3F8A40);
    cairo_save(cr);
    cairo_move_to(cr, base.x - radius, base.y - height);
    cairo_line_to(cr, base.x - radius, base.y);
    cairo_translate(cr, base.x, base.y);
    cairo_scale(cr, 1, squash);
    // Running from pi down to 0 passes through pi / 2, which points down the picture, so this
    // traces the front half of the base.
    cairo_arc_negative(cr, 0, 0, radius, std::numbers::pi, 0);
    // Restoring undoes the squash but keeps the path, so the right wall and the gradient are in
    // plain picture points again.
    cairo_restore(cr);
    cairo_line_to(cr, base.x + radius, base.y - height);
    cairo_close_path(cr);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    cairo_save(cr);
    cairo_translate(cr, base.x, base.y - height);
    cairo_scale(cr, 1, squash);
    cairo_arc(cr, 0, 0, radius, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    setColor(cr, 0xB5E8AA);
    cairo_fill(cr);
}

// Draws from back to front: the slab's two visible sides, the squares, the shadow over them, then
// the cylinder and the letters. The letters come after the shadow so that it does not dim them.
void drawCheckerShadow(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr double thickness = 12;
    Point left = onBoard(0, kBoardCells), front = onBoard(kBoardCells, kBoardCells), right = onBoard(kBoardCells, 0);
    // The two front sides are the board's edges dropped straight down by the thickness, the right
    // one darker than the left.
    fillPolygon(cr, { left, front, { front.x, front.y + thickness }, { left.x, left.y + thickness } }, 0x6E6E6E);
    fillPolygon(cr, { front, right, { right.x, right.y + thickness }, { front.x, front.y + thickness } }, 0x4A4A4A);

    cairo_save(cr);
    boardTransform(cr);
    // Squares with an even u + v are dark. A lies in cell (1, 3), sum 4, and is dark; B lies in
    // cell (4, 3), sum 7, and is light.
    for (int v = 0; v < kBoardCells; ++v) {
        for (int u = 0; u < kBoardCells; ++u)
            fillRect(cr, u, v, 1, 1, (u + v) % 2 ? 0xC8C8C8 : 0x787878);
    }
    // The cylinder's soft shadow falls towards the front left. In its core, black at 40 %
    // over the light grey 200 gives exactly 120, the grey of the dark squares.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t ellipse;
    // A pattern matrix maps from the drawing to the pattern, hence the inverse scales and negative
    // offsets. The unit circle becomes an ellipse centred on (4.6, 3.0) with radii of 1.3 cells
    // along u and 2.4 along v.
    cairo_matrix_init_scale(&ellipse, 1 / 1.3, 1 / 2.4);
    cairo_matrix_translate(&ellipse, -4.6, -3.0);
    cairo_pattern_set_matrix(shadow, &ellipse);
    addColorStop(shadow, 0, 0x000000, 0.4);
    // The even core must cover the whole of square B. Its farthest corner, (4, 4), lies at about
    // 0.62 of the radius, inside 0.7, while square A is wholly outside the shadow.
    addColorStop(shadow, 0.7, 0x000000, 0.4);
    addColorStop(shadow, 1, 0x000000, 0);
    cairo_rectangle(cr, 0, 0, kBoardCells, kBoardCells);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);

    drawCylinder(cr, onBoard(4.5, 1.5), 25, 105);
    showCentredText(cr, "A", onBoard(1.5, 3.5), 13, true, 0xFFFFFF);
    showCentredText(cr, "B", onBoard(4.5, 3.5), 13, true, 0xFFFFFF);
}

// Shows a ramp with flat ends above and a staircase of eight even greys below.
void drawMachBands(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, kPictureWidth, 0);
    // Cairo extends the end colours of a gradient beyond its outer stops, so the picture is flat
    // dark up to x 110 and flat light from x 190, with the ramp between them.
    addColorStop(ramp, 110 / kPictureWidth, 0x333333);
    addColorStop(ramp, 190 / kPictureWidth, 0xCCCCCC);
    cairo_rectangle(cr, 0, 20, kPictureWidth, 170);
    cairo_set_source(cr, ramp);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);

    constexpr int bands = 8;
    for (int i = 0; i < bands; ++i) {
        // Spaces the greys evenly from 32 to 224: i = 1 gives 59.4, rounded to 59. Multiplying by
        // 0x010101 copies the level into all three channels, here 0x3B3B3B.
        auto level = static_cast<std::uint32_t>(std::lround(0x20 + (0xE0 - 0x20) * i / double(bands - 1)));
        fillRect(cr, i * kPictureWidth / bands, 210, kPictureWidth / bands, 170, level * 0x010101);
    }
}

// Draws one random texture twice, on a plain field and inside a texture of far stronger contrast.
void drawChubb(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr double cell = 5;
    constexpr int patchCells = 16;
    // The levels are drawn once and kept, so both copies of the patch match cell for cell. The
    // fixed seeds make the picture repeatable.
    SeededRandom<XorShift64Star> patchRandom(7);
    int patch[patchCells][patchCells];
    for (auto& row : patch) {
        for (int& level : row)
            level = 128 + patchRandom.integer(-24, 24);
    }
    // The level must stay within 0 to 255, or it would spill into the neighbouring channels; 128
    // plus or minus 110 gives 18 to 238.
    auto grey = [](int level) { return static_cast<std::uint32_t>(level) * 0x010101; };

    fillRect(cr, 20, 20, 260, 170, kMidGrey);
    SeededRandom<XorShift64Star> surroundRandom(11);
    for (int row = 0; row < 34; ++row) {
        for (int column = 0; column < 52; ++column)
            fillRect(cr, 20 + column * cell, 210 + row * cell, cell, cell, grey(128 + surroundRandom.integer(-110, 110)));
    }
    // Each top centres the 80-point patch in its 170-point field. The lower patch starts 18
    // columns and 9 rows into the surround, so it replaces whole cells and cuts none.
    for (double top : { 65.0, 255.0 }) {
        for (int row = 0; row < patchCells; ++row) {
            for (int column = 0; column < patchCells; ++column)
                fillRect(cr, 110 + column * cell, top + row * cell, cell, cell, grey(patch[row][column]));
        }
    }
}

// Paints a single panel whose two halves differ only near the middle, where a sharp step fades out
// to both sides.
void drawCornsweet(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr double left = 20;
    constexpr double width = 260;
    constexpr double middle = width / 2;
    cairo_pattern_t* edge = cairo_pattern_create_linear(left, 0, left + width, 0);
    // Light on the left of the step and dark on its right, each fading back to the base grey
    // along an exponential ramp that the eye does not notice.
    for (double side : { -1.0, 1.0 }) {
        for (double distance = 0; distance <= middle; distance += 4) {
            // At the step the level is 182 on the left and 74 on the right. Forty points away only
            // about 3 levels of difference from 128 remain.
            double level = 128 - side * 54 * std::exp(-distance / 14);
            // Both sides put a stop at offset 0.5, which makes the sharp step. Cairo keeps stops
            // with equal offsets in the order they were added, so the left side has to come first.
            double offset = (middle + side * distance) / width;
            cairo_pattern_add_color_stop_rgb(edge, offset, level / 255, level / 255, level / 255);
        }
    }
    cairo_rectangle(cr, left, 60, width, 280);
    cairo_set_source(cr, edge);
    // Keeps the rectangle as the path for the frame's stroke.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(edge);
    // A dark frame closes each half into a surface of its own, which strengthens the effect.
    cairo_set_line_width(cr, 4);
    setColor(cr, 0x202020);
    cairo_stroke(cr);
}

// Places two equal right-angled triangles, with legs of 40 points, so that each touches black
// along both legs and white along its long side.
void drawBenaryCross(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    fillRect(cr, 120, 80, 60, 240, 0x000000);
    fillRect(cr, 30, 170, 240, 60, 0x000000);
    // Sits outside the cross, in the corner above the right arm, with its legs along the two bars.
    fillPolygon(cr, { { 180, 170 }, { 180, 130 }, { 220, 170 } }, kMidGrey);
    // Lies inside the left arm with its long side, 56.6 or 40 times the root of 2, on the arm's
    // upper edge.
    fillPolygon(cr, { { 40, 170 }, { 96.6, 170 }, { 68.3, 198.3 } }, kMidGrey);
}

void addHalfRing(cairo_t* cr, Point centre, double inner, double outer, double fromDegrees)
{
    addRingSector(cr, centre, inner, outer, fromDegrees, fromDegrees + 180);
}

// Both rings straddle the border at x 150 between the dark and the light ground. All four halves
// are gathered in one path and filled together in one grey.
void drawKoffkaRing(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    fillRect(cr, 0, 0, 150, kPictureHeight, 0x262626);
    fillRect(cr, 150, 0, 150, kPictureHeight, 0xD9D9D9);
    setColor(cr, kMidGrey);
    // Angles grow clockwise from the right, so a half from 90 degrees is the left one and a half
    // from 270 the right one.
    addHalfRing(cr, { 150, 100 }, 40, 70, 90);
    addHalfRing(cr, { 150, 100 }, 40, 70, 270);
    // Moving each half 15 points outwards opens a gap of 30 points.
    addHalfRing(cr, { 135, 300 }, 40, 70, 90);
    addHalfRing(cr, { 165, 300 }, 40, 70, 270);
    cairo_fill(cr);
}

// Adds a closed wavy outline to the path, one point for each degree. Both waves have a whole
// number of periods per turn, 9 and 3, so the last point joins the first without a jump. The
// radius never strays more than 21 from the given one.
void addWavyContour(cairo_t* cr, Point centre, double radius)
{
    for (int degrees = 0; degrees < 360; ++degrees) {
        double r = radius + 9 * std::sin(9 * radians(degrees)) + 12 * std::sin(3 * radians(degrees));
        Point point = polar(centre, r, degrees);
        if (!degrees)
            cairo_move_to(cr, point.x, point.y);
        else
            cairo_line_to(cr, point.x, point.y);
    }
    cairo_close_path(cr);
}

void drawWatercolor(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    // The two radii differ by 3, the line width, so the stripes meet without white between them:
    // purple outside, orange inside. Orange comes second and wins wherever they overlap.
    addWavyContour(cr, { 150, 200 }, 107.5);
    setColor(cr, 0x7B2D8E);
    cairo_stroke(cr);
    addWavyContour(cr, { 150, 200 }, 104.5);
    setColor(cr, 0xF5A623);
    cairo_stroke(cr);
}

// Draws the same grid twice, in black everywhere and then in blue within a disc, so the lines run
// on unbroken where they change colour.
void drawNeonSpreading(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // Strokes in whatever colour is current, so the colour must be set before each call.
    auto grid = [cr] {
        addGridLines(cr, 6, 12);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    setColor(cr, 0x000000);
    grid();
    cairo_save(cr);
    cairo_arc(cr, 150, 200, 76, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    // The clip limits this to the disc, where it wipes out the black lines before the blue ones
    // take their place.
    paintBackground(cr, 0xFFFFFF);
    setColor(cr, 0x1E5BFF);
    grid();
    cairo_restore(cr);
}

// Two panels of the same red differ only in the colour of the lines across them.
void drawBezold(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    for (auto [left, lines] : { std::pair { 20.0, 0x000000u }, std::pair { 160.0, 0xFFFFFFu } }) {
        fillRect(cr, left, 60, 120, 280, 0xD42A2A);
        for (double y = 64.5; y < 340; y += 9)
            fillRect(cr, left, y - 1.5, 120, 3, lines);
    }
}

}

// The order matters beyond display: the catalogue puts this list first and an illusion's key is
// its position plus one, so these eleven have keys 1 to 11. Inserting or removing an entry here
// renumbers those after it, including the shape and other illusions.
std::vector<IllusionEntry> colorIllusions()
{
    return {
        { IllusionKind::Color, "Simultaneous Contrast",
            "Compare the two small squares, then follow the grey bar across the dark-to-light band. "
            "The square on black looks lighter than the one on white, and the bar seems to darken from left to right, "
            "yet all of them are one and the same grey: cover the surroundings with your fingers and they match. "
            "Your eye judges each patch against its neighbours, because nearby cells in the retina damp one another.",
            drawSimultaneousContrast, { 0, 12, 300, 176 } },
        { IllusionKind::Color, "White's Illusion",
            "Compare the grey bars on the left with those on the right. "
            "The left ones look clearly lighter, though all of them are the same grey and the left ones touch more black than white. "
            "Each bar is seen as part of the stripe it lies in and judged against that stripe, not against its larger borders.",
            drawWhite, { 20, 110, 260, 153 } },
        { IllusionKind::Color, "Checker Shadow",
            "Compare square A, a dark square in the light, with square B, a light square in the cylinder's shadow. "
            "They look very different, yet on the screen they are exactly the same grey: cover the rest of the board with paper and see. "
            "Your brain reports the colour of the surface, not the light that reaches the eye, so it discounts the shadow and sees B as light.",
            drawCheckerShadow, { -20, 100, 340, 200 } },
        { IllusionKind::Color, "Mach Bands",
            "Look where the ramp at the top meets its flat ends, and at the edges of the grey steps below. "
            "A thin bright line appears at the light end of the ramp and a dark one at the dark end, and each step looks fluted, lighter near its darker neighbour. "
            "None of these lines is in the picture: cells that compare a spot with its surround overshoot wherever the brightness bends.",
            drawMachBands, { 0, 17, 300, 176 } },
        { IllusionKind::Color, "Chubb Illusion",
            "Compare the textured square in the plain grey field with the square inside the busy texture below. "
            "The upper one looks crisp and contrasty, the lower one dull and washed out, yet the two are made of exactly the same cells. "
            "Vision turns its contrast sensitivity down around a region full of contrast, so the same texture seems flatter there.",
            drawChubb, { 20, 210, 260, 153 } },
        { IllusionKind::Color, "Cornsweet Edge",
            "Compare the left half of the panel with the right half. "
            "The left looks lighter all over, but away from the centre both halves are the same grey: cover the middle of the panel with a finger and they match. "
            "The visual system mainly reports edges and fills in the areas between them, so one sharp step makes a whole surface look lighter.",
            drawCornsweet, { 0, 112, 300, 176 } },
        { IllusionKind::Color, "Benary Cross",
            "Compare the grey triangle sitting on the cross's left arm with the one tucked into the corner. "
            "The one on the cross looks lighter, though both are the same grey and both touch black on two sides and white on one. "
            "Lightness depends on what a patch seems to belong to: one triangle is judged against the black cross, the other against the white ground.",
            drawBenaryCross, { -30, 100, 360, 212 } },
        { IllusionKind::Color, "Koffka Ring",
            "Look at the whole ring at the top, then at the split ring below. "
            "The whole ring looks one even grey, but once split, the half on black looks lighter than the half on white. "
            "A continuous ring is seen as one object with one colour; split it and each half is judged against its own background.",
            drawKoffkaRing, { 0, 212, 300, 176 } },
        { IllusionKind::Color, "Watercolor Effect",
            "Look at the white area inside the wavy double line. "
            "It seems faintly tinted orange and looks slightly raised, though it is as white as the paper outside. "
            "Colour at a border spreads into the surface it seems to enclose, and the light orange line inside the dark purple one marks that side as the figure.",
            drawWatercolor, { -30, 70, 360, 212 } },
        { IllusionKind::Color, "Neon Spreading",
            "Look at the middle of the grid, where the lines turn blue. "
            "A glowing pale blue disc with a soft edge seems to float over the grid, though the squares between the lines are white. "
            "The brain explains the colour change along many lines at once as a tinted transparent filter, and fills the filter's area with a faint blue.",
            drawNeonSpreading, { 20, 124, 260, 153 } },
        { IllusionKind::Color, "Bezold Effect",
            "Compare the red of the two panels. "
            "Among black lines the red looks darker and deeper, among white lines lighter and pinker, but it is one and the same red. "
            "With fine interleaved patterns colours blend with their neighbours instead of contrasting with them.",
            drawBezold, { 0, 112, 300, 176 } },
    };
}

}
