/*
 * Checks the drawn Sloan letters against a second description of their geometry. Each letter is
 * filled on a canvas, encoded as PNG and decoded again, and the tests read darkness from that
 * picture. The summed ink is compared with an area sampled from the inequalities, stroke widths
 * are probed along normals, and O is compared with C pixel by pixel. Drawing and inequalities
 * share one coordinate system, 5 x 5 units with y growing downwards, mapped to 60 pixels per unit
 * inside a margin of 30.
 */
#include "content/Canvas.h"
#include "content/SloanLetters.h"

#include "DecodedPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// The letters' geometry written as inequalities on the 5 x 5 unit cell, independently
// of the outlines that draw them.
struct P {
    double x;
    double y;
};

// A point is inside when it lies on the same side of each edge, so the corners may run either way
// round, but the polygon must be convex. A zero cross product puts the point on the line through
// an edge, and that edge has no say. For N's diagonal and the point (2.5, 2.5), the first edge
// gives 1.25 * 2.5 = 3.125 and the second 3.75 * 2.5 - 5 * 1.25 = 3.125, the same sign.
bool inConvexPolygon(const std::vector<P>& polygon, P p)
{
    int sign = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        P a = polygon[i];
        P b = polygon[(i + 1) % polygon.size()];
        double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0)
            continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

