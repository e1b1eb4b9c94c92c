/*
 * Draws the gallery's grids, drifting wheels, impossible and ambiguous figures and fading
 * pictures, and lists them with their texts. A drawing function gets a Cairo context already
 * scaled to picture points, paints its own background first and then adds shapes from back to
 * front, so the order of calls decides what hides what. Clips are wrapped in save and restore,
 * while line width, colour and joins are simply left changed. The table at the end ties each
 * function to the region its icon shows, so moving a shape can mean changing that region too.
 */
#include "content/illusions/OtherIllusions.h"

#include "content/illusions/IllusionDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::illusions {

namespace {

// Squares of 40 points repeat every 48, which leaves white streets 8 points wide. Six columns end
// at 10 + 48 * 5 + 40 = 290 and eight rows at 388, so the margins match on opposite sides.
void drawHermannGrid(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 8; ++j)
            fillRect(cr, 10 + 48 * i, 12 + 48 * j, 40, 40, 0x000000);
    }
}

void drawScintillatingGrid(cairo_t* cr)
{
    paintBackground(cr, 0x000000);
    for (int i = 0; i < 7; ++i)
        fillRect(cr, 24 + 42 * i - 3, 0, 6, kPictureHeight, 0x808080);
    for (int j = 0; j < 9; ++j)
        fillRect(cr, 0, 32 + 42 * j - 3, kPictureWidth, 6, 0x808080);
    // The discs come after both sets of bars because they must cover the crossings. Their diameter
    // of 10 is wider than the 6-point bars, and their centres repeat the 24, 32 and 42 used above,
    // so these numbers change together. The decimal points keep the braces valid, since an int
    // variable may not narrow to double there.
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 9; ++j)
            fillCircle(cr, { 24.0 + 42 * i, 32.0 + 42 * j }, 5, 0xFFFFFF);
    }
}

// Fills one ring with repeats of four coloured sectors. The shares add up to 1, so a repeat is
// filled without a gap: at 24 repeats it covers 15 degrees, split into 3, 4.5, 3 and 4.5.
void drawDriftRing(cairo_t* cr, Point centre, double inner, double outer, bool clockwise)
{
    // Black, dark grey, white, light grey: the order the ring seems to drift in.
    constexpr std::array<std::pair<double, std::uint32_t>, 4> steps { {
        { 0.2, 0x000000 }, { 0.3, 0x595959 }, { 0.2, 0xFFFFFF }, { 0.3, 0xA6A6A6 },
    } };
    // The small inner rings get fewer repeats, so that their sectors do not become too narrow to
    // see.
    int repeats = inner > 20 ? 24 : 16;
    double repeat = 360.0 / repeats;
    for (int k = 0; k < repeats; ++k) {
        double at = k * repeat;
        for (auto [share, colour] : steps) {
            // A negative span lays the same colours out in the opposite direction. For k = 1 of 24
            // the black sector then runs from 15 back to 12 degrees, and the four together reach
            // 0, where the previous repeat began. Taking the minimum and maximum hands the sector
            // its angles in rising order either way.
            double span = share * repeat * (clockwise ? 1 : -1);
            addRingSector(cr, centre, inner, outer, std::min(at, at + span), std::max(at, at + span));
            setColor(cr, colour);
            cairo_fill(cr);
            at += span;
        }
    }
}

void drawPeripheralDrift(cairo_t* cr)
{
    paintBackground(cr, 0x808080);
    // Six wheels, each turning against its neighbours, so some always lie in side vision.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Parity gives side-by-side and stacked wheels opposite directions. Centres are 144
            // apart across and 122 down, so wheels of radius 58 stay at least 6 points clear of
            // one another.
            bool clockwise = (row + column) % 2 == 0;
            Point centre { 78.0 + 144 * column, 78.0 + 122 * row };
            drawDriftRing(cr, centre, 34, 58, clockwise);
            drawDriftRing(cr, centre, 10, 31, !clockwise);
        }
    }
}

// Fills the black half of a checkerboard of bricks starting at x0, y0. Bricks are not trimmed at
// x1 and y1: a height of 148 with 16-point bricks takes ten rows and ends 12 points too low. A
// caller that needs a sharp border must clip. The bricks gather in one path and are filled
// together.
void fillBricks(cairo_t* cr, double brickWidth, double brickHeight, double x0, double y0, double x1, double y1)
{
    setColor(cr, 0x000000);
    for (int row = 0; row * brickHeight < y1 - y0; ++row) {
        for (int column = 0; column * brickWidth < x1 - x0; ++column) {
            if ((row + column) % 2 == 0)
                cairo_rectangle(cr, x0 + column * brickWidth, y0 + row * brickHeight, brickWidth, brickHeight);
        }
    }
    cairo_fill(cr);
}

