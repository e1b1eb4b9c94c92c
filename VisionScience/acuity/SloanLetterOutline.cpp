#include "VisionScience/acuity/SloanLetterOutline.h"

#include "VisionScience/acuity/LetterAcuityTest.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace acuity {

namespace {

constexpr double pi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

using Point = std::pair<double, double>;

// Builds an outline as a path is built: a line or an arc with no current point starts a contour
// at its first point, and an arc from a current point joins it with a straight line.
class OutlineBuilder {
public:
    void newContour() { m_hasCurrentPoint = false; }
    void moveTo(double x, double y)
    {
        m_steps.push_back({ OutlineStep::Kind::Move, 0, 0, 0, 0, x, y });
        m_hasCurrentPoint = true;
    }
    void lineTo(double x, double y)
    {
        if (!m_hasCurrentPoint)
            return moveTo(x, y);
        m_steps.push_back({ OutlineStep::Kind::Line, 0, 0, 0, 0, x, y });
    }
    void close()
    {
        m_steps.push_back({ OutlineStep::Kind::Close });
        m_hasCurrentPoint = false;
    }
    void polygon(std::initializer_list<Point> points)
    {
        newContour();
        for (const Point& point : points)
            lineTo(point.first, point.second);
        close();
    }
    void box(double x0, double x1, double y0, double y1) { polygon({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }); }

    // An arc of the ellipse about (cx, cy) with semi-axes (a, b), from angle `from` to `to` in
    // radians: increasing angles (clockwise on a y-down page) when `clockwise`, else decreasing,
    // with a whole turn added to `to` as needed to go that way.
    void ellipseArc(double cx, double cy, double a, double b, double from, double to, bool clockwise)
    {
        if (clockwise)
            while (to < from)
                to += 2 * pi;
        else
            while (to > from)
                to -= 2 * pi;
        lineTo(cx + a * std::cos(from), cy + b * std::sin(from));
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / (pi / 2) - 1e-9)));
        const double sweep = (to - from) / pieces;
        // The usual handle length for a cubic that follows a circular arc of `sweep`.
        const double handle = 4.0 / 3.0 * std::tan(sweep / 4);
        for (int piece = 0; piece < pieces; ++piece) {
            double start = from + sweep * piece;
            double end = start + sweep;
            m_steps.push_back({ OutlineStep::Kind::Curve, cx + a * (std::cos(start) - handle * std::sin(start)),
                cy + b * (std::sin(start) + handle * std::cos(start)), cx + a * (std::cos(end) + handle * std::sin(end)),
                cy + b * (std::sin(end) - handle * std::cos(end)), cx + a * std::cos(end), cy + b * std::sin(end) });
        }
    }
    void arc(double cx, double cy, double radius, double from, double to, bool clockwise) { ellipseArc(cx, cy, radius, radius, from, to, clockwise); }

    std::vector<OutlineStep> take() { return std::move(m_steps); }

private:
    std::vector<OutlineStep> m_steps;
    bool m_hasCurrentPoint { false };
};

// O and C share their arcs piece for piece, so that the two letters differ only by C's gap.
const double outerGapAngle = std::asin(0.5 / 2.5);
const double innerGapAngle = std::asin(0.5 / 1.5);

void ringWithoutGap(OutlineBuilder& path)
{
    path.arc(2.5, 2.5, 2.5, outerGapAngle, 2 * pi - outerGapAngle, true);
}

void counterWithoutGap(OutlineBuilder& path)
{
    path.arc(2.5, 2.5, 1.5, 2 * pi - innerGapAngle, innerGapAngle, false);
}

// The bowl of D and R: a half circle about (cx, cy) joined to the left edge, its counter one
// stroke width inside.
void bowl(OutlineBuilder& path, double cx, double cy, double radius)
{
    path.newContour();
    path.moveTo(0, cy - radius);
    path.lineTo(cx, cy - radius);
    path.arc(cx, cy, radius, -pi / 2, pi / 2, true);
    path.lineTo(0, cy + radius);
    path.close();
    path.newContour();
    path.moveTo(1, cy - radius + 1);
    path.lineTo(1, cy + radius - 1);
    path.lineTo(cx, cy + radius - 1);
    path.arc(cx, cy, radius - 1, pi / 2, -pi / 2, false);
    path.close();
}