bool inBox(P p, double x0, double x1, double y0, double y1)
{
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool inEllipse(P p, double cx, double cy, double a, double b)
{
    double dx = (p.x - cx) / a;
    double dy = (p.y - cy) / b;
    return dx * dx + dy * dy <= 1;
}

bool inDisc(P p, double cx, double cy, double r)
{
    return inEllipse(p, cx, cy, r, r);
}

bool inRing(P p)
{
    return inDisc(p, 2.5, 2.5, 2.5) && !inDisc(p, 2.5, 2.5, 1.5);
}

// The lines x + y = c and x + y = c + root2 are one unit apart, which gives K's diagonals their
// width.
const double root2 = std::sqrt(2.0);
// V's outer edge is x = 0.4 y, so a stroke one unit thick spans sqrt(1 + 0.4 * 0.4) = sqrt(29) /
// 5, about 1.077, along a horizontal.
const double vInset = std::sqrt(29.0) / 5.0;

// The slanted polygons of N, Z and R are 1.25 wide horizontally and rise 5 for 3.75 sideways, a
// length of 6.25, so their thickness is 1.25 * 5 / 6.25 = 1.
const std::map<char, std::function<bool(P)>> letterShapes {
    { 'H', [](P p) { return inBox(p, 0, 1, 0, 5) || inBox(p, 4, 5, 0, 5) || inBox(p, 1, 4, 2, 3); } },
    { 'N', [](P p) { return inBox(p, 0, 1, 0, 5) || inBox(p, 4, 5, 0, 5) || inConvexPolygon({ { 0, 0 }, { 1.25, 0 }, { 5, 5 }, { 3.75, 5 } }, p); } },
    { 'Z', [](P p) { return inBox(p, 0, 5, 0, 1) || inBox(p, 0, 5, 4, 5) || inConvexPolygon({ { 3.75, 0 }, { 5, 0 }, { 1.25, 5 }, { 0, 5 } }, p); } },
    { 'V', [](P p) {
         // Two arms, each between an outer edge and the edge parallel to it one unit inside.
         bool left = p.x >= 0.4 * p.y && p.x <= 0.4 * p.y + vInset;
         bool right = p.x <= 5 - 0.4 * p.y && p.x >= 5 - 0.4 * p.y - vInset;
         return p.y >= 0 && p.y <= 5 && (left || right) && p.x >= 0 && p.x <= 5;
     } },
    { 'K', [](P p) {
         bool arm = p.x >= 1 && p.x + p.y >= 5 - root2 && p.x + p.y <= 5 && p.y >= 0;
         bool leg = p.y >= p.x && p.y <= p.x + root2 && p.x + p.y >= 5 - root2 && p.y <= 5 && p.x <= 5;
         return inBox(p, 0, 1, 0, 5) || arm || leg;
     } },
    { 'O', inRing },
    { 'C', [](P p) { return inRing(p) && !(p.x > 2.5 && p.y > 2 && p.y < 3); } },
    { 'D', [](P p) {
         bool outer = inBox(p, 0, 2.5, 0, 5) || (p.x >= 2.5 && inDisc(p, 2.5, 2.5, 2.5));
         bool counter = inBox(p, 1, 2.5, 1, 4) || (p.x >= 2.5 && inDisc(p, 2.5, 2.5, 1.5));
         return outer && !counter;
     } },
    { 'R', [](P p) {
         bool bowl = inBox(p, 0, 3.5, 0, 3) || (p.x >= 3.5 && inDisc(p, 3.5, 1.5, 1.5));
         bool counter = inBox(p, 1, 3.5, 1, 2) || (p.x >= 3.5 && inDisc(p, 3.5, 1.5, 0.5));
         return inBox(p, 0, 1, 0, 5) || (bowl && !counter) || inConvexPolygon({ { 1.875, 2.5 }, { 3.125, 2.5 }, { 5, 5 }, { 3.75, 5 } }, p);
     } },
    { 'S', [](P p) {
         // Two elliptical rings, the upper without its lower right quarter and the lower without
         // its upper left one. They share the middle bar from y = 2 to 3. An elliptical ring is
         // exactly one unit thick only on its axes, so the stroke test probes S there.
         bool upper = inEllipse(p, 2.5, 1.5, 2.5, 1.5) && !inEllipse(p, 2.5, 1.5, 1.5, 0.5) && !(p.x > 2.5 && p.y > 1.5);
         bool lower = inEllipse(p, 2.5, 3.5, 2.5, 1.5) && !inEllipse(p, 2.5, 3.5, 1.5, 0.5) && !(p.x < 2.5 && p.y < 3.5);
         return upper || lower;
     } },
};

double shapeArea(const std::function<bool(P)>& shape)
{
    // Counts the midpoints of a 1000 x 1000 grid, each standing for 25 / 1000000 square units. H
    // gets 5 + 5 + 3 = 13, since its edges fall between the sample points.
    constexpr int steps = 1000;
    int inside = 0;
    for (int j = 0; j < steps; ++j)
        for (int i = 0; i < steps; ++i)
            inside += shape({ (i + 0.5) * 5.0 / steps, (j + 0.5) * 5.0 / steps });
    return 25.0 * inside / (double(steps) * steps);
}

constexpr double unit = 60; // pixels per stroke unit
constexpr double margin = 30;

// One letter drawn black on white, 5 units high, at one pixel per point.
class LargeLetter {
public:
    explicit LargeLetter(char letter)
        : m_picture(render(letter))
    {
    }

    // Ink in square units: the darkness of every pixel added up.
    double inkArea() const
    {
        double sum = 0;
        for (int y = 0; y < m_picture.height(); ++y)
            for (int x = 0; x < m_picture.width(); ++x)
                sum += m_picture.darkness(x, y);
        return sum / (unit * unit);
    }

    // Darkness at a point given in letter units, between pixel centres.
    double darknessAt(P p) const
    {
        // The half pixel is taken off because a pixel's darkness belongs to its centre. Unit 0.5
        // becomes 30 + 30 - 0.5 = 59.5, an even blend of pixels 59 and 60. The point must lie
        // inside the picture, with a neighbour to the right and below.
        double px = margin + p.x * unit - 0.5;
        double py = margin + p.y * unit - 0.5;
        int x0 = int(std::floor(px));
        int y0 = int(std::floor(py));
        double fx = px - x0;
        double fy = py - y0;
        auto at = [&](int x, int y) { return m_picture.darkness(x, y); };
        return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) + fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
    }

    // The width of the stroke through `centre`, measured along `normal` out to where the ink
    // falls below half on either side.
    double strokeWidth(P centre, P normal) const
    {
        double length = std::hypot(normal.x, normal.y);
        P n { normal.x / length, normal.y / length };
        // Walks outwards until the darkness drops below half, then interpolates between the last
        // two samples: 0.7 followed by 0.3 puts the edge half a step back. The centre must itself
        // be inked at half or more, or the interpolation has no crossing to work with. Ink that
        // never ends within 3 units yields 3, which fails the width check.
        auto reach = [&](double direction) {
            constexpr double step = 0.002;
            double previous = darknessAt(centre);
            for (double t = step; t < 3; t += step) {
                double d = darknessAt({ centre.x + direction * t * n.x, centre.y + direction * t * n.y });
                if (d < 0.5)
                    return t - step * (0.5 - d) / (previous - d);
                previous = d;
            }
            return 3.0;
        };
        return reach(1) + reach(-1);
    }

    const DecodedPicture& picture() const { return m_picture; }

private:
    static content::PngBytes render(char letter)
    {
        content::Canvas canvas(5 * unit + 2 * margin, 5 * unit + 2 * margin, 1);
        cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
        cairo_paint(canvas.cr());
        cairo_set_source_rgb(canvas.cr(), 0, 0, 0);
        content::fillSloanLetter(canvas.cr(), letter, margin, margin, 5 * unit);
        return canvas.png();
    }

    DecodedPicture m_picture;
};

}