void drawOuchi(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    fillBricks(cr, 16, 4, 0, 0, kPictureWidth, kPictureHeight);
    // Inside the circular clip the background is painted again, which wipes the flat bricks from
    // the disc only, and upright ones replace them. Their area of 78 to 222 by 126 to 274 encloses
    // the disc, so its rim cuts the bricks and no blank edge shows. The restore lifts the clip.
    cairo_save(cr);
    cairo_arc(cr, 150, 200, 70, 0, 2 * std::numbers::pi);
    cairo_clip(cr);
    paintBackground(cr, 0xFFFFFF);
    fillBricks(cr, 4, 16, 78, 126, 222, 274);
    cairo_restore(cr);
}

void drawMacKayRays(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr double wedge = 2.5;
    setColor(cr, 0x000000);
    // Wedges of 2.5 degrees divide the circle into 144, and drawing the even ones gives 72 black
    // rays with equal white ones between. Starting at the centre makes the arc call add the first
    // straight side, and closing the path adds the second.
    for (int k = 0; k < 144; k += 2) {
        cairo_move_to(cr, 150, 200);
        cairo_arc(cr, 150, 200, 145, radians(k * wedge), radians((k + 1) * wedge));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // The white disc hides the middle, where the wedges become too thin to draw cleanly, and gives
    // the red dot a plain ground.
    fillCircle(cr, { 150, 200 }, 8, 0xFFFFFF);
    fillCircle(cr, { 150, 200 }, 2, 0xD62828);
}

void strokedFace(cairo_t* cr, std::initializer_list<Point> corners, std::uint32_t rgb)
{
    fillAndOutlinePolygon(cr, corners, rgb, 2, 0x000000);
}

// Paints three beams of two faces each. The second beam covers the end of the first and the third
// covers the second, but the first must also cover the third. No single painting order can do
// that, so the start of the first beam is painted once more at the end.
void drawPenroseTriangle(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // Round joins replace the renderer's mitred ones, so outlines do not poke out in points where
    // faces meet at sharp corners.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokedFace(cr, { { 40, 243.3 }, { 260, 243.3 }, { 240, 277.9 }, { 20, 277.9 } }, 0x505050);
    strokedFace(cr, { { 40, 312.6 }, { 260, 312.6 }, { 240, 277.9 }, { 20, 277.9 } }, 0xE0E0E0);
    strokedFace(cr, { { 220, 312.6 }, { 260, 312.6 }, { 150, 122.1 }, { 110, 122.1 } }, 0xE0E0E0);
    strokedFace(cr, { { 280, 277.9 }, { 170, 87.4 }, { 150, 122.1 }, { 260, 312.6 } }, 0x9A9A9A);
    strokedFace(cr, { { 190, 122.1 }, { 170, 87.4 }, { 60, 277.9 }, { 80, 312.6 } }, 0x9A9A9A);
    strokedFace(cr, { { 130, 87.4 }, { 170, 87.4 }, { 60, 277.9 }, { 20, 277.9 } }, 0x505050);

    // The start of the first beam again on top, open where it is cut.
    cairo_set_line_width(cr, 2);
    // The two passes redo the upper and the lower face. At y = 243.3 the third beam's edge lies at
    // x = 120, so a fill up to 123 covers its 2-point outline. The stroke is left unclosed, which
    // keeps a line from appearing along the cut.
    for (auto [y, rgb] : { std::pair { 243.3, 0x505050u }, std::pair { 312.6, 0xE0E0E0u } }) {
        // A little past the cut, so the edge of the third beam beneath it is hidden.
        fillPolygon(cr, { { 40, y }, { 123, y }, { 103, 277.9 }, { 20, 277.9 } }, rgb);
        cairo_move_to(cr, 103, 277.9);
        cairo_line_to(cr, 20, 277.9);
        cairo_line_to(cr, 40, y);
        cairo_line_to(cr, 123, y);
        setColor(cr, 0x000000);
        cairo_stroke(cr);
    }
}

void drawNeckerCube(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 3);
    setColor(cr, 0x000000);
    cairo_rectangle(cr, 55, 175, 120, 120);
    cairo_rectangle(cr, 125, 105, 120, 120);
    // Each corner of the lower square is joined to its partner 70 right and 70 up, the offset
    // between the two rectangles. Everything is stroked in one go with one width, so no line looks
    // nearer than another.
    for (auto corner : { Point { 55, 175 }, Point { 175, 175 }, Point { 175, 295 }, Point { 55, 295 } }) {
        cairo_move_to(cr, corner.x, corner.y);
        cairo_line_to(cr, corner.x + 70, corner.y - 70);
    }
    cairo_stroke(cr);
}

