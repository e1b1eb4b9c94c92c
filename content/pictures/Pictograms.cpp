/*
 * Draws four small pictures with cairo, layered back to front, so the order of the calls decides
 * what covers what. The colour plate is the one scattered by chance: packDots places dots from a
 * fixed seed, distanceToSegment tells which of them lie on the figure, and a second generator
 * picks their shades. The other three are laid out from fixed measures. Source colour and line
 * settings are left changed on the context, so a step that needs its own must set them first.
 */
#include "content/pictures/Pictograms.h"

#include "content/SloanLetters.h"
#include "content/pictures/Palette.h"
#include "content/SeededRandom.h"
#include "content/pictures/Shapes.h"

#include <cmath>
#include <vector>

namespace content {

namespace {

struct Dot {
    double x;
    double y;
    double r;
};

// Packs dots of shrinking sizes into a disc, the way colour-vision plates are built.
std::vector<Dot> packDots(double cx, double cy, double radius, std::uint32_t seed)
{
    SeededRandom<LinearCongruential32> random(seed);
    std::vector<Dot> dots;
    constexpr int attempts = 20000;
    for (int i = 0; i < attempts; ++i) {
        // The size limit falls from 4.4 to just above 1.4, and is 2.9 at attempt 10000. Large dots
        // go in while there is room, and the later small ones fill the gaps.
        double size = 4.4 - 3.0 * i / attempts;
        double r = size * random.between(0.75, 1.0);
        double angle = random.between(0, 2 * pi);
        // The square root spreads the centres evenly over the area; without it they would crowd in
        // the middle. Taking off r and 0.8 keeps the whole dot inside the disc's edge.
        double distance = (radius - r - 0.8) * std::sqrt(random.fraction());
        Dot dot { cx + distance * std::cos(angle), cy + distance * std::sin(angle), r };
        bool free = true;
        for (const Dot& other : dots) {
            // This is the space between the two rims, so radii 3 and 2 need centres at least 5.8
            // apart. A candidate that is too close is dropped, not moved.
            double gap = std::hypot(dot.x - other.x, dot.y - other.y) - dot.r - other.r;
            if (gap < 0.8) {
                free = false;
                break;
            }
        }
        if (free)
            dots.push_back(dot);
    }
    return dots;
}

// Projects the point on the line through a and b, then measures to the nearest place on the
// segment. The ends must differ, or the division is by zero.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax;
    double dy = by - ay;
    double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    // Clamping makes the ends count as nearest beyond the segment. From (0, 0) to (10, 0), the
    // point (14, 3) gives t = 1.4, cut to 1, and a distance of 5 instead of 3.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

}

void drawEyeChartPictogram(cairo_t* cr)
{
    // A chart card on a little stand, its letters shrinking line by line.
    fillRoundedRectangle(cr, 22, 14, 56, 74, 7, palette::mist);
    // The white card sits two units above the grey one, which shows only as a thin shadow along
    // the bottom.
    fillRoundedRectangle(cr, 22, 12, 56, 74, 7, palette::white);
    cairo_new_path(cr);
    // Inset by half the line width of 2, so the outline ends flush with the card's edge.
    appendRoundedRectangle(cr, 23, 13, 54, 72, 6);
    cairo_set_line_width(cr, 2);
    setColour(cr, palette::mist);
    cairo_stroke(cr);
    setColour(cr, palette::ink);
    fillSloanLetter(cr, 'H', 41, 20, 18);
    fillSloanLetter(cr, 'D', 36, 44, 9);
    fillSloanLetter(cr, 'K', 55, 44, 9);
    const char third[] = "ZOR";
    for (int i = 0; i < 3; ++i)
        fillSloanLetter(cr, third[i], 34.5 + i * 11.5, 60, 5.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 33, 71);
    cairo_line_to(cr, 67, 71);
    strokeRound(cr, 2.5, palette::barGreen);
    // strokeRound has left the green as the source, so the ink must be set again before the last
    // row.
    setColour(cr, palette::ink);
    const char fourth[] = "NCVS";
    for (int i = 0; i < 4; ++i)
        fillSloanLetter(cr, fourth[i], 36 + i * 7.7, 76, 3.5);
}

void drawColourPlatePictogram(cairo_t* cr)
{
    const double cx = 50;
    const double cy = 50;
    const double radius = 38;
    fillCircle(cr, cx, cy + 1.5, radius + 2, palette::mist);
    fillCircle(cr, cx, cy, radius + 2, palette::white);

    // The figure hidden among the dots: a bold 7, as a stroke 14 units wide.
    const double sevenX[] = { cx - 15, cx + 15, cx - 4 };
    const double sevenY[] = { cy - 18, cy - 18, cy + 22 };
    auto inFigure = [&](const Dot& dot) {
        for (int i = 0; i < 2; ++i) {
            // Only the dot's centre is tested, so a dot has one colour even where its rim crosses
            // the figure's edge. The two segments share the corner of the 7.
            if (distanceToSegment(dot.x, dot.y, sevenX[i], sevenY[i], sevenX[i + 1], sevenY[i + 1]) <= 7)
                return true;
        }
        return false;
    };

    const Rgb figure[] = { palette::orange, palette::coral, mix(palette::orange, palette::sun, 0.5) };
    const Rgb ground[] = { palette::leafGreen, palette::barGreen, mix(palette::leafGreen, palette::sun, 0.35),
        mix(palette::barGreen, palette::mintGreen, 0.4) };
    // A generator separate from the one in packDots, so changing the shades does not move the
    // dots.
    SeededRandom<LinearCongruential32> shades(7);
    for (const Dot& dot : packDots(cx, cy, radius, 1959)) {
        bool figureDot = inFigure(dot);
        // Scales the fraction to an index: 0.7 gives 2 for both three and four shades. The
        // fraction must stay below 1, or the index would run past the array.
        int pick = static_cast<int>(shades.fraction() * (figureDot ? 3 : 4));
        fillCircle(cr, dot.x, dot.y, dot.r, figureDot ? figure[pick] : ground[pick]);
    }
}

void drawColourOrderingPictogram(cairo_t* cr)
{
    // A run of colour caps with one lifted out of its place, about to drop back in.
    const Rgb caps[] = { palette::coral, palette::orange, palette::sun, palette::leafGreen, palette::teal, palette::sky };
    const double size = 14;
    const double step = 15.5;
    // Six steps less the last gap of 1.5 make a run 91.5 wide, so it starts at 4.25 and ends at
    // 95.75, centred on 50.
    const double left = 50 - (6 * step - 1.5) / 2;
    const double row = 62;
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            cairo_new_path(cr);
            appendRoundedRectangle(cr, left + i * step + 0.75, row + 0.75, size - 1.5, size - 1.5, 3);
            cairo_set_line_width(cr, 1.5);
            const double dashes[] = { 2.5, 2 };
            cairo_set_dash(cr, dashes, 2, 0);
            setColour(cr, palette::mist);
            cairo_stroke(cr);
            // The dash pattern stays on the context, so without this reset the arrow below would
            // be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
            continue;
        }
        // A darker copy two units lower shows beneath the cap as its edge.
        fillRoundedRectangle(cr, left + i * step, row + 2, size, size, 3.5, mix(caps[i], palette::ink, 0.25));
        fillRoundedRectangle(cr, left + i * step, row, size, size, 3.5, caps[i]);
    }
    // The lifted cap, a little larger, tilted, with its shadow on the board.
    const double liftedX = left + 3 * step + size / 2;
    cairo_save(cr);
    // Moving the origin before rotating makes the cap turn about its own centre, by about 15
    // degrees.
    cairo_translate(cr, liftedX + 4, 30);
    cairo_rotate(cr, 0.26);
    fillRoundedRectangle(cr, -10, -8, 20, 20, 5, mix(caps[3], palette::ink, 0.25));
    fillRoundedRectangle(cr, -10, -10, 20, 20, 5, caps[3]);
    cairo_restore(cr);
    // A curved arrow from the lifted cap down into the open place.
    cairo_new_path(cr);
    cairo_move_to(cr, liftedX - 14, 26);
    cairo_curve_to(cr, liftedX - 23, 37, liftedX - 17, 49, liftedX - 8, 54);
    strokeRound(cr, 3.2, palette::barGreen);
    cairo_new_path(cr);
    cairo_move_to(cr, liftedX - 15.5, 52.5);
    cairo_line_to(cr, liftedX - 7.5, 54.5);
    cairo_line_to(cr, liftedX - 9, 46.5);
    strokeRound(cr, 3.2, palette::barGreen);
}

