#pragma once

#include "content/ContentRows.h"

#include <array>
#include <string>
#include <string_view>

namespace content {

struct SnellenChartLine {
    int denominator; // the line reads 20/denominator; its letters are denominator / 4 points high
    std::string_view letters;
    double centreY; // in points
};

// Lines 1 to 8 sit level with the eye chart's line buttons (20 points high, at y 118, 162,
// 194, 217, 238, 259, 280, 302), centred on each button's middle; 9 to 11 follow below.
constexpr std::array<SnellenChartLine, 11> snellenChartLines { {
    { 200, "H", 128 },
    { 100, "DK", 172 },
    { 70, "ZOR", 204 },
    { 50, "NCVS", 227 },
    { 40, "KSRHD", 248 },
    { 30, "OVZDCN", 269 },
    { 25, "RHSNKZO", 290 },
    { 20, "CZKOVDHR", 312 },
    { 15, "NDOSRHCZV", 334 },
    { 13, "SKVHZCONDR", 356 },
    { 10, "DONRCKZSHV", 378 },
} };

constexpr double snellenChartWidth = 320;
constexpr double snellenChartHeight = 460;
// Letters are centred left of the column of line buttons (x 210 to 270).
constexpr double snellenChartLetterAxis = 100;
constexpr const char* snellenChartFileName = "46px-Snellen_chart.png";
// The scales the chart is drawn at, each picked by a screen of that many pixels per point; the
// picture of scale 2 goes under the plain name, for every other screen.
constexpr std::array<int, 3> snellenChartScales { 1, 2, 3 };
constexpr int snellenChartPlainScale = 2;

// The file name of the chart drawn at `scale`, as the application looks a picture up for its screen.
std::string snellenChartFileNameForScale(int scale);

// The chart, black Sloan letters on white standing on the pixel grid, drawn at `scale` pixels per point.
PngBytes drawSnellenChart(int scale = snellenChartPlainScale);

}