TEST(SloanLetters, EachLetterFillsTheShareOfItsCellItsGeometryGives)
{
    // Equal sizes catch a shape without a letter, and at() below throws for a letter without a
    // shape.
    ASSERT_EQ(letterShapes.size(), content::sloanLetters.size());
    for (char letter : content::sloanLetters) {
        LargeLetter drawn(letter);
        double expected = shapeArea(letterShapes.at(letter));
        EXPECT_NEAR(drawn.inkArea(), expected, 0.005 * expected) << letter;
        // No ink outside the 5 x 5 cell.
        for (int y = 0; y < drawn.picture().height(); ++y) {
            for (int x = 0; x < drawn.picture().width(); ++x) {
                // The cell covers pixels 30 to 329, and one more pixel on each side, 29 and 330,
                // is allowed some ink.
                bool outside = x < margin - 1 || y < margin - 1 || x > margin + 5 * unit || y > margin + 5 * unit;
                if (outside) {
                    ASSERT_EQ(drawn.picture().darkness(x, y), 0) << letter << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(SloanLetters, StrokesAreOneUnitWide)
{
    struct Stroke {
        char letter;
        P centre;
        P normal;
    };
    // Moving 2 * h along both axes from the ring's centre is a distance of 2, midway between the
    // radii 1.5 and 2.5.
    const double h = 1 / root2;
    // Normals may have any length, as strokeWidth scales them. A centre need not be midway either,
    // since both reaches are added: C's point (4.5, 1.5) is 2.236 from the ring's centre, so the
    // reaches are about 0.264 and 0.736.
    const Stroke strokes[] = {
        { 'H', { 0.5, 1 }, { 1, 0 } }, { 'H', { 4.5, 4 }, { 1, 0 } }, { 'H', { 2.5, 2.5 }, { 0, 1 } },
        { 'N', { 0.5, 4 }, { 1, 0 } }, { 'N', { 2.5, 2.5 }, { 0.8, -0.6 } },
        { 'Z', { 2.5, 0.5 }, { 0, 1 } }, { 'Z', { 2.5, 2.5 }, { 0.8, 0.6 } },
        { 'V', { 0.4 + vInset / 2, 1 }, { 5, -2 } }, { 'V', { 4.6 - vInset / 2, 1 }, { 5, 2 } },
        { 'K', { 0.5, 2.5 }, { 1, 0 } }, { 'K', { 3, 5 - root2 / 2 - 3 }, { 1, 1 } }, { 'K', { 3.5, 3.5 + root2 / 2 }, { -1, 1 } },
        { 'O', { 4.5, 2.5 }, { 1, 0 } }, { 'O', { 2.5, 0.5 }, { 0, 1 } }, { 'O', { 2.5 + 2 * h, 2.5 + 2 * h }, { 1, 1 } },
        { 'C', { 0.5, 2.5 }, { 1, 0 } }, { 'C', { 2.5, 4.5 }, { 0, 1 } }, { 'C', { 4.5, 1.5 }, { 1, -0.5 } },
        { 'D', { 4.5, 2.5 }, { 1, 0 } }, { 'D', { 1.75, 0.5 }, { 0, 1 } }, { 'D', { 0.5, 2.5 }, { 1, 0 } },
        { 'R', { 0.5, 4 }, { 1, 0 } }, { 'R', { 4.5, 1.5 }, { 1, 0 } }, { 'R', { 3.625, 4 }, { 0.8, -0.6 } },
        { 'S', { 2.5, 0.5 }, { 0, 1 } }, { 'S', { 2.5, 2.5 }, { 0, 1 } }, { 'S', { 2.5, 4.5 }, { 0, 1 } },
        { 'S', { 0.5, 1.5 }, { 1, 0 } }, { 'S', { 4.5, 3.5 }, { 1, 0 } },
    };
    std::map<char, std::unique_ptr<LargeLetter>> drawn;
    for (const Stroke& stroke : strokes) {
        auto& letter = drawn[stroke.letter];
        if (!letter)
            letter = std::make_unique<LargeLetter>(stroke.letter);
        EXPECT_NEAR(letter->strokeWidth(stroke.centre, stroke.normal), 1.0, 0.02)
            << stroke.letter << " at " << stroke.centre.x << "," << stroke.centre.y;
    }
}

TEST(SloanLetters, OAndCDifferOnlyByTheGap)
{
    LargeLetter o('O');
    LargeLetter c('C');
    const DecodedPicture& po = o.picture();
    const DecodedPicture& pc = c.picture();
    double difference = 0;
    for (int y = 0; y < po.height(); ++y) {
        for (int x = 0; x < po.width(); ++x) {
            // The rasteriser may shade an edge pixel of the shared outline a level or two apart.
            double d = po.darkness(x, y) - pc.darkness(x, y);
            ASSERT_GE(d, -0.02) << "C has ink where O has none at " << x << "," << y;
            if (d <= 0.02)
                continue;
            double ux = (x + 0.5 - margin) / unit;
            double uy = (y + 0.5 - margin) / unit;
            // The gap's inner corners are at x = 2.5 + sqrt(2.25 - 0.25), about 3.91, and its
            // edges at y = 2 and 3. The bounds leave a little room for anti-aliased pixels.
            EXPECT_TRUE(ux > 3.8 && uy > 1.98 && uy < 3.02) << "O and C differ outside the gap at " << ux << "," << uy;
            difference += d;
        }
    }
    // The gap: the ring between the horizontals one unit apart, on the right.
    double gap = 0;
    constexpr int steps = 10000;
    // Sums the ring's horizontal extent at height t from its centre, by the midpoint rule. The
    // extent is 1 at t = 0 and about 1.035 at t = 0.5, so the gap's area is slightly over 1.
    for (int i = 0; i < steps; ++i) {
        double t = -0.5 + (i + 0.5) / steps;
        gap += (std::sqrt(6.25 - t * t) - std::sqrt(2.25 - t * t)) / steps;
    }
    EXPECT_NEAR(difference / (unit * unit), gap, 0.01 * gap);
}

TEST(SloanLetters, OtherCharactersDrawNothing)
{
    EXPECT_FALSE(content::isSloanLetter('E'));
    EXPECT_TRUE(content::isSloanLetter('K'));
    // The canvas is still painted white, so exactly zero ink means the call left it untouched.
    LargeLetter e('E');
    EXPECT_EQ(e.inkArea(), 0);
}
