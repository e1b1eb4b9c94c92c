#include "VisionScience/acuity/SnellenEquivalent.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace acuity {

namespace {

struct ChartLine {
    double logMAR;
    const char* fraction;
};

// The lines' denominators are the rounded 20 x 10^logMAR clinical charts print.
constexpr std::array<ChartLine, 17> chartLines { {
    { 1.3, "20/400" }, { 1.2, "20/320" }, { 1.1, "20/250" }, { 1.0, "20/200" }, { 0.9, "20/160" }, { 0.8, "20/125" },
    { 0.7, "20/100" }, { 0.6, "20/80" }, { 0.5, "20/63" }, { 0.4, "20/50" }, { 0.3, "20/40" }, { 0.2, "20/32" },
    { 0.1, "20/25" }, { 0.0, "20/20" }, { -0.1, "20/16" }, { -0.2, "20/12.5" }, { -0.3, "20/10" },
} };

}

std::string nearestSnellenFraction(double logMAR)
{
    const ChartLine* nearest = &chartLines.front();
    for (const ChartLine& line : chartLines) {
        // Halfway between two lines goes to the larger letters, the cautious reading.
        if (std::fabs(line.logMAR - logMAR) < std::fabs(nearest->logMAR - logMAR) - 1e-9)
            nearest = &line;
    }
    return nearest->fraction;
}

std::string formattedLogMAR(double logMAR)
{
    char text[16];
    double rounded = std::round(logMAR * 100) / 100;
    // No "-0.00".
    std::snprintf(text, sizeof text, "%.2f", rounded == 0 ? 0.0 : rounded);
    return text;
}

}
