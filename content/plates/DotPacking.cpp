#include "content/plates/DotPacking.h"

#include "content/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace content::plates {

namespace {

// A uniform grid of cells as wide as the largest dot plus the gap, so every dot that
// can conflict with a candidate lies in the 3 x 3 cells around it. Each cell keeps the
// dots' centres and radii in place, so the tests run over plain arrays.
class DotGrid {
public:
    explicit DotGrid(const DotPackingParameters& parameters)
        : m_parameters(parameters)
        , m_cellSize(2 * parameters.maxRadius + parameters.gap)
        , m_columns(static_cast<int>(std::ceil(2 * parameters.plateRadius / m_cellSize)) + 1)
        , m_cells(static_cast<std::size_t>(m_columns * m_columns))
    {
    }

    // How large a dot centred at (x, y) may be.
    double clearance(double x, double y) const
    {
        double room = m_parameters.plateRadius - std::sqrt(x * x + y * y);
        forNeighbours(x, y, [&](const Dot& dot) {
            double dx = x - dot.x;
            double dy = y - dot.y;
            room = std::min(room, std::sqrt(dx * dx + dy * dy) - dot.radius - m_parameters.gap);
            return true;
        });
        return room;
    }

    // Whether a dot of the given radius fits at (x, y): clearance(x, y) >= radius,
    // without square roots and stopping at the first conflict.
    bool fits(double x, double y, double radius) const
    {
        double inside = m_parameters.plateRadius - radius;
        if (inside < 0 || x * x + y * y > inside * inside)
            return false;
        double reach = radius + m_parameters.gap;
        return forNeighbours(x, y, [&](const Dot& dot) {
            double dx = x - dot.x;
            double dy = y - dot.y;
            double apart = reach + dot.radius;
            return dx * dx + dy * dy >= apart * apart;
        });
    }

    void add(const Dot& dot)
    {
        m_cells[static_cast<std::size_t>(cellOf(dot.y) * m_columns + cellOf(dot.x))].push_back(dot);
        m_dots.push_back(dot);
    }

    std::vector<Dot> takeDots() { return std::move(m_dots); }

private:
    // Calls `visit` with every dot of the 3 x 3 cells around (x, y) until it answers
    // false; answers whether it never did.
    template<typename Visit>
    bool forNeighbours(double x, double y, Visit visit) const
    {
        int column = cellOf(x);
        int row = cellOf(y);
        int firstColumn = column > 0 ? column - 1 : 0;
        int lastColumn = column < m_columns - 1 ? column + 1 : column;
        for (int r = row > 0 ? row - 1 : 0; r <= row + 1 && r < m_columns; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c) {
                const std::vector<Dot>& cell = m_cells[static_cast<std::size_t>(r * m_columns + c)];
                const Dot* dots = cell.data();
                std::size_t count = cell.size();
                for (std::size_t i = 0; i < count; ++i) {
                    if (!visit(dots[i]))
                        return false;
                }
            }
        }
        return true;
    }

    int cellOf(double coordinate) const
    {
        int cell = static_cast<int>((coordinate + m_parameters.plateRadius) / m_cellSize);
        return cell < 0 ? 0 : (cell >= m_columns ? m_columns - 1 : cell);
    }

    const DotPackingParameters& m_parameters;
    double m_cellSize;
    int m_columns;
    std::vector<std::vector<Dot>> m_cells;
    std::vector<Dot> m_dots;
};

// A uniform point of the disc of the given radius.
void pointInDisc(SeededRandom<MersenneTwister64>& random, double radius, double& x, double& y)
{
    double distance = radius * std::sqrt(random.fraction());
    double angle = 2 * std::numbers::pi * random.fraction();
    x = distance * std::cos(angle);
    y = distance * std::sin(angle);
}

}

std::vector<Dot> packDots(const DotPackingParameters& parameters)
{
    SeededRandom<MersenneTwister64> random(parameters.seed);
    DotGrid grid(parameters);
    double span = parameters.maxRadius - parameters.minRadius;

    std::vector<double> radii;
    double area = 0;
    double target = 1.5 * std::numbers::pi * parameters.plateRadius * parameters.plateRadius;
    while (area < target) {
        double radius = parameters.minRadius + span * std::pow(random.fraction(), 0.7);
        radii.push_back(radius);
        area += std::numbers::pi * radius * radius;
    }
    std::sort(radii.begin(), radii.end(), std::greater<double>());

    for (double radius : radii) {
        for (int attempt = 0; attempt < parameters.attempts; ++attempt) {
            double x;
            double y;
            pointInDisc(random, parameters.plateRadius - radius, x, y);
            if (grid.fits(x, y, radius)) {
                grid.add({ x, y, radius });
                break;
            }
        }
    }

    for (int failures = 0; failures < parameters.fillFailures;) {
        double x;
        double y;
        pointInDisc(random, parameters.plateRadius - parameters.minRadius, x, y);
        // Most points fall on a dot already; the cheap test turns them away first.
        double room = grid.fits(x, y, parameters.minRadius) ? grid.clearance(x, y) : 0;
        if (room >= parameters.minRadius) {
            grid.add({ x, y, std::min(room, parameters.maxRadius) });
            failures = 0;
        } else {
            ++failures;
        }
    }
    return grid.takeDots();
}

double dotCoverage(const std::vector<Dot>& dots, double plateRadius)
{
    double area = 0;
    for (const Dot& dot : dots)
        area += dot.radius * dot.radius;
    return area / (plateRadius * plateRadius);
}

}