std::vector<OutlineStep> outlineOf(char letter)
{
    OutlineBuilder path;
    switch (letter) {
    case 'H':
        path.box(0, 1, 0, 5);
        path.box(4, 5, 0, 5);
        path.box(1, 4, 2, 3);
        break;
    case 'N':
        path.box(0, 1, 0, 5);
        path.box(4, 5, 0, 5);
        path.polygon({ { 0, 0 }, { 1.25, 0 }, { 5, 5 }, { 3.75, 5 } });
        break;
    case 'Z':
        path.box(0, 5, 0, 1);
        path.box(0, 5, 4, 5);
        path.polygon({ { 3.75, 0 }, { 5, 0 }, { 1.25, 5 }, { 0, 5 } });
        break;
    case 'V': {
        const double inset = std::sqrt(29.0) / 5.0;
        // The inner corner lies where the two inner edges, parallel to the outer ones, meet.
        const double notch = (2.5 - inset) * 5.0 / 2.0;
        path.polygon({ { 0, 0 }, { inset, 0 }, { 2.5, notch }, { 5 - inset, 0 }, { 5, 0 }, { 3, 5 }, { 2, 5 } });
        break;
    }
    case 'K': {
        const double offset = std::sqrt(2.0);
        path.box(0, 1, 0, 5);
        path.polygon({ { 5 - offset, 0 }, { 5, 0 }, { 1, 4 }, { 1, 4 - offset } });
        const double branch = (5 - offset) / 2.0;
        path.polygon({ { 2.5, 2.5 }, { 5, 5 }, { 5 - offset, 5 }, { branch, 5 - branch } });
        break;
    }
    case 'O':
        path.newContour();
        ringWithoutGap(path);
        path.arc(2.5, 2.5, 2.5, 2 * pi - outerGapAngle, 2 * pi + outerGapAngle, true);
        path.close();
        path.newContour();
        counterWithoutGap(path);
        path.arc(2.5, 2.5, 1.5, innerGapAngle, -innerGapAngle, false);
        path.close();
        break;
    case 'C':
        // One contour: the outer arc, across the cut at y = 2, the inner arc back, and the cut at y = 3.
        path.newContour();
        ringWithoutGap(path);
        path.lineTo(2.5 + 1.5 * std::cos(innerGapAngle), 2.0);
        counterWithoutGap(path);
        path.close();
        break;
    case 'D':
        bowl(path, 2.5, 2.5, 2.5);
        break;
    case 'R':
        path.box(0, 1, 0, 5);
        bowl(path, 3.5, 1.5, 1.5);
        path.polygon({ { 1.875, 2.5 }, { 3.125, 2.5 }, { 5, 5 }, { 3.75, 5 } });
        break;
    case 'S':
        path.newContour();
        path.moveTo(5, 1.5);
        path.ellipseArc(2.5, 1.5, 2.5, 1.5, 0, radians(-270), false);
        path.ellipseArc(2.5, 3.5, 1.5, 0.5, radians(-90), radians(180), true);
        path.lineTo(0, 3.5);
        path.ellipseArc(2.5, 3.5, 2.5, 1.5, radians(180), radians(-90), false);
        path.ellipseArc(2.5, 1.5, 1.5, 0.5, radians(90), radians(360), true);
        path.close();
        break;
    default:
        break;
    }
    return path.take();
}

}

const std::vector<OutlineStep>& SloanLetterOutline::steps(char letter)
{
    static const std::array<std::vector<OutlineStep>, 256> outlines = [] {
        std::array<std::vector<OutlineStep>, 256> all;
        for (char sloan : sloanLetterSet)
            all[static_cast<unsigned char>(sloan)] = outlineOf(sloan);
        return all;
    }();
    return outlines[static_cast<unsigned char>(letter)];
}

}
