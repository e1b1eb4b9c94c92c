// The eye chart at its true size: with --ppi N the window has N / 163 pixels per point, so that a
// 20/20 letter, 5 points high in the chart picture, measures 5/163 inch on that display. The
// letters are measured in the application's own screenshot of the chart.
#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/CoreGraphics/CGImagePNG.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace {

constexpr double pointsPerInch = 163;
constexpr double twentyTwentyLetterPoints = 5;
// The chart's letters lie between x 60 and 140; each line's button stands level with its letters,
// and the lines above and below the 20/20 line are more than 10 points away.
constexpr double lineLeft = 55, lineRight = 145, lineReach = 10;

const json* findTitle(const json& view, const std::string& title)
{
    if (view.value("title", json()) == title)
        return &view;
    if (!view.contains("subviews"))
        return nullptr;
    for (const json& subview : view["subviews"]) {
        if (const json* found = findTitle(subview, title))
            return found;
    }
    return nullptr;
}

struct ChartScreen {
    RefPtr<CGImage> picture;
    double lineCenter { 0 }; // the 20/20 line's, in window points
};

ChartScreen chartScreen(const std::string& ppi, const TemporaryFolder& folder)
{
    std::string path = folder.file("chart.png");
    ChildProcessResult run = runChildProcess({ KESTROVA_EXECUTABLE, "--headless", "--ppi", ppi, "--documents", folder.path(), "--script", "-" },
        "tap \"Eye Chart\"\nwait 0.6\ntap \"OK\"\nwait 6\ntree\nscreenshot " + path + "\n");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ChartScreen screen;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        json tree = json::parse(line, nullptr, false);
        if (const json* button = tree.is_object() ? findTitle(tree, "20/20") : nullptr)
            screen.lineCenter = (*button)["windowFrame"][1].get<double>() + (*button)["windowFrame"][3].get<double>() / 2;
    }
    std::string bytes = TemporaryFolder::read(path);
    screen.picture = CGImageCreateWithPNGData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return screen;
}

bool isDark(CGPixel pixel)
{
    return pixel.red + pixel.green + pixel.blue < 3 * 128;
}

// Rows of the 20/20 line that hold a pixel darker than mid-grey.
int letterHeightInPixels(const CGImage& screen, double lineCenter, double pixelsPerPoint)
{
    double lineTop = lineCenter - lineReach, lineBottom = lineCenter + lineReach;
    auto left = static_cast<size_t>(lineLeft * pixelsPerPoint);
    auto right = static_cast<size_t>(lineRight * pixelsPerPoint);
    int first = -1, last = -1;
    for (auto y = static_cast<size_t>(lineTop * pixelsPerPoint); y < static_cast<size_t>(lineBottom * pixelsPerPoint); ++y) {
        for (size_t x = left; x < right; ++x) {
            if (isDark(screen.pixelAt(x, y))) {
                if (first < 0)
                    first = static_cast<int>(y);
                last = static_cast<int>(y);
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

} // namespace

TEST(EyeChartTrueSize, ATwentyTwentyLetterMeasuresFiveOneHundredSixtyThirdsOfAnInch)
{
    // Whole and fractional scales: 163 ppi is scale 1, 400 ppi 2.454, 652 ppi 4.
    for (double ppi : { 163.0, 400.0, 652.0 }) {
        SCOPED_TRACE(ppi);
        TemporaryFolder folder;
        ChartScreen chart = chartScreen(std::to_string(ppi), folder);
        ASSERT_TRUE(chart.picture);
        ASSERT_GT(chart.lineCenter, lineReach);
        const CGImage* screen = chart.picture.get();
        double pixelsPerPoint = ppi / pointsPerInch;
        EXPECT_EQ(screen->width(), static_cast<size_t>(std::ceil(320 * pixelsPerPoint)));
        EXPECT_EQ(screen->height(), static_cast<size_t>(std::ceil(480 * pixelsPerPoint)));

        double letterInches = letterHeightInPixels(*screen, chart.lineCenter, pixelsPerPoint) / ppi;
        // Within a pixel, inclusive: a letter whose edges fall inside pixels darkens one row more.
        EXPECT_NEAR(letterInches, twentyTwentyLetterPoints / pointsPerInch, 1.000001 / ppi);
    }
}
