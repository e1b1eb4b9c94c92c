#pragma once

#include <vector>

namespace content::plates {

struct PlatePoint {
    double x { 0 };
    double y { 0 };
};

// The centre lines of a figure (a digit, a shape, a path) as polylines; a figure is
// every dot whose centre lies within half the stroke width of them.
class Skeleton {
public:
    void addLine(PlatePoint from, PlatePoint to);
    // Angles in degrees, y pointing down (0 = right, 90 = down), from start to end.
    void addArc(PlatePoint centre, double radiusX, double radiusY, double startDegrees, double endDegrees);
    void addPolyline(std::vector<PlatePoint>);
    void append(const Skeleton&);

    // Scaled about the origin, then moved.
    Skeleton transformed(double scale, PlatePoint offset) const;
    double distanceTo(PlatePoint) const;
    bool isEmpty() const { return m_strokes.empty(); }
    const std::vector<std::vector<PlatePoint>>& strokes() const { return m_strokes; }

private:
    std::vector<std::vector<PlatePoint>> m_strokes;
};

}
