/*
 * Draws the illusions of length, size, angle and straightness, and lists them with their texts. A
 * drawing function paints its own background, then the misleading surroundings and the shapes to
 * compare, whose coordinates are chosen so that they really are equal, parallel or straight. Any
 * change to one of a compared pair must therefore be made to the other as well. Shared helpers
 * draw the parts that figures have in common. The table at the end gives the icon regions, some of
 * them turned, and a separate icon scene for the tables.
 */
#include "content/illusions/ShapeIllusions.h"

#include "content/illusions/IllusionDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::illusions {

namespace {

constexpr std::uint32_t kRed = 0xD62828;

// Both shafts use the same ends, 70 and 230, so both are 160 points long. The fins take their tips
// from these constants too and stay attached when the values change.
constexpr double kShaftLeft = 70;
constexpr double kShaftRight = 230;
constexpr double kArrowheadShaftY = 130;
constexpr double kTailShaftY = 270;

// Draws two fins running back from the tip, opposite to the direction it points. At the right end,
// 0 gives fins at 150 and 210 degrees, folded back over the shaft as an arrowhead, while 180 gives
// 330 and 390, spread away from it as a tail. The two shafts therefore differ only in swapped
// directions.
void drawFins(cairo_t* cr, Point tip, double pointingDegrees)
{
    // Fins of 35 points at 30 degrees to the shaft: the angle where the effect is largest.
    for (double side : { -30.0, 30.0 })
        strokeLine(cr, tip, polar(tip, 35, pointingDegrees + 180 + side), 3, 0x000000);
}

void drawMullerLyer(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    drawMullerLyerShafts(cr);
    drawFins(cr, { kShaftLeft, kArrowheadShaftY }, 180);
    drawFins(cr, { kShaftRight, kArrowheadShaftY }, 0);
    drawFins(cr, { kShaftLeft, kTailShaftY }, 0);
    drawFins(cr, { kShaftRight, kTailShaftY }, 180);
}

void drawEbbinghaus(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // Draws a ring of petals, the first at the top, around a centre disc whose radius is fixed at
    // 20, so the two discs compared cannot differ. Big petals leave 74 - 36 - 20 = 18 points
    // around the disc, small ones 32 - 9 - 20 = 3.
    auto flower = [cr](Point centre, int petals, double petalDiameter, double distance) {
        for (int i = 0; i < petals; ++i)
            fillCircle(cr, polar(centre, distance, -90 + 360.0 * i / petals), petalDiameter / 2, 0x5B7DB1);
        fillCircle(cr, centre, 20, 0xF28C28);
    };
    flower({ 150, 115 }, 6, 72, 74);
    flower({ 150, 310 }, 8, 18, 32);
}

void drawPonzo(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // The rails meet at a vanishing point above the picture; sleepers equally spaced on the
    // ground come closer together on the picture as they recede.
    constexpr double vanishingY = -50.8;
    constexpr double groundWidth = 160;
    // Gives the distance between the rails at height y, growing in a straight line from 0 at the
    // vanishing point to 160 at y = 380. At y = 30 it is about 30, which agrees with the rail ends
    // at 135 and 165.
    auto gauge = [](double y) { return groundWidth * (y - vanishingY) / (380 - vanishingY); };
    // Here depth is the distance below the vanishing point on the picture, so it shrinks as the
    // track recedes. Multiplying by 0.86 puts sleepers at 380, about 319.7, about 267.8 and so on,
    // until one would lie at 36 or higher.
    for (double depth = 380 - vanishingY; depth + vanishingY > 36; depth *= 0.86) {
        double y = depth + vanishingY;
        // Half a sleeper is 0.58 of the gauge, so it sticks out past each rail by 8 percent of the
        // gauge. The line thins with distance from 4 points but is held at 1, which keeps the
        // farthest one visible.
        double half = gauge(y) * 0.58;
        strokeLine(cr, { 150 - half, y }, { 150 + half, y }, std::max(1.0, 4 * depth / 430.8), 0xA89F94);
    }
    strokeLine(cr, { 70, 380 }, { 135, 30 }, 3, 0x000000);
    strokeLine(cr, { 230, 380 }, { 165, 30 }, 3, 0x000000);
    // Both bars are 46 points long. The upper one almost fills the gauge of about 52 at its
    // height, while the lower one lies in a gauge of about 149.
    strokeLine(cr, { 127, 89 }, { 173, 89 }, 6, kRed);
    strokeLine(cr, { 127, 350 }, { 173, 350 }, 6, kRed);
}

void drawZollner(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // The clip is set before the rotation and so stays an upright rectangle with a 10-point
    // margin. The long lines are then drawn as verticals in the turned system.
    cairo_save(cr);
    cairo_rectangle(cr, 10, 10, 280, 380);
    cairo_clip(cr);
    cairo_translate(cr, 150, 200);
    cairo_rotate(cr, radians(-45));
    // The clip's corners lie about 236 points from the centre, so lines from -240 to 240 across
    // and 260 long each way fill it completely.
    for (int i = -6; i <= 6; ++i) {
        double x = 40 * i;
        strokeLine(cr, { x, -260 }, { x, 260 }, 3, 0x000000);
        // For a negative odd i the remainder is -1, which still counts as true, so the tilt
        // alternates on both sides of the middle.
        double tilt = i % 2 ? -30 : 30;
        for (double y = -256; y <= 256; y += 16) {
            Point centre { x, y };
            // The two ends lie 180 degrees apart around the centre, so each hatch is 20 points
            // long and crosses its line at the hatch's midpoint.
            strokeLine(cr, polar(centre, 10, 90 + tilt), polar(centre, 10, 270 + tilt), 1.5, 0x000000);
        }
    }
    cairo_restore(cr);
}

void drawPoggendorff(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    strokeLine(cr, { 80, 321 }, { 125, 243.3 }, 3, 0x000000);
    strokeLine(cr, { 175, 156.7 }, { 220, 78.8 }, 3, 0x000000);
    strokeLine(cr, { 175, 172.7 }, { 220, 94.8 }, 3, 0x000000);
    // The bar is painted after the lines, so it covers their ends and they meet its edges cleanly.
    fillRect(cr, 125, 30, 50, 340, 0x8C9BAB);
    showCentredText(cr, "1", { 234, 74 }, 14, true, 0x000000);
    showCentredText(cr, "2", { 234, 97 }, 14, true, 0x000000);
}

// Drawn last by both the Hering and the Wundt figure, so the same straight lines lie unbroken on
// top of either background.
void drawRedVerticals(cairo_t* cr)
{
    strokeLine(cr, { 100, 30 }, { 100, 370 }, 4, kRed);
    strokeLine(cr, { 200, 30 }, { 200, 370 }, 4, kRed);
}

void drawHering(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // Sixty rays, one every 6 degrees. Their length of 260 takes them past the picture's corners,
    // which lie 250 from the centre.
    for (int degrees = 0; degrees < 360; degrees += 6)
        strokeLine(cr, { 150, 200 }, polar({ 150, 200 }, 260, degrees), 1.2, 0x000000);
    drawRedVerticals(cr);
}

void drawWundt(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // The two fans start outside the picture, at x = -120 and x = 420, and mirror each other, so
    // their rays meet on the middle line at x = 150.
    for (double side : { -1.0, 1.0 }) {
        Point origin { 150 + side * 270, 200 };
        // Each fan is clipped to its own half. Without the restore the second clip would be cut
        // down by the first, and the right half would stay empty.
        cairo_save(cr);
        cairo_rectangle(cr, side < 0 ? 0 : 150, 0, 150, kPictureHeight);
        cairo_clip(cr);
        for (double degrees = -36; degrees <= 36; degrees += 4)
            strokeLine(cr, origin, polar(origin, 600, (side < 0 ? 0 : 180) + degrees), 1.2, 0x000000);
        cairo_restore(cr);
    }
    drawRedVerticals(cr);
}

void drawCafeWall(cairo_t* cr)
{
    // Thin mid-grey mortar, on whole pixels at twice the size so every row stays exactly level.
    paintBackground(cr, 0x808080);
    constexpr double tile = 25;
    constexpr double mortar = 2;
    // A row takes 27 points, tile and mortar, and 14 rows run from 11 to 387. The mortar is not
    // drawn: it is the grey background left between the rows.
    for (int row = 0; row < 14; ++row) {
        double y = 11 + row * (tile + mortar);
        // Odd rows move right by half a tile, 12.5 points. Colours depend on the column alone, so
        // this shift is what sets the rows against each other. Column -1 fills the gap it opens at
        // the left edge.
        double shift = row % 2 ? tile / 2 : 0;
        for (int column = -1; column < 12; ++column)
            fillRect(cr, shift + column * tile, y, tile, tile, (column + 12) % 2 ? 0xFFFFFF : 0x000000);
    }
}

void drawVerticalHorizontal(cairo_t* cr)
{
    // The base runs from 60 to 240 and the upright from 300 to 120, 180 points each.
    paintBackground(cr, 0xFFFFFF);
    strokeLine(cr, { 60, 300 }, { 240, 300 }, 4, 0x000000);
    strokeLine(cr, { 150, 300 }, { 150, 120 }, 4, 0x000000);
}

void drawDelboeuf(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    fillCircle(cr, { 150, 120 }, 30, 0x000000);
    // Only the first disc gets a ring, 14 points outside its edge; both discs keep the same radius
    // of 30.
    strokeCircle(cr, { 150, 120 }, 44, 2, 0x000000);
    fillCircle(cr, { 150, 290 }, 30, 0x000000);
}

// Adds the block to the path without painting it, so both blocks share one shape. It is 50 points
// thick and spans 50 degrees, centred on 270, straight above the given centre.
void addRingSegment(cairo_t* cr, Point centre)
{
    addRingSector(cr, centre, 110, 160, 245, 295);
}

void drawJastrow(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // The centres differ only by 70 points in height, so at the middle the blocks cover 140 to 190
    // and 210 to 260, leaving 20 between them. The fill empties the path, so the second colour
    // does not touch the first block.
    addRingSegment(cr, { 150, 300 });
    setColor(cr, 0xE0A030);
    cairo_fill(cr);
    addRingSegment(cr, { 150, 370 });
    setColor(cr, 0x3F8FD0);
    cairo_fill(cr);
}

void drawSander(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The divider from 225, 140 to 175, 260 runs parallel to the slanted sides and cuts the top
    // edge into 160 and 60 points.
    addPolygon(cr, { { 65, 140 }, { 285, 140 }, { 235, 260 }, { 15, 260 } });
    cairo_move_to(cr, 225, 140);
    cairo_line_to(cr, 175, 260);
    cairo_set_line_width(cr, 2);
    setColor(cr, 0x000000);
    cairo_stroke(cr);
    // Both diagonals end at 175, 260 and cover 110 across and 120 down, so they are equally long,
    // about 163 points.
    cairo_move_to(cr, 65, 140);
    cairo_line_to(cr, 175, 260);
    cairo_line_to(cr, 285, 140);
    cairo_set_line_width(cr, 3);
    setColor(cr, kRed);
    cairo_stroke(cr);
}

void drawOrbison(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    // The rings share their centre with the square, which spans 75 to 225 and 125 to 275, and come
    // first so its sides stay unbroken.
    for (double radius = 10; radius <= 250; radius += 10)
        strokeCircle(cr, { 150, 200 }, radius, 1, 0x000000);
    cairo_rectangle(cr, 75, 125, 150, 150);
    cairo_set_line_width(cr, 4);
    setColor(cr, kRed);
    cairo_stroke(cr);
}

// Draws a twisted checkerboard and, on top of it, six separate circles of tilted bars. The circles
// lie on borders between the checkerboard's rings, because both start at 27.5 and step by 25;
// change the two together.
void drawFraserSpiral(cairo_t* cr)
{
    paintBackground(cr, 0x8A8A8A);
    constexpr Point centre { 150, 200 };
    constexpr double twist = 20;
    // Behind the cords, a checkerboard of rings and spiral arms that twist the same way as the bars.
    constexpr int sectors = 24;
    constexpr double span = 360.0 / sectors;
    // Turns a radius into the angle by which the arms are twisted there, along a logarithmic
    // spiral. The radius must be above zero. Between 27.5 and 52.5 the arm turns back by about 37
    // degrees.
    auto spiralDegrees = [](double radius) { return -std::log(radius) * 180 / std::numbers::pi; };
    auto lineTo = [cr](Point p) { cairo_line_to(cr, p.x, p.y); };
    for (int ring = 0; ring < 8; ++ring) {
        double inner = 27.5 + 25 * (ring - 1);
        // The outer radius is taken before the inner one is raised. For ring 0 the inner value 2.5
        // becomes 4, yet the ring still ends at 27.5, where ring 1 begins.
        double outer = inner + 25;
        inner = std::max(inner, 4.0);
        for (int sector = 0; sector < sectors; ++sector) {
            double start = span * sector;
            // With an empty path the first line call only sets the starting point, so nothing
            // links this cell to the previous one.
            cairo_new_path(cr);
            // Eight short straight pieces follow the curved side outwards. The second side repeats
            // them in reverse, one span further round, so neighbouring cells share the same
            // points.
            for (int i = 0; i <= 8; ++i) {
                double radius = inner + (outer - inner) * i / 8;
                lineTo(polar(centre, radius, start + spiralDegrees(radius)));
            }
            cairo_arc(cr, centre.x, centre.y, outer, radians(start + spiralDegrees(outer)), radians(start + span + spiralDegrees(outer)));
            for (int i = 8; i >= 0; --i) {
                double radius = inner + (outer - inner) * i / 8;
                lineTo(polar(centre, radius, start + span + spiralDegrees(radius)));
            }
            // The inner edge has to run backwards to the start. A plain arc call would add a full
            // turn to the smaller end angle and go the long way round.
            cairo_arc_negative(cr, centre.x, centre.y, inner, radians(start + span + spiralDegrees(inner)), radians(start + spiralDegrees(inner)));
            cairo_close_path(cr);
            setColor(cr, (ring + sector) % 2 ? 0x6E6E6E : 0xA4A4A4);
            cairo_fill(cr);
        }
    }
    for (double radius : { 27.5, 52.5, 77.5, 102.5, 127.5, 152.5 }) {
        // Doubling the rounded half count makes the number of bars even, so black and white still
        // alternate where the circle closes. Radius 27.5 gives 2 * 10 = 20 bars, about 8.6 points
        // apart.
        int bars = 2 * static_cast<int>(std::lround(std::numbers::pi * radius / 9));
        for (int i = 0; i < bars; ++i) {
            double degrees = 360.0 * i / bars;
            Point at = polar(centre, radius, degrees);
            cairo_save(cr);
            cairo_translate(cr, at.x, at.y);
            // Adding 90 to the bar's position angle lays it along the circle, and the twist tilts
            // it by 20 degrees. Bars are longer than their spacing, so neighbours overlap into a
            // continuous cord.
            cairo_rotate(cr, radians(degrees + 90 + twist));
            cairo_rectangle(cr, -6, -2.25, 12, 4.5);
            setColor(cr, i % 2 ? 0xFFFFFF : 0x000000);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
}

void drawOppelKundt(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    strokeLine(cr, { 30, 200 }, { 270, 200 }, 2, 0x000000);
    // The tall ticks at 30, 150 and 270 mark two halves of 120 points. The shorter ones, from 40
    // to 140, fill the left half only.
    for (double x : { 30.0, 150.0, 270.0 })
        strokeLine(cr, { x, 185 }, { x, 215 }, 2, 0x000000);
    for (double x = 40; x < 145; x += 10)
        strokeLine(cr, { x, 192.5 }, { x, 207.5 }, 2, 0x000000);
}

// Paints a table from back to front: legs, then the 8-point edge along the near and right sides,
// then the top, which covers whatever lies beneath it. Exactly four corners are needed, in the
// order given below, since they are read by index.
void drawTable(cairo_t* cr, std::initializer_list<Point> corners)
{
    const Point* p = corners.begin();
    // Corners come near-left, far-left, far-right, near-right; the near ones are lowest.
    for (int i = 0; i < 4; ++i)
        fillRect(cr, p[i].x - 2, p[i].y, 4, 44, 0x5A3A1A);
    Point down { 0, 8 };
    auto below = [down](Point q) { return Point { q.x + down.x, q.y + down.y }; };
    fillPolygon(cr, { p[0], p[3], p[2], below(p[2]), below(p[3]), below(p[0]) }, 0x8A5A2E);
    fillAndOutlinePolygon(cr, corners, 0xC98B4F, 2, 0x5A3A1A);
}

// Two congruent table tops, the second turned a quarter turn.
void drawLongTable(cairo_t* cr)
{
    drawTable(cr, { { 80, 140 }, { 138, 39.5 }, { 202, 50.8 }, { 144, 151.3 } });
}

// Its sides are those of the first top turned by 90 degrees: the long side 58, -100.5 becomes
// 100.5, 58, and the short side 64, 11.3 becomes 11.3, -64 when followed upwards. Both tops
// measure about 116 by 65, so edit their corners together.
void drawTurnedTable(cairo_t* cr)
{
    drawTable(cr, { { 103.7, 264 }, { 115, 200 }, { 215.5, 258 }, { 204.2, 322 } });
}

void drawShepardTables(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    drawLongTable(cr);
    drawTurnedTable(cr);
}

// The icon puts the two tables side by side.
void drawShepardTablesIcon(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    drawLongTable(cr);
    // Moves only the second table, as the first is already painted. Its lowest corner goes from
    // 322 to 152, nearly level with 151.3 on the first, and it starts at about 224, to the right
    // of the first table's end at 202.
    cairo_translate(cr, 120, -170);
    drawTurnedTable(cr);
}

void drawHelmholtzSquares(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    constexpr double side = 110;
    // Eleven black stripes and the ten gaps between them make 21 equal steps. Stripes thus lie on
    // both outer edges, and the last one ends exactly at 110, which keeps each figure a true
    // square.
    constexpr double step = side / 21;
    for (int k = 0; k < 11; ++k) {
        double offset = 2 * k * step;
        fillRect(cr, 20, 145 + offset, side, step, 0x000000);
        fillRect(cr, 170 + offset, 145, step, side, 0x000000);
    }
}

void drawBaldwin(cairo_t* cr)
{
    paintBackground(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 2);
    setColor(cr, 0x000000);
    // The big square ends at 100 and the small one starts at 250, so the dot at 175 is the exact
    // middle of the line. Both squares are centred on y = 200, the height of the line.
    cairo_rectangle(cr, 20, 160, 80, 80);
    cairo_rectangle(cr, 250, 188, 24, 24);
    cairo_stroke(cr);
    strokeLine(cr, { 100, 200 }, { 250, 200 }, 2, 0x000000);
    fillCircle(cr, { 175, 200 }, 3, 0x000000);
}

}

// Draws the two equal shafts without fins. It stands outside the unnamed namespace, so code
// elsewhere can draw them alone.
void drawMullerLyerShafts(cairo_t* cr)
{
    strokeLine(cr, { kShaftLeft, kArrowheadShaftY }, { kShaftRight, kArrowheadShaftY }, 3, 0x000000);
    strokeLine(cr, { kShaftLeft, kTailShaftY }, { kShaftRight, kTailShaftY }, 3, 0x000000);
}

// The order here is the order of the returned list. Regions ending in true are tall figures: the
// Poggendorff one, 200 by 340, counts as 340 by 200 and is scaled by 0.22. The Shepard entry alone
// names an icon drawing, and its region is measured in that side-by-side scene, not in the
// picture, so it belongs with the shift made there.
std::vector<IllusionEntry> shapeIllusions()
{
    return {
        { IllusionKind::Shape, "Müller-Lyer",
            "Compare the lengths of the two horizontal lines. "
            "The lower one, with its fins turned outwards, looks clearly longer, yet both lines are exactly as long: hold a card edge to their ends to check. "
            "The fins look like the corners of a room and of a building, and the brain enlarges what seems farther away.",
            drawMullerLyer, { -10, 106, 320, 188 } },
        { IllusionKind::Shape, "Ebbinghaus Circles",
            "Compare the two orange discs. "
            "The one ringed by big circles looks smaller than the one ringed by small circles, though they are identical. "
            "Size is judged against neighbours: big ones make a shape look small, small ones make it look big.",
            drawEbbinghaus, { 40, 5, 220, 374, true } },
        { IllusionKind::Shape, "Ponzo Illusion",
            "Compare the two red bars between the rails. "
            "The upper one looks longer, though both have the same length. "
            "The converging lines read as rails running into the distance, and the brain scales up what it believes is farther away.",
            drawPonzo, { 40, 30, 212, 360, true } },
        { IllusionKind::Shape, "Zöllner Illusion",
            "Look at the long diagonal lines. "
            "They seem to lean towards and away from one another in turn, yet every one of them is parallel to the others: tilt the screen and sight along them. "
            "Small acute angles are seen larger than they are, so each short hatch pushes the line's apparent direction away from itself.",
            drawZollner, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Poggendorff Illusion",
            "Which line on the right continues the one on the left, 1 or 2? "
            "Most people pick 2, but 1 is the true continuation: lay a straight edge along the left line to see. "
            "The acute angles where the line meets the grey bar are overestimated, so the hidden path seems to land too low.",
            drawPoggendorff, { 60, 30, 200, 340, true } },
        { IllusionKind::Shape, "Hering Illusion",
            "Look at the two red lines over the rays. "
            "They seem to bow outwards in the middle, yet both are perfectly straight: hold a straight edge beside them. "
            "Each crossing angle between a ray and a red line is misjudged, and together the rays look like a tunnel that bends the lines.",
            drawHering, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Wundt Illusion",
            "Look at the two red lines over the fans of black lines. "
            "Now they seem to pinch inwards at the middle, the opposite of the Hering figure, yet they are straight. "
            "The fans meet the red lines with their acute angles facing the other way, so the misjudged angles bend them the other way.",
            drawWundt, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Café Wall",
            "Look at the thin grey lines between the rows of tiles. "
            "They seem to slope like wedges that open and close, yet every one is straight, level and parallel to the others: lay the edge of a card along one. "
            "Where a dark and a light tile face each other across the thin grey line, small-scale edge detectors misplace the border, and the brain chains the tilted pieces into sloping lines.",
            drawCafeWall, { 0, 11, 300, 176 } },
        { IllusionKind::Shape, "Vertical–Horizontal",
            "Compare the upright stroke of the inverted T with its base. "
            "The upright looks clearly longer, though both are the same length. "
            "Vertical lengths are overestimated compared with horizontal ones, and the line that is cut in half looks shorter still.",
            drawVerticalHorizontal, { -10, 115, 320, 188 } },
        { IllusionKind::Shape, "Delboeuf Illusion",
            "Compare the two black discs. "
            "The one inside the ring looks larger than the bare one, though they are the same size. "
            "A close outline is partly merged with the shape it surrounds, so the shape seems to take some of its size.",
            drawDelboeuf, { 60, 52, 180, 306, true } },
        { IllusionKind::Shape, "Jastrow Illusion",
            "Compare the two curved blocks. "
            "The orange one on top looks smaller than the blue one, though they are identical. "
            "The eye compares the edges that lie side by side: the short inner edge of the top block sits right above the long outer edge of the lower one.",
            drawJastrow, { 0, 117, 300, 176 } },
        { IllusionKind::Shape, "Sander Parallelogram",
            "Compare the two red diagonals. "
            "The one across the large parallelogram on the left looks much longer than the one across the small one, yet they are equal. "
            "Each diagonal is judged against the shape around it, and a large frame makes its diagonal seem long.",
            drawSander, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Orbison Illusion",
            "Look at the red square over the circles. "
            "Its sides seem bowed inwards and its corners bent, yet it is a true square. "
            "Every crossing with a circle makes a misjudged angle, and the small misdirections of each piece of a side add up to a curve.",
            drawOrbison, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Fraser Spiral",
            "Follow the cords that seem to wind into the centre. "
            "You see one spiral, but each cord is a closed circle: trace one with a fingertip and you come back where you began. "
            "Each short tilted bar pulls the direction of the cord towards its own tilt, and the brain joins these small errors into a spiral.",
            drawFraserSpiral, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Oppel–Kundt",
            "Compare the left half of the line, filled with ticks, with the empty right half. "
            "The filled half looks longer, yet the tall ticks divide the line into two equal halves. "
            "Space packed with detail looks larger than empty space.",
            drawOppelKundt, { 20, 123, 260, 153 } },
        { IllusionKind::Shape, "Shepard Tables",
            "Compare the two table tops. "
            "One looks long and narrow, the other almost square, yet the two tops are exactly the same shape, only turned: mark the long edge of one on a strip of paper and it matches the long edge of the other. "
            "The legs make us see real tables in depth, and the brain stretches a side that seems to run away from us.",
            drawShepardTables, { 30, 20, 320, 188 }, drawShepardTablesIcon },
        { IllusionKind::Shape, "Helmholtz Squares",
            "Compare the two striped squares. "
            "The one with horizontal stripes looks taller and narrower, the one with vertical stripes wider, yet both are true squares of the same size. "
            "Stripes make space look filled across them, and filled space looks larger.",
            drawHelmholtzSquares, { 0, 112, 300, 176 } },
        { IllusionKind::Shape, "Baldwin Illusion",
            "Look at the dot on the line between the two squares. "
            "It seems nearer the big square, and the half next to the small square looks longer, yet the dot is exactly in the middle. "
            "Each half of the line is judged against the square it touches: beside a big square a length looks short.",
            drawBaldwin, { 0, 112, 300, 176 } },
    };
}

}