void drawIllusionPictogram(cairo_t* cr)
{
    // The impossible triangle: one bent beam drawn three times, turned by a third of a turn.
    const double inner = 20; // side of the triangular hole
    const double width = 10; // width of a beam
    const Rgb faces[] = { palette::deepGreen, palette::barGreen, palette::leafGreen };
    const double c60 = 0.5;
    const double s60 = std::sqrt(3.0) / 2;
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 50, 57);
        cairo_rotate(cr, k * 2 * pi / 3);
        // Start at the lower left corner of the hole, (-10, 5.77) from the centre. That centres
        // the hole on the origin, so the three turned beams meet around it.
        double x = -inner * c60;
        double y = inner * c60 / std::sqrt(3.0);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        // Walks the outline from corner to corner, keeping the current point in x and y. Each
        // direction is a unit vector, so `length` is the true side length.
        auto go = [&](double length, double dx, double dy) {
            x += length * dx;
            y += length * dy;
            cairo_line_to(cr, x, y);
        };
        go(width, -1, 0);
        go(inner + 3 * width, c60, -s60);
        go(inner + 4 * width, c60, s60);
        go(width, -c60, s60);
        go(inner + 3 * width, -c60, -s60);
        // The closing line is the sixth side, from (5, -20.21) back to the start: 30 long, one
        // side of the hole plus one beam width.
        cairo_close_path(cr);
        // The path is not part of the saved state, so the turned outline survives this and is
        // filled afterwards.
        cairo_restore(cr);
        setColour(cr, faces[k]);
        cairo_fill(cr);
    }
}

}