// Draws the same stepped outline twice, shifted by depth, and joins matching corners. Odd points
// go up 30 and even ones go right 30, so the outline climbs from 15, 257 to 165, 107 in five
// steps. With the shift the figure spans 15 to 285 across and 107 to 293 down, centred on 150,
// 200.
void drawSchroderStairs(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr Point depth { 120, 36 };
    constexpr double step = 30;
    std::array<Point, 11> profile;
    profile[0] = { 15, 257 };
    for (int i = 1; i < 11; ++i) {
        Point previous = profile[i - 1];
        profile[i] = i % 2 ? Point { previous.x, previous.y - step } : Point { previous.x + step, previous.y };
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The zero offset draws the near outline and is also the test for leaving out the wall. The
    // far outline gets an extra corner at 285, 293 and is closed.
    for (Point offset : { Point {}, depth }) {
        cairo_move_to(cr, profile[0].x + offset.x, profile[0].y + offset.y);
        for (Point p : profile)
            cairo_line_to(cr, p.x + offset.x, p.y + offset.y);
        // The far end stands on a wall, drawn where it hides none of the treads.
        if (offset.x) {
            cairo_line_to(cr, profile[10].x + offset.x, profile[0].y + offset.y);
            cairo_close_path(cr);
        }
    }
    for (Point p : profile) {
        cairo_move_to(cr, p.x, p.y);
        cairo_line_to(cr, p.x + depth.x, p.y + depth.y);
    }
    cairo_set_line_width(cr, 2);
    setColor(cr, 0x000000);
    cairo_stroke(cr);
}

void drawRubinVase(cairo_t* cr)
{
    paintBackground(cr, 0x000000);
    // Half-widths of the vase down its height, joined by a Catmull-Rom curve.
    constexpr std::array<Point, 13> profile { {
        { 80, 50 }, { 60, 90 }, { 58, 115 }, { 64, 135 }, { 30, 175 }, { 46, 195 }, { 38, 208 },
        { 46, 218 }, { 38, 228 }, { 50, 245 }, { 40, 265 }, { 62, 300 }, { 85, 350 },
    } };
    // Mirrors a profile point about x = 150, with side -1 for left and 1 for right. Clamping
    // repeats the end points, so the curve below can ask for neighbours beyond either end.
    auto at = [&](int i, double side) {
        int clamped = std::clamp(i, 0, static_cast<int>(profile.size()) - 1);
        return Point { 150 + side * profile[clamped].x, profile[clamped].y };
    };
    // Adds one side of the vase to the current path, from top to bottom or back up. The path must
    // already stand at the end where the side starts, because the curves continue from the current
    // point.
    auto edge = [&](double side, bool downwards) {
        int n = static_cast<int>(profile.size());
        for (int step = 0; step < n - 1; ++step) {
            int i = downwards ? step : n - 1 - step;
            int direction = downwards ? 1 : -1;
            Point p0 = at(i - direction, side), p1 = at(i, side), p2 = at(i + direction, side), p3 = at(i + 2 * direction, side);
            // The control points lie a sixth of the distance between a point's neighbours away
            // from it, which makes the curve smooth through the profile points. On the first
            // right-hand piece p0 and p1 are both 230, 50 and p2 is 210, 90, so the first control
            // point is about 226.7, 56.7.
            cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
        }
    };
    Point topLeft = at(0, -1);
    cairo_move_to(cr, topLeft.x, topLeft.y);
    Point topRight = at(0, 1);
    cairo_line_to(cr, topRight.x, topRight.y);
    edge(1, true);
    // Index 12 is the last of the 13 profile points and must follow any change in their number.
    Point bottomLeft = at(12, -1);
    cairo_line_to(cr, bottomLeft.x, bottomLeft.y);
    edge(-1, false);
    cairo_close_path(cr);
    setColor(cr, 0xFFFFFF);
    cairo_fill(cr);
}

void drawKanizsaTriangle(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr Point centroid { 150, 200 };
    constexpr std::array<Point, 3> vertices { { { 150, 101.9 }, { 65, 249.1 }, { 235, 249.1 } } };
    // The outline of an inverted triangle, hidden wherever the illusory triangle lies on it.
    cairo_save(cr);
    // Under the even-odd rule the triangle inside the rectangle counts twice and drops out of the
    // clip, so the outline stroked next shows only outside it. The rule has to be set before the
    // clip is taken, and the restore puts back both.
    addPolygon(cr, { { 0, 0 }, { 300, 0 }, { 300, 400 }, { 0, 400 } });
    addPolygon(cr, { vertices[0], vertices[2], vertices[1] });
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    addPolygon(cr, { { 150, 298 }, { 65, 151 }, { 235, 151 } });
    cairo_set_line_width(cr, 3);
    setColor(cr, 0x000000);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (Point vertex : vertices) {
        // Leaves a 60-degree mouth open towards the centroid, the angle of the triangle's corner,
        // so the mouths' edges line up with its sides. For the top vertex the direction is 90
        // degrees, and the arc runs from 120 to 420, leaving 60 to 120 unfilled.
        double towardCentre = std::atan2(centroid.y - vertex.y, centroid.x - vertex.x) * 180 / std::numbers::pi;
        cairo_move_to(cr, vertex.x, vertex.y);
        cairo_arc(cr, vertex.x, vertex.y, 38, radians(towardCentre + 30), radians(towardCentre + 330));
        cairo_close_path(cr);
    }
    setColor(cr, 0x000000);
    cairo_fill(cr);
}

void drawEhrensteinDiscs(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    setColor(cr, 0x000000);
    addGridLines(cr, 25, 50);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The discs start at 25 and step by 50 like the grid lines, so they sit on the crossings and
    // erase them. A radius of 11 leaves 28 points of line visible between neighbouring discs.
    for (double x = 25; x < kPictureWidth; x += 50) {
        for (double y = 25; y < kPictureHeight; y += 50)
            fillCircle(cr, { x, y }, 11, 0xFFFFFF);
    }
}

void drawTroxlerFading(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr std::array<std::uint32_t, 3> colours { 0xF6A5C0, 0xA5C8F6, 0xB6E3A5 };
    for (int i = 0; i < 6; ++i) {
        // Six blobs stand 60 degrees apart, starting at the top. With three colours in turn, blobs
        // opposite each other share a colour.
        Point centre = polar({ 150, 200 }, 110, -90 + 60 * i);
        cairo_pattern_t* blob = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, 28);
        addColorStop(blob, 0, colours[i % 3]);
        // Both stops have the same colour and only the opacity falls to 0 at the rim, so the blob
        // has no visible edge.
        addColorStop(blob, 1, colours[i % 3], 0);
        cairo_set_source(cr, blob);
        cairo_arc(cr, centre.x, centre.y, 28, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up only ours.
        cairo_pattern_destroy(blob);
    }
    strokeLine(cr, { 144, 200 }, { 156, 200 }, 2, 0x000000);
    strokeLine(cr, { 150, 194 }, { 150, 206 }, 2, 0x000000);
    showCentredText(cr, "Keep your eyes on the cross", { 150, 372 }, 12, false, 0x808080);
}

void drawAfterimage(cairo_t* cr)
{
    paintBackground(cr, 0xF2F2F2);
    constexpr double side = 70;
    constexpr double gap = 6;
    // Places the four squares around the upper dot with a 6-point cross of background between
    // them: the left ones span 77 to 147 and the right ones 153 to 223. The second dot lies 200
    // points lower on empty ground, where the afterimage has to show, so keep that area blank.
    fillRect(cr, 150 - gap / 2 - side, 120 - gap / 2 - side, side, side, 0xE02020);
    fillRect(cr, 150 + gap / 2, 120 - gap / 2 - side, side, side, 0x20B040);
    fillRect(cr, 150 - gap / 2 - side, 120 + gap / 2, side, side, 0x2050E0);
    fillRect(cr, 150 + gap / 2, 120 + gap / 2, side, side, 0xF0D020);
    fillCircle(cr, { 150, 120 }, 3, 0x000000);
    fillCircle(cr, { 150, 320 }, 3, 0x000000);
    showCentredText(cr, "Stare at the upper dot for 30 seconds,", { 150, 226 }, 12, false, 0x808080);
    showCentredText(cr, "then look at the lower one", { 150, 244 }, 12, false, 0x808080);
}

}

