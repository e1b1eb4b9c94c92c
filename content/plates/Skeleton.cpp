/*
 * Builds figures from polylines and measures how far a point lies from them. Lines and arcs are
 * stored as separate strokes of points, so the distance query handles only straight segments and
 * never bridges the gap between two strokes.
 */
#include "content/plates/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace content::plates {

namespace {

double distanceToSegment(PlatePoint p, PlatePoint a, PlatePoint b)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double lengthSquared = dx * dx + dy * dy;
    // This is the position of the nearest point along the segment, held to its ends below. From
    // (0, 0) to (10, 0), the point (13, 4) gives 1.3, clamped to 1, and so a distance of 5. A
    // segment of no length counts as its start point.
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}

void Skeleton::addLine(PlatePoint from, PlatePoint to)
{
    m_strokes.push_back({ from, to });
}

void Skeleton::addArc(PlatePoint centre, double radiusX, double radiusY, double startDegrees, double endDegrees)
{
    // One step covers about 5 degrees, with at least four steps: 90 degrees gives 18 steps and 19
    // points, both ends included.
    int steps = std::max(4, static_cast<int>(std::fabs(endDegrees - startDegrees) / 5));
    std::vector<PlatePoint> points;
    for (int i = 0; i <= steps; ++i) {
        double angle = (startDegrees + (endDegrees - startDegrees) * i / steps) * std::numbers::pi / 180;
        points.push_back({ centre.x + radiusX * std::cos(angle), centre.y + radiusY * std::sin(angle) });
    }
    m_strokes.push_back(std::move(points));
}

void Skeleton::addPolyline(std::vector<PlatePoint> points)
{
    m_strokes.push_back(std::move(points));
}

void Skeleton::append(const Skeleton& other)
{
    m_strokes.insert(m_strokes.end(), other.m_strokes.begin(), other.m_strokes.end());
}

Skeleton Skeleton::transformed(double scale, PlatePoint offset) const
{
    Skeleton result;
    for (const auto& stroke : m_strokes) {
        std::vector<PlatePoint> points;
        for (const PlatePoint& p : stroke)
            points.push_back({ p.x * scale + offset.x, p.y * scale + offset.y });
        result.m_strokes.push_back(std::move(points));
    }
    return result;
}

double Skeleton::distanceTo(PlatePoint p) const
{
    // A skeleton without points stays at infinity, so no point is ever near it.
    double best = std::numeric_limits<double>::infinity();
    for (const auto& stroke : m_strokes) {
        if (stroke.size() == 1)
            best = std::min(best, std::hypot(p.x - stroke[0].x, p.y - stroke[0].y));
        for (std::size_t i = 1; i < stroke.size(); ++i)
            best = std::min(best, distanceToSegment(p, stroke[i - 1], stroke[i]));
    }
    return best;
}

}