// The order here is the order of the returned list. No entry gives an icon drawing, so the
// renderer uses the picture itself. Most regions are 300 by 176, which matches the icon's 75 by 44
// at a scale of 0.25; starting at 112 centres them on y = 200. A region may reach past the
// picture: the Penrose one starts at -45, so that the figure's full height fits the wide icon.
std::vector<IllusionEntry> otherIllusions()
{
    return {
        { IllusionKind::Other, "Hermann Grid",
            "Let your eyes wander over the white streets between the black squares. "
            "Grey smudges appear at the crossings, except at the one you look straight at. "
            "A crossing has white on four sides, so the cells that see it are damped by their neighbours more than those that see a street; the fine cells of central vision escape this.",
            drawHermannGrid, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Scintillating Grid",
            "Let your eyes roam over the grid. "
            "Dark dots blink in and out inside the white discs, but never in the disc you look at. "
            "It looks like the Hermann grid but needs eye movements and works mostly in side vision; how it arises is still being studied.",
            drawScintillatingGrid, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Peripheral Drift",
            "Let your eyes glance around the picture, looking beside the wheels rather than at them. "
            "The wheels seem to turn, each ring against its neighbour, yet nothing moves; stare steadily at one spot and they stop. "
            "Dark and light steps reach the brain with slightly different delays, and each eye movement turns them into a signal of motion.",
            drawPeripheralDrift, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Ouchi Illusion",
            "Move your eyes across the picture or shake the phone a little. "
            "The central disc seems to slide and float above the background. "
            "The long bricks signal motion only across their length, so disc and surround report different movements and are seen as separate objects.",
            drawOuchi, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "MacKay Rays",
            "Stare at the red dot in the middle. "
            "The rays shimmer, and flickering motion seems to run around the circle at right angles to them. "
            "Tiny eye movements and changes of focus make a fine regular pattern flicker on the retina, and the motion system reads this as movement.",
            drawMacKayRays, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Penrose Triangle",
            "Follow the three beams around the triangle. "
            "Each corner is a normal right-angled joint, but the beams together cannot form a real object. "
            "We read a drawing one corner at a time, and the contradiction exists only for the whole figure.",
            drawPenroseTriangle, { -45, 85, 390, 229 } },
        { IllusionKind::Other, "Necker Cube",
            "Keep looking at the cube. "
            "It flips between being seen from above and from below; fixing on a different corner can trigger the flip. "
            "The flat drawing fits two solid cubes equally well, and the brain holds one reading at a time until it tires and switches.",
            drawNeckerCube, { -20, 95, 340, 200 } },
        { IllusionKind::Other, "Schröder Stairs",
            "Look at the staircase. "
            "It is a flight of stairs seen from above, or, after a flip, an overhang seen from below. "
            "Nothing in a line drawing says which surfaces are nearer, so perception alternates between the two readings.",
            drawSchroderStairs, { -20, 95, 340, 200 } },
        { IllusionKind::Other, "Rubin Vase",
            "Look at the white shape in the middle. "
            "You see a vase, or two black faces in profile looking at each other, but never both at once. "
            "A shared edge belongs to only one side, the figure; the other side becomes shapeless background, and the choice can flip.",
            drawRubinVase, { 0, 120, 300, 176 } },
        { IllusionKind::Other, "Kanizsa Triangle",
            "Look at the space between the three black discs. "
            "A brilliant white triangle with sharp edges seems to lie on top of them, though no edge is drawn. "
            "The brain prefers one shape covering three discs to three cut discs that happen to line up, so it builds the missing edges.",
            drawKanizsaTriangle, { -50, 60, 400, 235 } },
        { IllusionKind::Other, "Ehrenstein Discs",
            "Look at the gaps where the lines would cross. "
            "Bright round discs, whiter than the paper, seem to fill them. "
            "The line ends are read as the edges of something lying over the lines, and the brain fills in its surface and outline.",
            drawEhrensteinDiscs, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Troxler Fading",
            "Stare at the cross in the middle for about 20 seconds without moving your eyes. "
            "The pale blobs around it fade into the white and vanish; blink or move your eyes and they return. "
            "Nerve cells stop reporting an input that never changes, and blurred faint patches in side vision stay unchanged even as the eye jitters.",
            drawTroxlerFading, { 0, 112, 300, 176 } },
        { IllusionKind::Other, "Afterimage",
            "Stare at the dot between the four squares for 30 seconds, then look at the lower dot. "
            "A ghost of the squares appears on the blank area in the opposite colours: the red turns cyan, the green magenta, the blue yellow and the yellow blue. "
            "Staring tires the colour channels tuned to each patch, so on neutral grey they under-respond and the opposite colour shows.",
            drawAfterimage, { 0, 32, 300, 176 } },
    };
}

}
